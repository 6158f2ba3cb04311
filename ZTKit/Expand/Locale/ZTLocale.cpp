/*
 * Region helpers built on ICU: a flag emoji from a two-letter code, an ICU locale from either
 * style of identifier, and region names in a given language. displayNameForCountryCode checks the
 * region code, builds the display language with icuLocale and asks ICU for the name.
 */
#include "Expand/Locale/ZTLocale.h"

#include <unicode/unistr.h>

namespace {

// Accepts two or three ASCII letters or digits, such as "JP" or "419".
bool isRegionSubtag(const QString &region)
{
    if (region.size() < 2 || region.size() > 3)
        return false;
    for (const QChar c : region) {
        if (c.unicode() > 0x7F || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

} // namespace

namespace ZTLocale {

QString emojiFlagForISOCountryCode(const QString &code)
{
    if (code.size() != 2 || code == u"YU" || code == u"ZR")
        return QStringLiteral("");
    // 'A' + 0x1F1A5 is U+1F1E6, REGIONAL INDICATOR SYMBOL LETTER A.
    constexpr char32_t kRegionalIndicatorOffset = 0x1F1A5;
    const char32_t codePoints[2] = {
        char32_t(code.at(0).unicode()) + kRegionalIndicatorOffset,
        char32_t(code.at(1).unicode()) + kRegionalIndicatorOffset,
    };
    return QString::fromUcs4(codePoints, 2);
}

icu::Locale icuLocale(const QString &identifier)
{
    const QByteArray id = identifier.toUtf8();
    // A hyphen marks a BCP 47 tag; if ICU rejects the tag, or there is no hyphen, the text is read
    // as an ICU identifier such as "zh_Hant".
    if (identifier.contains(QLatin1Char('-'))) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale = icu::Locale::forLanguageTag(id.constData(), status);
        if (U_SUCCESS(status))
            return locale;
    }
    return icu::Locale(id.constData());
}

QString displayNameForCountryCode(const QString &region, const QString &localeIdentifier)
{
    if (!isRegionSubtag(region))
        return QStringLiteral("");
    // Latin-1 is enough because isRegionSubtag allows only ASCII.
    const QByteArray regionBytes = region.toLatin1();
    // A locale with an empty language and only this region, so getDisplayCountry names the region.
    const icu::Locale regionLocale("", regionBytes.constData());
    icu::UnicodeString name;
    regionLocale.getDisplayCountry(icuLocale(localeIdentifier), name);
    // ICU's UTF-16 buffer is copied into a QString of the same length.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(name.getBuffer()), name.length());
    // ICU answers a region it does not know with the code itself.
    return text.compare(region, Qt::CaseInsensitive) == 0 ? QStringLiteral("") : text;
}

} // namespace ZTLocale
