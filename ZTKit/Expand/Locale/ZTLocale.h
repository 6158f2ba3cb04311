#pragma once

#include <QString>
#include <unicode/locid.h>

// Region helpers.
namespace ZTLocale {

// The flag emoji of a two-letter region code: each letter becomes its regional
// indicator symbol ("JP" -> U+1F1EF U+1F1F5). Codes of another length and the
// withdrawn "YU" and "ZR" give the empty text. The letters are taken as they
// are; region codes are upper case.
QString emojiFlagForISOCountryCode(const QString &code);

// The name of a region ("JP") in a language given by its ICU or BCP 47
// identifier ("ru", "zh_Hant", "de-DE"); "" when ICU cannot name the region.
// The ICU locale of an ICU ("zh_Hant") or BCP 47 ("de-DE") identifier.
icu::Locale icuLocale(const QString &identifier);

QString displayNameForCountryCode(const QString &region, const QString &localeIdentifier);

} // namespace ZTLocale
