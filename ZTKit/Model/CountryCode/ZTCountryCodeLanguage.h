#pragma once

#include <QString>

// What the country list needs of the interface language.
namespace ZTCountryCodeLanguage {

// The resolved language index (0 none, 2 Simplified and 3 Traditional Chinese).
quint64 alikeLanguage();
// The region of the chosen language ("RU" for Russian), the system's for Auto.
QString regionCode();
// The ICU identifier of the interface locale names are shown in.
QString localeIdentifier();

} // namespace ZTCountryCodeLanguage
