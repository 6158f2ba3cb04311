/*
 * Drives the text-input sheet page: it builds a title, a field, an error label and two buttons,
 * places them by hand, and runs the confirm and cancel protocol with the caller's completion
 * handler. Confirm passes the text and a Finish callback to the handler and keeps the page busy
 * until Finish reports the outcome. Success closes the sheet. An error is shown under the field
 * and grows the sheet through heightChanged. A request generation counter and a closed flag turn
 * stale or late Finish calls into no-ops.
 */
#include "Base/Sheet/MVTextInputViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Sheet/MVSheetParts.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTTextHelpers.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
// Sheet height with no error shown, equal to the panel's initial 190; contentHeight adds the error
// label's height to it.
constexpr int kTextInputBaseHeight = 190;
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
    m_textField = KKMake<MVPasswordTextField>(this);
    // Return confirms; typing takes a shown error away.
    connect(m_textField->textField(), &QLineEdit::returnPressed, this, &MVTextInputViewController::confirmButtonClick);
    connect(m_textField->textField(), &QLineEdit::textEdited, this, [this] {
        if (!m_errorMessageLabel->text().isEmpty())
            setErrorMessage(QString());
    });
    m_errorMessageLabel = MVSheetParts::makeErrorLabel(this);
    m_cancelButton = MVSheetParts::makeCancelButton(this);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &MVTextInputViewController::cancelButtonClick);
    // Added after the other parts, so it stacks above them; layoutPage sizes it to the whole page
    // and raises the confirm button over it.
    disabledUserInteractionView()->setParent(this);
    m_confirmButton = MVSheetParts::makeConfirmButton(this);
    connect(m_confirmButton, &QAbstractButton::clicked, this, &MVTextInputViewController::confirmButtonClick);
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
    // Nothing exists before initSubviews, so resize events that arrive earlier are ignored.
    if (!m_textField)
        return;
    const int w = width();
    const int h = height();
    // heightForWidth gives the word-wrapped title height at 250 pixels; otherwise the size hint
    // height is used.
    const int titleHeight = m_titleLabel->heightForWidth(250) > 0 ? m_titleLabel->heightForWidth(250)
                                                                   : m_titleLabel->sizeHint().height();
    m_titleLabel->setGeometry((w - 250) / 2, 25, 250, titleHeight);
    const int fieldX = (w - 250) / 2;
    // For a 300x190 page with a 16-pixel title: the field sits at x 25, y 25+16+20 = 61. The error
    // label sits at y 61+36+15 = 112. The buttons sit at y 190-61 = 129, Cancel at x 25 and
    // confirm at x 155, 250 wide together like the field.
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
    // Plain entry has no reveal button at all; secure entry starts masked.
    m_textField->setHiddenSecureButton(false);
    m_textField->setSecureTextEntry(isSecureTextEntry);
    if (!isSecureTextEntry)
        m_textField->setRightView(nullptr);
    m_textField->setText(text);
    // Replaces any earlier handler; updateLocalizableStrings then fills the title and placeholder
    // from the new keys.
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
    return m_confirmButton->isLoading();
}

void MVTextInputViewController::confirmButtonClick()
{
    // A closed page, or a confirm button that is disabled or already loading, turns Return and
    // repeated clicks into no-ops while a request is outstanding.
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
    m_confirmButton->setLoading(true);
    // Each request takes a new generation. Finish acts only if no later request, cancel or earlier
    // Finish has moved the counter on: a Finish for generation 3 is dropped once cancel has made
    // it 4.
    const quint64 generation = ++m_requestGeneration;
    QPointer<MVTextInputViewController> self(this);
    Finish finish = [self, generation](bool success, const QString &message) {
        if (!self || self->m_closed || self->m_requestGeneration != generation)
            return;
        // Moving the counter here makes a second call to the same Finish a no-op.
        ++self->m_requestGeneration;
        self->setUserInteractionEnabled(true);
        self->m_confirmButton->setLoading(false);
        if (success) {
            self->m_closed = true;
            if (self->closeSheet)
                self->closeSheet();
            return;
        }
        self->setErrorMessage(message);
    };
    // Calls a copy, so the running handler stays alive even if the call replaces the stored one
    // through setTitleKey.
    CompletionHandler handler = m_completionHandler;
    handler(true, m_textField->text(), finish);
}

void MVTextInputViewController::cancelButtonClick()
{
    if (m_closed)
        return;
    // Setting the closed flag and bumping the generation first turns any Finish still in flight
    // into a no-op.
    m_closed = true;
    ++m_requestGeneration;
    if (m_completionHandler) {
        // Moved out, so the page no longer holds the handler after cancel; it gets a null Finish
        // because no reply is expected.
        CompletionHandler handler = std::move(m_completionHandler);
        handler(false, QString(), nullptr);
    }
    if (closeSheet)
        closeSheet();
}

int MVTextInputViewController::contentHeight() const
{
    return kTextInputBaseHeight + MVSheetParts::errorHeight(m_errorMessageLabel);
}

void MVTextInputViewController::setErrorMessage(const QString &message)
{
    m_errorMessageLabel->setText(message);
    m_errorMessageLabel->setVisible(!message.isEmpty());
    // heightChanged resizes the panel first, which lays the page out again through its resize
    // event. The explicit layoutPage covers the case where the height did not change, so no resize
    // follows.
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
        m_textField->setPlaceholder(ZTLocalizedString(m_placeholderKey));
    // Falls back to the action_cancel key when no custom Cancel key was set.
    m_cancelButton->setText(ZTLocalizedString(m_cancelButtonTitleKey.isEmpty() ? QStringLiteral("action_cancel")
                                                                                : m_cancelButtonTitleKey));
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_ok")));
    layoutPage();
}

void MVTextInputViewController::updateAppearance()
{
    const bool light = KKIsLightAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, light ? ZTColorWithHex(0xF7F7F7) : ZTColorWithHex(0x111111));
    palette.setColor(QPalette::WindowText, light ? QColor(0x33, 0x33, 0x33) : QColor(0xE6, 0xE6, 0xE6));
    setPalette(palette);
    // Without autofill the Window colour set above would not paint the page background.
    setAutoFillBackground(true);
    MVBaseViewController::updateAppearance();
}
