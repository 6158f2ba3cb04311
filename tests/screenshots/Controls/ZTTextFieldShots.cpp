// The older and the newer text fields: states, secure entry and the form fields.
#include "Appearance/KKAppearanceManager.h"
#include "Base/TextField/MVNumberTextField.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/MVSMSCodeTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "ZTScreenshotRegistry.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Builds a parentless window with a form layout installed on it and hands the layout back through
// the reference argument, so callers can add rows and still return the window as the shot's
// top-level widget. Auto-fill paints the palette background behind the rows.
QWidget *formWindow(QFormLayout *&form)
{
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    form = new QFormLayout(window);
    form->setContentsMargins(24, 20, 24, 20);
    form->setVerticalSpacing(14);
    form->setHorizontalSpacing(16);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return window;
}

// Makes a field of type T styled for the current appearance (the default style when light, the
// dark style otherwise), then sets the placeholder and a fixed 28-pixel height. T must offer every
// setter used here. An empty placeholder, as the editing field gets, leaves only its text to show.
template <class T>
T *styled(const QString &placeholder)
{
    auto *field = KKMake<T>();
    if (KKIsLightAppearance())
        field->setUpDefaultStyle();
    else
        field->setUpDarkStyle();
    field->setPlaceholder(placeholder);
    field->setFixedHeight(28);
    return field;
}

} // namespace

static ZTScreenshotRegistrar fieldStates{"ZTTextField", "states", {460, 330}, [] {
    QFormLayout *form = nullptr;
    QWidget *window = formWindow(form);
    form->addRow(QStringLiteral("Empty"), styled<ZTTextField>(QStringLiteral("Server address")));

    ZTTextField *editing = styled<ZTTextField>(QString());
    editing->setText(QStringLiteral("192.168.1.20"));
    form->addRow(QStringLiteral("Editing"), editing);
    // Focus is given on the first event-loop pass, after the window exists. It goes to the inner
    // line edit so the editing look shows, and because the field is the context object, the call
    // is dropped if the field is already gone.
    QTimer::singleShot(0, editing, [editing] { editing->textField()->setFocus(); });

    ZTTextField *accessory = styled<ZTTextField>(QStringLiteral("Search"));
    auto *icon = new QLabel;
    icon->setPixmap(QIcon(QStringLiteral(":/images/kk_star.svg")).pixmap(14, 14));
    icon->setAlignment(Qt::AlignCenter);
    accessory->setLeftView(icon);
    accessory->setLeftViewFrame(QRectF()); // a square as high as the field
    accessory->setHasSeparatorLine(true);
    form->addRow(QStringLiteral("Left view"), accessory);

    // Built without styled(), so this field gets neither appearance style nor a placeholder, and
    // it sets its own 28-pixel height.
    ZTTextField *underline = KKMake<ZTTextField>();
    underline->setUnderlineStyle(3);
    underline->setLeftEdgeInsets(2);
    underline->setText(QStringLiteral("Front Office"));
    underline->setFixedHeight(28);
    form->addRow(QStringLiteral("Underline"), underline);

    ZTSecureTextField *secure = styled<ZTSecureTextField>(QStringLiteral("Password"));
    secure->setText(QStringLiteral("correct horse"));
    form->addRow(QStringLiteral("Secure"), secure);

    ZTTextField *disabled = KKMake<ZTTextField>();
    // The same disabled style is used in both appearances; in light mode only the background
    // colours are then overridden.
    disabled->setUpDarkStyleWithEnable(false);
    if (KKIsLightAppearance())
        disabled->setBackgroundColor(QColor(0, 0, 0, 10), QColor(0x80, 0x80, 0x80));
    disabled->setText(QStringLiteral("Read only"));
    disabled->setEditable(false);
    disabled->setFixedHeight(28);
    form->addRow(QStringLiteral("Not editable"), disabled);
    return window;
}};

static ZTScreenshotRegistrar formFields{"MVTextField", "form-fields", {460, 330}, [] {
    QFormLayout *form = nullptr;
    QWidget *window = formWindow(form);
    // Every form field gets the same 300 by 36 size before it joins the layout.
    auto add = [&](const QString &label, KKTextField *field) {
        field->setFixedSize(300, 36);
        form->addRow(label, field);
    };
    auto *name = KKMake<MVTextField>();
    name->setPlaceholder(QStringLiteral("Account name"));
    add(QStringLiteral("Rounded"), name);

    auto *password = KKMake<MVPasswordTextField>();
    password->setText(QStringLiteral("hunter22"));
    add(QStringLiteral("Password"), password);

    auto *shown = KKMake<MVPasswordTextField>();
    shown->setText(QStringLiteral("hunter22"));
    shown->eyeButton()->setChecked(true);
    add(QStringLiteral("Shown"), shown);

    auto *number = KKMake<MVNumberTextField>();
    number->setPlaceholder(QStringLiteral("Phone number"));
    add(QStringLiteral("Number"), number);

    auto *code = KKMake<MVSMSCodeTextField>();
    code->setPlaceholder(QStringLiteral("Verification code"));
    code->setEnabledSendButton(true);
    add(QStringLiteral("Code"), code);

    auto *counting = KKMake<MVSMSCodeTextField>();
    counting->setPlaceholder(QStringLiteral("Verification code"));
    counting->setEnabledSendButton(true);
    // The countdown reads time through the injected clock. It starts at a fixed instant, then the
    // clock is moved 18,000 ms on and one countDown tick runs, so the button shows the state 18
    // seconds in, whatever the real time is.
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    counting->setClock([start] { return start; });
    counting->startCountDown();
    counting->setClock([start] { return start + 18'000; });
    counting->countDown();
    counting->setText(QStringLiteral("4821"));
    add(QStringLiteral("Counting"), counting);
    return window;
}};
