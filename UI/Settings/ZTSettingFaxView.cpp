/*
 * Builds the fax pane's two-row card: an export row with a chevron whose click action is left to
 * the owner, and a row holding a switch seeded from the shared application settings. Toggling the
 * switch writes the new state back and saves it at once.
 */
#include "Settings/ZTSettingFaxView.h"

#include "Base/ZTSwitch.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/User/ZTAppConfigure.h"
#include "Settings/ZTSettingRowView.h"

#include <QLabel>

ZTSettingFaxView::ZTSettingFaxView(QWidget *parent)
    : ZTSettingPaneView(parent)
{
}

void ZTSettingFaxView::initSubviews()
{
    ZTSettingPaneView::initSubviews();
    m_exportView = makeRow();
    m_exportView->setStyle(0);
    m_exportView->setAccessory(1);
    m_exportView->setSeparator(1);
    m_countryCodeView = makeRow();
    m_countryCodeView->setSeparator(0);
    m_countryCodeSwitch = new ZTSwitch;
    // The switch is seeded only here, when the pane is built; later changes to the stored setting
    // made elsewhere do not reach it.
    m_countryCodeSwitch->setOn(ZTAppConfigure::sharedConfigured()->autoAddCountryCode());
    m_countryCodeSwitch->addTarget(this, [this](ZTButton *) { countryCodeSwitchClicked(); });
    m_countryCodeView->setControl(m_countryCodeSwitch);
}

void ZTSettingFaxView::countryCodeSwitchClicked()
{
    // Kept in the account's settings file, so the choice outlives the session.
    const ZTAppConfigurePtr configure = ZTAppConfigure::sharedConfigured();
    configure->setAutoAddCountryCode(m_countryCodeSwitch->isOn());
    configure->save();
}

void ZTSettingFaxView::updateLocalizableStrings()
{
    ZTSettingPaneView::updateLocalizableStrings();
    m_exportView->label()->setText(ZTLocalizedString(QStringLiteral("text_automatic_export")));
    m_countryCodeView->label()->setText(ZTLocalizedString(QStringLiteral("text_auto_add_country_code")));
    // Style and control are set again after the label texts change so that each row reruns its
    // layout and the switch keeps clear of the new label width.
    m_exportView->setStyle(0);
    m_countryCodeView->setControl(m_countryCodeSwitch);
}

QRect ZTSettingFaxView::contentFrame() const
{
    // The card starts 10 pixels down and is two rows tall, matching layoutPane, which stacks the
    // export row and then the country-code row.
    return QRect(0, 10, width(), 2 * ZTSettingRowView::kHeight);
}

void ZTSettingFaxView::layoutPane()
{
    ZTSettingPaneView::layoutPane();
    layoutRows({m_exportView, m_countryCodeView});
}
