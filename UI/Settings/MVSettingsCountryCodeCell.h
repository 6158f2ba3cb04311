#pragma once

#include "Base/Stack/MVStackControlCell.h"

class ZTSwitch;

// A settings row with a switch that puts the country code in front of new
// recipients' fax numbers; the choice is kept in the account's application
// settings file.
class MVSettingsCountryCodeCell : public MVStackControlCell
{
    Q_OBJECT
public:
    explicit MVSettingsCountryCodeCell(QWidget *parent = nullptr);

    ZTSwitch *toggleButton() const { return m_toggleButton; }
    void toggleButtonClick();

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSwitch();

    ZTSwitch *m_toggleButton = nullptr;
};
