#include "Base/Sheet/MVTextInputViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Sheet/MVSheetParts.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTTextHelpers.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
constexpr int kBaseHeight = 190;
}

MVTextInputViewController::MVTextInputViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

void MVTextInputViewController::initSubviews()
{
    m_titleLabel = new QLabel(this);
    m_titleLabel->setFont(ZTTextHelpers::systemFont(13));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);
    m_textField = new QLineEdit(this);
    m_textField->setFont(ZTTextHelpers::systemFont(13));
    m_textField->setTextMargins(6, 0, 6, 0);
    connect(m_textField, &QLineEdit::returnPressed, this, &MVTextInputViewController::confirmButtonClick);
    connect(m_textField, &QLineEdit::textEdited, this, [this] {
        if (!m_errorMessageLabel->text().isEmpty())
            setErrorMessage(QString());
    });
    m_errorMessageLabel = MVSheetParts::makeErrorLabel(this);
    m_cancelButton = MVSheetParts::makeCancelButton(this);
    m_cancelButton->addTarget(this, [this](ZTButton *) { cancelButtonClick(); });
    disabledUserInteractionView()->setParent(this);
    m_confirmButton = MVSheetParts::makeConfirmButton(this);
    m_confirmButton->addTarget(this, [this](ZTButton *) { confirmButtonClick(); });
}

void MVTextInputViewController::initConstraints()
{
    layoutPage();
}

void MVTextInputViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutPage();
}

void MVTextInputViewController::layoutPage()
{
    if (!m_textField)
        return;
    const int w = width();
    const int h = height();
    const int titleHeight = m_titleLabel->heightForWidth(250) > 0 ? m_titleLabel->heightForWidth(250)
                                                                   : m_titleLabel->sizeHint().height();
    m_titleLabel->setGeometry((w - 250) / 2, 25, 250, titleHeight);
    const int fieldX = (w - 250) / 2;
    const int fieldY = 25 + titleHeight + 20;
    m_textField->setGeometry(fieldX, fieldY, 250, 36);
    m_errorMessageLabel->setGeometry((w - 220) / 2, fieldY + 36 + 15, 220,
                                     MVSheetParts::errorHeight(m_errorMessageLabel));
    m_cancelButton->setGeometry(fieldX, h - 25 - 36, 120, 36);
    m_confirmButton->setGeometry(fieldX + 120 + 10, h - 25 - 36, 120, 36);
    disabledUserInteractionView()->setGeometry(rect());
    m_confirmButton->raise();
}

void MVTextInputViewController::setTitleKey(const QString &titleKey, const QString &placeholderKey,
                                            const QString &text, bool isSecureTextEntry, CompletionHandler handler)
{
    m_titleKey = titleKey;
    m_placeholderKey = placeholderKey;
    m_textField->setEchoMode(isSecureTextEntry ? QLineEdit::Password : QLineEdit::Normal);
    m_textField->setText(text);
    m_completionHandler = std::move(handler);
    updateLocalizableStrings();
}

void MVTextInputViewController::setCancelButtonTitleKey(const QString &key)
{
    m_cancelButtonTitleKey = key;
    updateLocalizableStrings();
}

bool MVTextInputViewController::isBusy() const
{
    return MVSheetParts::isLoading(m_confirmButton);
}

void MVTextInputViewController::confirmButtonClick()
{
    if (m_closed || !m_confirmButton->isEnabled() || isBusy())
        return;
    if (!m_completionHandler) {
        // Nobody waits for the text: confirming simply closes the sheet.
        m_closed = true;
        if (closeSheet)
            closeSheet();
        return;
    }
    setUserInteractionEnabled(false);
    MVSheetParts::setLoading(m_confirmButton, true);
    const quint64 generation = ++m_requestGeneration;
    QPointer<MVTextInputViewController> self(this);
    Finish finish = [self, generation](bool success, const QString &message) {
        if (!self || self->m_closed || self->m_requestGeneration != generation)
            return;
        ++self->m_requestGeneration;
        self->setUserInteractionEnabled(true);
        MVSheetParts::setLoading(self->m_confirmButton, false);
        if (success) {
            self->m_closed = true;
            if (self->closeSheet)
                self->closeSheet();
            return;
        }
        self->setErrorMessage(message);
    };
    CompletionHandler handler = m_completionHandler;
    handler(true, m_textField->text(), finish);
}

void MVTextInputViewController::cancelButtonClick()
{
    if (m_closed)
        return;
    m_closed = true;
    ++m_requestGeneration;
    if (m_completionHandler) {
        CompletionHandler handler = std::move(m_completionHandler);
        handler(false, QString(), nullptr);
    }
    if (closeSheet)
        closeSheet();
}

int MVTextInputViewController::contentHeight() const
{
    return kBaseHeight + MVSheetParts::errorHeight(m_errorMessageLabel);
}

void MVTextInputViewController::setErrorMessage(const QString &message)
{
    m_errorMessageLabel->setText(message);
    m_errorMessageLabel->setVisible(!message.isEmpty());
    if (heightChanged)
        heightChanged(contentHeight());
    layoutPage();
}

void MVTextInputViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    if (!m_titleLabel)
        return;
    m_titleLabel->setText(m_titleKey.isEmpty() ? QString() : ZTLocalizedString(m_titleKey));
    if (!m_placeholderKey.isEmpty())
        m_textField->setPlaceholderText(ZTLocalizedString(m_placeholderKey));
    m_cancelButton->setTitle(ZTLocalizedString(m_cancelButtonTitleKey.isEmpty() ? QStringLiteral("action_cancel")
                                                                                 : m_cancelButtonTitleKey),
                             ZTButtonStateNormal);
    const QString ok = ZTLocalizedString(QStringLiteral("action_ok"));
    if (isBusy()) {
        m_confirmButton->setProperty("mvTitle", ok);
    } else {
        m_confirmButton->setTitle(ok, ZTButtonStateNormal);
        m_confirmButton->setTitle(ok, ZTButtonStateDisabled);
    }
    layoutPage();
}

void MVTextInputViewController::updateAppearance()
{
    const bool light = KKIsLightAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, light ? ZTColorWithHex(0xF7F7F7) : ZTColorWithHex(0x111111));
    palette.setColor(QPalette::WindowText, light ? QColor(0x33, 0x33, 0x33) : QColor(0xE6, 0xE6, 0xE6));
    setPalette(palette);
    setAutoFillBackground(true);
    MVBaseViewController::updateAppearance();
    if (!m_textField)
        return;
    m_textField->setStyleSheet(light ? QStringLiteral("QLineEdit { background: white; color: #333333; border: 1px "
                                                      "solid #D0D0D0; border-radius: 4px; }")
                                     : QStringLiteral("QLineEdit { background: #1E1E1E; color: #E6E6E6; border: 1px "
                                                      "solid #3A3A3A; border-radius: 4px; }"));
    MVSheetParts::styleCancelButton(m_cancelButton, !light);
}
