/*
 * Builds the phone-number field. After the base subviews it puts an MVNumberTextFieldControl in
 * the left view with no gap, forwards its clicks as countryCodeButtonClicked, and preselects the
 * first code ZTCountryCodeModel lists. setCountryCode writes that code's text into the button and
 * sizes the left view to the button's hint, so the entry text starts right after it.
 */
#include "Base/TextField/MVNumberTextField.h"

#include "Base/TextField/MVNumberTextFieldControl.h"
#include "Expand/Language/ZTLocalizedString.h"

MVNumberTextField::MVNumberTextField(QWidget *parent)
    : MVTextField(parent)
{
}

void MVNumberTextField::initSubviews()
{
    MVTextField::initSubviews();
    setSpacingBetweenTextFieldAndLeftView(0);
    m_button = new MVNumberTextFieldControl;
    m_button->setLabelFont(textFont());
    setLeftView(m_button);
    connect(m_button, &MVNumberTextFieldControl::clicked, this, [this] { emit countryCodeButtonClicked(this); });
    // With an empty list no code is chosen, and the button keeps an empty label.
    const QList<ZTCountryCodeModelPtr> codes = ZTCountryCodeModel::countryCodes();
    if (!codes.isEmpty())
        setCountryCode(codes.first());
}

// Relies on initSubviews having created the button. A null code clears the text.
void MVNumberTextField::setCountryCode(const ZTCountryCodeModelPtr &code)
{
    m_countryCode = code;
    QString text;
    // A non-empty codeString is used as is; otherwise a code of 7 gives "+7 ", with its trailing
    // space.
    if (code)
        text = code->codeString().isEmpty() ? QStringLiteral("+%1 ").arg(code->code()) : code->codeString();
    m_button->setStringValue(text);
    m_button->setAccessibleDescription(text.trimmed());
    m_button->adjustSize();
    setLeftViewSize(QSizeF(m_button->sizeHint()));
}

void MVNumberTextField::updateLocalizableStrings()
{
    MVTextField::updateLocalizableStrings();
    // The button shows only the code: its tool tip names it, for readers too.
    if (m_button)
        m_button->setToolTip(ZTLocalizedString(QStringLiteral("text_country_region")));
}
