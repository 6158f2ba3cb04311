// The kit's text field in its states: normal with a placeholder, pointer
// over, editing, secure with a show button, and read-only.
#include "Appearance/KKAppearanceManager.h"
#include "TextField/KKTextField.h"
#include "ZTScreenshotRegistry.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

KKTextField *styledField(const QString &placeholder)
{
    // The appearance is read when the field is built; the tour forces light or dark before each
    // maker runs, so each pass gets its own colours.
    const bool light = KKIsLightAppearance();
    auto *field = KKMake<KKTextField>();
    field->setCornerRadius(6);
    field->setPadding(QMarginsF(10, 0, 8, 0));
    field->setPlaceholder(placeholder);
    field->setBackgroundColor(light ? QColor(255, 255, 255) : QColor(44, 44, 46));
    field->setBorderWidth(1);
    // The first colour, with no state given, is the default border; the mouse-over and editing
    // calls override it for those states only.
    field->setBorderColor(light ? QColor(0, 0, 0, 40) : QColor(255, 255, 255, 40));
    field->setBorderColor(light ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 90), KKTextField::StateMouseOver);
    field->setBorderColor(QColor(0, 122, 255), KKTextField::StateEditing);
    field->setBorderWidth(2, KKTextField::StateEditing);
    field->setFixedHeight(32);
    return field;
}

} // namespace

static ZTScreenshotRegistrar statesShot{"KKTextField", "states", {420, 290}, [] {
    auto *window = new QWidget;
    // Fills the window with its palette's colour, so the grab has the appearance's background
    // behind the form.
    window->setAutoFillBackground(true);
    auto *form = new QFormLayout(window);
    form->setContentsMargins(20, 20, 20, 20);
    form->setVerticalSpacing(14);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

    form->addRow(QStringLiteral("Normal"), styledField(QStringLiteral("Fax number")));

    KKTextField *hover = styledField(QStringLiteral("Recipient"));
    hover->setText(QStringLiteral("Accounts office"));
    // The mouse-over look is forced with setState, as the grab has no real pointer.
    hover->setState(KKTextField::StateMouseOver);
    form->addRow(QStringLiteral("Pointer over"), hover);

    KKTextField *editing = styledField(QString());
    editing->setText(QStringLiteral("+49 30 1234"));
    auto *phone = new QLabel(QStringLiteral("☎"));
    phone->setAlignment(Qt::AlignCenter);
    editing->setLeftView(phone);
    editing->setLeftViewSize(QSizeF(18, 18));
    editing->setSpacingBetweenTextFieldAndLeftView(6);
    form->addRow(QStringLiteral("Editing"), editing);
    // Focus is given from a zero timer, so it happens once the event loop runs, after the tour has
    // shown the window.
    QTimer::singleShot(0, editing, [editing] { editing->textField()->setFocus(); });

    KKTextField *secure = styledField(QStringLiteral("Password"));
    secure->setText(QStringLiteral("correct horse"));
    secure->setSecureTextEntry(true);
    auto *show = new QPushButton(QStringLiteral("Show"));
    show->setFlat(true);
    show->setCursor(Qt::PointingHandCursor);
    // The button toggles secure entry; passing secure as the context ends the connection when that
    // field is destroyed.
    QObject::connect(show, &QPushButton::clicked, secure,
                     [secure] { secure->setSecureTextEntry(!secure->isSecureTextEntry()); });
    secure->setRightView(show);
    secure->setRightViewSize(QSizeF(52, 24));
    secure->setSpacingBetweenTextFieldAndRightView(4);
    form->addRow(QStringLiteral("Secure"), secure);

    KKTextField *readOnly = styledField(QString());
    readOnly->setText(QStringLiteral("admin@frontdesk"));
    readOnly->setEditable(false);
    // The read-only text takes the window palette's placeholder colour, so it looks dimmed in both
    // appearances.
    readOnly->setTextColor(window->palette().color(QPalette::PlaceholderText));
    form->addRow(QStringLiteral("Read-only"), readOnly);
    return window;
}};
