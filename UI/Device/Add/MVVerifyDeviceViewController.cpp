/*
 * Builds and lays out the account prompt and runs one check at a time. Edits keep OK enabled only
 * while both fields hold text, and user typing clears an old error. OK, Return or the panel's yes
 * locks the view, spins OK and hands both texts and a reply to the completion handler. The reply
 * either clicks Cancel on success or shows the failure text. That text makes the content taller by
 * at most three lines, and the new size goes through contentSizeChanged.
 */
#include "Device/Add/MVVerifyDeviceViewController.h"

#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace {

// The fields start right below this band.
constexpr int kTitleBandHeight = 65;
// Also the wrap width used to measure the error text.
constexpr int kVerifyDeviceFieldWidth = 250;
constexpr int kVerifyDeviceFieldHeight = 36;

} // namespace

MVVerifyDeviceViewController::MVVerifyDeviceViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

void MVVerifyDeviceViewController::initSubviews()
{
    m_titleContainerView = new QWidget(this);
    m_titleLabel = new QLabel(m_titleContainerView);
    QFont font = m_titleLabel->font();
    font.setPixelSize(13);
    m_titleLabel->setFont(font);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);
    // Matches the fixed 280-pixel slot given to the title in resizeEvent.
    m_titleLabel->setMaximumWidth(280);

    m_accountTextField = KKMake<MVTextField>(this);
    m_passwordTextField = KKMake<MVPasswordTextField>(this);

    m_errorMessageLabel = new QLabel(this);
    QFont errorFont = m_errorMessageLabel->font();
    errorFont.setPixelSize(12);
    m_errorMessageLabel->setFont(errorFont);
    m_errorMessageLabel->setWordWrap(true);
    // The error text comes from the server's answer: shown as it stands.
    m_errorMessageLabel->setTextFormat(Qt::PlainText);
    m_errorMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_errorMessageLabel->hide();

    m_cancelButton = new MVCancelButton(this);
    // The blocker takes clicks on everything but OK while a check runs.
    disabledUserInteractionView()->setParent(this);
    disabledUserInteractionView()->hide();
    // Made after the blocker, so OK stacks above it; confirmButtonClick raises it again before
    // locking.
    m_confirmButton = new MVConfirmButton(this);
    connect(m_confirmButton, &QAbstractButton::clicked, this, [this] { confirmButtonClick(); });

    setTabOrder(m_accountTextField->textField(), m_passwordTextField->textField());
    // The second call closes the loop, so Tab moves between the two fields only.
    setTabOrder(m_passwordTextField->textField(), m_accountTextField->textField());
}

void MVVerifyDeviceViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    for (QLineEdit *edit : {m_accountTextField->textField(), m_passwordTextField->textField()}) {
        // textEdited fires only on user typing, so only typing clears the error. textChanged also
        // follows changes made in code, so the enabled state stays right either way.
        connect(edit, &QLineEdit::textEdited, this, [this] { textDidChange(); });
        connect(edit, &QLineEdit::textChanged, this, [this] { updateConfirmButton(); });
        connect(edit, &QLineEdit::returnPressed, this, [this] { confirmButtonClick(); });
    }
}

void MVVerifyDeviceViewController::didBuild()
{
    MVBaseViewController::didBuild();
    // With both fields empty at first, OK starts disabled.
    updateConfirmButton();
}

void MVVerifyDeviceViewController::setTitleKey(const QString &titleKey, CompletionHandler handler)
{
    m_titleKey = titleKey;
    m_completionHandler = std::move(handler);
    // The strings are refreshed at once because the panel reads the title label's text right after
    // this call for the sheet title.
    updateLocalizableStrings();
}

void MVVerifyDeviceViewController::updateLocalizableStrings()
{
    // An empty key falls back to the default prompt.
    m_titleLabel->setText(ZTLocalizedString(
        m_titleKey.isEmpty() ? QStringLiteral("tips_please_enter_device_account_and_password") : m_titleKey));
    m_accountTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_device_account")));
    m_passwordTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_device_password")));
    m_cancelButton->setText(ZTLocalizedString(QStringLiteral("action_cancel")));
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_ok")));
}

void MVVerifyDeviceViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    const QColor background = ZTColor::hexColorWithLight(0xF7F7F7, 0x111111);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);
    // Keeps the Cancel image background the same as the panel background.
    m_cancelButton->setImageBackgroundColor(background);
    QPalette errorPalette = m_errorMessageLabel->palette();
    errorPalette.setColor(QPalette::WindowText, QColor(0xE5, 0x39, 0x35));
    m_errorMessageLabel->setPalette(errorPalette);
}

void MVVerifyDeviceViewController::updateConfirmButton()
{
    m_confirmButton->setEnabled(!m_accountTextField->text().isEmpty() && !m_passwordTextField->text().isEmpty());
}

