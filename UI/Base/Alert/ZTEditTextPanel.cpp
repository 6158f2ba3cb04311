/*
 * Implements the one-line text panel. showAtWindow builds it over a window, shows it, fills and
 * focuses the field, and wires the alert centre's answer to finish. OK, Return and Cancel all go
 * through finish, which asks the handler and then either closes once or shakes on refusal.
 * layoutBox sizes the box from the wrapped title height, and setUpLocalizableStrings lays out
 * again whenever the title text changes.
 */
#include "Base/Alert/ZTEditTextPanel.h"

#include "Base/ZTColorFunctions.h"

#include "Base/Alert/ZTAlertBoxParts.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Base/ZTTextHelpers.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>

#include <climits>

ZTEditTextPanel::ZTEditTextPanel(QWidget *parent)
    : ZTAlertPanel(parent)
{
}

ZTEditTextPanel *ZTEditTextPanel::showAtWindow(QWidget *window, const QString &titleKey, const QString &text,
                                               bool isSecure, Handler handler)
{
    auto *panel = createAtWindow<ZTEditTextPanel>(window);
    if (!panel)
        return nullptr;
    // This must come before setupSubviews, which reads m_isSecure to pick the field class.
    panel->m_isSecure = isSecure;
    panel->m_handler = std::move(handler);
    panel->m_titleKey = titleKey;
    panel->setupSubviews();
    // This runs after setupSubviews because it returns early while the title label does not exist.
    panel->setUpLocalizableStrings();
    QPointer<ZTEditTextPanel> self(panel);
    // The answer path holds the panel weakly, so an answer after deletion is ignored.
    panel->setAnswerHandler([self](bool yes) {
        if (self)
            self->finish(yes);
    });
    panel->showWithAnimation(true);
    panel->m_field->setText(text);
    panel->m_field->textField()->setFocus(Qt::OtherFocusReason);
    return panel;
}

void ZTEditTextPanel::setupSubviews()
{
    using namespace ZTAlertBoxParts;
    m_titleLabel = makeTitleLabel(box(), true);
    // The older screens' own fields: the secure one always masks.
    m_field = m_isSecure ? KKMake<ZTSecureTextField>(box()) : KKMake<ZTTextField>(box());
    m_field->setTextFont(ZTTextHelpers::systemFont(15));
    m_field->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_field->setAllowNewline(false);
    m_field->setEditable(true);
    connect(m_field->textField(), &QLineEdit::returnPressed, this, &ZTEditTextPanel::okButtonClicked);
    m_field->show();
    m_cancelButton = makeButton(box());
    m_cancelButton->addTarget(this, [this](ZTButton *) { cancelButtonClicked(); });
    m_okButton = makeButton(box());
    m_okButton->addTarget(this, [this](ZTButton *) { okButtonClicked(); });
    box()->drawHandle(rowSeparators(separatorGrey(isDarkMode()), true));
    styleForMode(isDarkMode());
    layoutBox();
}

void ZTEditTextPanel::layoutBox()
{
    // Before setupSubviews there are no parts to place, so the base default size is used.
    if (!m_titleLabel) {
        ZTAlertPanel::layoutBox();
        return;
    }
    const QString title = m_titleLabel->text();
    // The title wraps at 270 points. Example: a title measuring 34 gives a 54-point title row and
    // a box of 38 + 54 + 20 + 40 = 152.
    const int measured = title.isEmpty() ? 0
                             : QFontMetrics(m_titleLabel->font())
                                   .boundingRect(QRect(0, 0, 270, INT_MAX / 2), Qt::TextWordWrap, title)
                                   .height();
    const int t = measured + 20;
    const int h = boxHeight(measured);
    setBoxRect(centredBox(size(), QSize(300, h)));
    m_titleLabel->setGeometry(0, 0, 300, t);
    m_field->setGeometry(20, t, 260, 38);
    // The buttons share the last 40 points, each taking half of the 300-point width.
    m_cancelButton->setGeometry(0, h - 40, 150, 40);
    m_okButton->setGeometry(150, h - 40, 150, 40);
}

void ZTEditTextPanel::okButtonClicked()
{
    finish(true);
}

void ZTEditTextPanel::cancelButtonClicked()
{
    finish(false);
}

void ZTEditTextPanel::finish(bool ok)
{
    // Once closed, further OK, Return or Cancel presses do nothing.
    if (m_closed)
        return;
    if (m_handler) {
        QPointer<ZTEditTextPanel> self(this);
        // Copying the handler lets it replace m_handler or delete the panel while it runs.
        Handler handler = m_handler;
        // Cancel passes an empty string, not the field's text.
        const bool mayClose = handler(ok, ok ? m_field->text() : QString());
        // The handler deleted the panel, so nothing more may be touched.
        if (!self)
            return;
        // A refusal leaves m_closed false, so the user can edit and press OK again.
        if (!mayClose) {
            shake();
            return;
        }
    }
    m_closed = true;
    dismissWithAnimation(true);
}

void ZTEditTextPanel::setOkKey(const QString &key)
{
    m_okKey = key;
    setUpLocalizableStrings();
}

void ZTEditTextPanel::setCancelKey(const QString &key)
{
    m_cancelKey = key;
    setUpLocalizableStrings();
}

void ZTEditTextPanel::setUpLocalizableStrings()
{
    ZTAlertPanel::setUpLocalizableStrings();
    if (!m_titleLabel)
        return;
    // An empty key leaves the label's current text in place.
    if (!m_titleKey.isEmpty()) {
        m_titleLabel->setText(ZTLocalizedString(m_titleKey));
        layoutBox();
    }
    m_cancelButton->setTitle(ZTLocalizedString(m_cancelKey), ZTButtonStateNormal);
    m_okButton->setTitle(ZTLocalizedString(m_okKey), ZTButtonStateNormal);
    // The alert centre shows the localized title.
    setAlertText(m_titleLabel->text());
}

void ZTEditTextPanel::styleForMode(bool dark)
{
    if (!m_titleLabel)
        return;
    const QColor text = dark ? QColor(Qt::white) : ZTColorWithHex(ZTColor::kDarkGray);
    m_titleLabel->setTextColor(text);
    ZTAlertBoxParts::styleButton(m_cancelButton, text, dark);
    ZTAlertBoxParts::styleButton(m_okButton, text, dark);
    if (dark)
        m_field->setUpDarkStyle();
    else
        m_field->setUpDefaultStyle();
}

void ZTEditTextPanel::setUpAppearanceLightMode()
{
    ZTAlertPanel::setUpAppearanceLightMode();
    styleForMode(false);
}

void ZTEditTextPanel::setUpAppearanceDarkMode()
{
    ZTAlertPanel::setUpAppearanceDarkMode();
    styleForMode(true);
}
