/*
 * A settings row whose right-hand switch mirrors the shared application configuration's
 * auto-add-country-code flag. initSubviews builds the row and sets the switch from the stored
 * value. Each tap writes the switch state back and saves it at once. Resizes keep the switch
 * placed.
 */
#include "Settings/MVSettingsCountryCodeCell.h"

#include "Base/ZTImageView.h"
#include "Base/ZTSwitch.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/User/ZTAppConfigure.h"

#include <QLabel>

MVSettingsCountryCodeCell::MVSettingsCountryCodeCell(QWidget *parent)
    : MVStackControlCell(parent)
{
}

void MVSettingsCountryCodeCell::initSubviews()
{
    MVStackControlCell::initSubviews();
    setTitleKey(QStringLiteral("text_auto_add_country_code"));
    goForwardImageView()->hide();
    detailLabel()->hide();
    m_toggleButton = new ZTSwitch(this);
    // The stored value is read only here; later changes made elsewhere do not move the switch.
    m_toggleButton->setOn(ZTAppConfigure::sharedConfigured()->autoAddCountryCode());
    m_toggleButton->addTarget(this, [this](ZTButton *) { toggleButtonClick(); });
    placeSwitch();
}

void MVSettingsCountryCodeCell::toggleButtonClick()
{
    const ZTAppConfigurePtr configure = ZTAppConfigure::sharedConfigured();
    configure->setAutoAddCountryCode(m_toggleButton->isOn());
    // Saved on every toggle; there is no separate apply step.
    configure->save();
}

void MVSettingsCountryCodeCell::updateLocalizableStrings()
{
    MVStackControlCell::updateLocalizableStrings();
    titleLabel()->setText(ZTLocalizedString(QStringLiteral("text_auto_add_country_code")));
}

void MVSettingsCountryCodeCell::resizeEvent(QResizeEvent *event)
{
    MVStackControlCell::resizeEvent(event);
    placeSwitch();
}

void MVSettingsCountryCodeCell::placeSwitch()
{
    // A resize can arrive before initSubviews has made the switch.
    if (!m_toggleButton)
        return;
    const QSize size = m_toggleButton->sizeHint();
    // The switch sits 20 px from the right edge, centred vertically at its size hint.
    m_toggleButton->setGeometry(width() - 20 - size.width(), (height() - size.height()) / 2, size.width(),
                                size.height());
}
