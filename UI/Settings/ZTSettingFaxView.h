#pragma once

#include "Settings/ZTSettingPaneView.h"

class ZTSettingRowView;
class ZTSwitch;

// The older settings page's fax pane: the automatic-export row (the page
// sets its action) and the switch that puts the country code in front of new
// recipients' numbers, kept in the account's application settings.
class ZTSettingFaxView : public ZTSettingPaneView
{
    Q_OBJECT
public:
    explicit ZTSettingFaxView(QWidget *parent = nullptr);

    ZTSettingRowView *exportView() const { return m_exportView; }
    ZTSettingRowView *countryCodeView() const { return m_countryCodeView; }
    ZTSwitch *countryCodeSwitch() const { return m_countryCodeSwitch; }
    void countryCodeSwitchClicked();

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    QRect contentFrame() const override;
    void layoutPane() override;

private:
    ZTSettingRowView *m_exportView = nullptr;
    ZTSettingRowView *m_countryCodeView = nullptr;
    ZTSwitch *m_countryCodeSwitch = nullptr;
};