void MVVerifyDeviceViewController::textDidChange()
{
    // Only clears when an error is shown, so ordinary typing does not resize the sheet.
    if (!m_errorMessageLabel->text().isEmpty())
        setErrorMessage(QString());
    updateConfirmButton();
}

int MVVerifyDeviceViewController::errorHeight() const
{
    if (m_errorMessageLabel->text().isEmpty())
        return 0;
    // At most three lines of the failure text.
    const QFontMetrics metrics(m_errorMessageLabel->font());
    // The 10000-high box lets the text wrap freely at the field width. The height is then capped:
    // with a line spacing of 15 the cap is 45, so five wrapped lines still give 45.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, kVerifyDeviceFieldWidth, 10000), Qt::TextWordWrap,
                                              m_errorMessageLabel->text());
    return std::min(bounds.height(), 3 * metrics.lineSpacing());
}

QSize MVVerifyDeviceViewController::contentSize() const
{
    // With no error this is 300 by 240; an error two lines high at spacing 15 gives 300 by 270.
    return {kWidth, kHeight + errorHeight()};
}

void MVVerifyDeviceViewController::setErrorMessage(const QString &message)
{
    m_errorMessageLabel->setText(message);
    m_errorMessageLabel->setVisible(!message.isEmpty());
    // The panel sets the callback so the whole sheet grows; without it, the controller only
    // resizes itself.
    if (contentSizeChanged)
        contentSizeChanged(contentSize());
    else
        resize(contentSize());
}

void MVVerifyDeviceViewController::confirmButtonClick()
{
    // A click while the check runs sends nothing again.
    if (!m_confirmButton->isEnabled() || m_confirmButton->isLoading())
        return;
    // The blocker now takes clicks, while OK is raised above it to show its spinner.
    setUserInteractionEnabled(false);
    m_confirmButton->raise();
    m_confirmButton->setLoading(true);
    if (!m_completionHandler)
        return;
    QPointer<MVVerifyDeviceViewController> self(this);
    // The reply reaches the controller through a weak pointer, so a late reply after it is gone is
    // dropped. On success it clicks Cancel, which closes the panel through its cancel path.
    Reply reply = [self](bool success, const QString &message) {
        if (!self)
            return;
        self->setUserInteractionEnabled(true);
        self->m_confirmButton->setLoading(false);
        if (success)
            self->m_cancelButton->click();
        else
            self->setErrorMessage(message);
    };
    m_completionHandler(1, m_accountTextField->text(), m_passwordTextField->text(), reply);
}

void MVVerifyDeviceViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // Centres the fields; at width 300 this gives 25.
    const int left = (width() - kVerifyDeviceFieldWidth) / 2;
    m_titleContainerView->setGeometry(0, 0, width(), kTitleBandHeight);
    // The title gets at most 280 by 65 and is centred vertically in the band.
    const QSize titleSize = m_titleLabel->sizeHint().boundedTo(QSize(280, kTitleBandHeight));
    m_titleLabel->setGeometry((width() - 280) / 2, (kTitleBandHeight - titleSize.height()) / 2, 280,
                              titleSize.height());
    m_accountTextField->setGeometry(left, kTitleBandHeight, kVerifyDeviceFieldWidth, kVerifyDeviceFieldHeight);
    // Account at y 65, password 15 lower at 116.
    m_passwordTextField->setGeometry(left, kTitleBandHeight + kVerifyDeviceFieldHeight + 15, kVerifyDeviceFieldWidth,
                                     kVerifyDeviceFieldHeight);
    // 65 + 72 + 30 = 167.
    const int errorTop = kTitleBandHeight + 2 * kVerifyDeviceFieldHeight + 30;
    m_errorMessageLabel->setGeometry(left, errorTop, kVerifyDeviceFieldWidth, errorHeight());
    // Buttons sit 25 above the bottom: 240 − 25 − 36 = 179. With a 30-high error, the height
    // becomes 270, the buttons move to 209, and the error fills 167 to 197.
    const int buttonTop = height() - 25 - kVerifyDeviceFieldHeight;
    m_cancelButton->setGeometry(left, buttonTop, 120, kVerifyDeviceFieldHeight);
    // Cancel is 120 wide, then a 10 gap, so OK spans the last 120 of the 250.
    m_confirmButton->setGeometry(left + 130, buttonTop, kVerifyDeviceFieldWidth - 130, kVerifyDeviceFieldHeight);
    // The blocker covers the whole view at every size.
    disabledUserInteractionView()->setGeometry(rect());
}

void MVVerifyDeviceViewController::mousePressEvent(QMouseEvent *event)
{
    // A click beside the fields ends the editing.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    MVBaseViewController::mousePressEvent(event);
}
