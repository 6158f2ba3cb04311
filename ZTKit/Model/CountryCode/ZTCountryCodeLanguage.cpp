/*
 * Turns the stored interface-language code into an index into three parallel tables, where 0 means
 * Auto. The index picks a region and a locale identifier; Auto, or a stored code not in the table,
 * falls back to the system locale. The system region falls back to "US" when it has none.
 */
#include "Model/CountryCode/ZTCountryCodeLanguage.h"

#include "Foundation/ZTUserDefaults.h"

#include <QLocale>
#include <QStringList>

// Stand-in until the language helper lands: reads the stored choice directly.
namespace {

// The three tables are parallel: the same index gives a language's code, its region and its
// identifier.
const QStringList kCodes{"", "en", "zh-Hans", "zh-Hant", "ja", "ko", "ru", "es"};
const QStringList kRegions{"", "US", "CN", "TW", "JP", "KR", "RU", "ES"};
const QStringList kIdentifiers{"", "en", "zh_Hans", "zh_Hant", "ja", "ko", "ru", "es"};

qsizetype chosenLanguage()
{
    const QString stored = ZTUserDefaults::value(QStringLiteral("ZTUserLanguage")).toString();
    // An unknown code gives -1 and an empty one gives 0, so both read as Auto.
    const qsizetype index = stored.isEmpty() ? -1 : kCodes.indexOf(stored);
    return index > 0 ? index : 0;
}

} // namespace

namespace ZTCountryCodeLanguage {

quint64 alikeLanguage()
{
    return quint64(chosenLanguage());
}

QString regionCode()
{
    if (const qsizetype language = chosenLanguage(); language > 0)
        return kRegions.at(language);
    const QString region = QLocale::territoryToCode(QLocale::system().territory());
    return region.isEmpty() ? QStringLiteral("US") : region;
}

QString localeIdentifier()
{
    if (const qsizetype language = chosenLanguage(); language > 0)
        return kIdentifiers.at(language);
    return QLocale::system().bcp47Name();
}

} // namespace ZTCountryCodeLanguage
