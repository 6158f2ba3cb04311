#pragma once

#include "Base/TextField/MVTextField.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"

class MVNumberTextFieldControl;

// Phone-number entry with the country-code button at the left; the text
// starts right after the code. The owner answers countryCodeButtonClicked()
// (typically with the country-code popover) and gives the choice back. The
// code button is read out as "Country or Region" with the code beside it.
class MVNumberTextField : public MVTextField
{
    Q_OBJECT
public:
    explicit MVNumberTextField(QWidget *parent = nullptr);

    ZTCountryCodeModelPtr countryCode() const { return m_countryCode; }
    void setCountryCode(const ZTCountryCodeModelPtr &code);
    MVNumberTextFieldControl *countryCodeButton() const { return m_button; }

signals:
    void countryCodeButtonClicked(MVNumberTextField *field);

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;

private:
    MVNumberTextFieldControl *m_button = nullptr;
    ZTCountryCodeModelPtr m_countryCode;
};
