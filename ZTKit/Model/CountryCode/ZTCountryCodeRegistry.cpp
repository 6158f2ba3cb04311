/*
 * Builds the calling-code entries from the JSON resource, sorts them by code and indexes them by
 * region. initialization registers for language changes, and each change runs update again. update
 * rewrites every entry's name, flag and titles, gathers the leading regions, and updateOrder moves
 * them to the front of m_list. m_list, m_map and m_infoMap share the same entry objects.
 */
#include "Model/CountryCode/ZTCountryCodeRegistry.h"

#include "Expand/Data/ZTDictionary.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Locale/ZTLocale.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTSafeArray.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {

// The countries of the interface languages, listed before all others.
const QSet<QString> kLeadingRegions{"CN", "US", "JP", "KR", "RU", "ES"};
// Shown first, in their own order, when the interface is in Traditional Chinese.
const QSet<QString> kChineseRegions{"HK", "MO", "TW"};

// The resource field that names a country the platform cannot name.
QString resourceNameField(quint64 alikeLanguage)
{
    // Language 2 reads "zh" and 3 reads "tw". Any other value, Auto included, reads "en".
    switch (alikeLanguage) {
    case 2:
        return QStringLiteral("zh");
    case 3:
        return QStringLiteral("tw");
    default:
        return QStringLiteral("en");
    }
}

} // namespace

ZTCountryCodeRegistry::~ZTCountryCodeRegistry()
{
    // The observer is registered only by initialization, so it is cancelled only then.
    if (m_initialized)
        ZTObject::cancelObserveNotifications(this);
}

void ZTCountryCodeRegistry::initialization(const QByteArray &resource)
{
    // Only the first call is honoured, so the resource is read and the observer registered once.
    if (m_initialized)
        return;
    m_initialized = true;

    // Input not shaped like {"countries": [...]} gives an empty array, and items that are not
    // objects are skipped.
    const QJsonArray countries = QJsonDocument::fromJson(resource).object().value(u"countries").toArray();
    for (const QJsonValue &value : countries) {
        if (!value.isObject())
            continue;
        const QVariantMap country = value.toObject().toVariantMap();
        const QString locale = country.value(QStringLiteral("locale")).toString();
        m_list.append(std::make_shared<ZTCountryCodeModel>(
            ZTDictionary::intValueForKey(country, QStringLiteral("code")), locale));
        m_infoMap.insert(locale, country);
    }
    // Stable: countries that share a calling code keep the resource's order.
    std::stable_sort(m_list.begin(), m_list.end(),
                     [](const ZTCountryCodeModelPtr &a, const ZTCountryCodeModelPtr &b) { return a->code() < b->code(); });
    // A region listed twice keeps both entries in m_list, but the maps keep only the later one.
    for (const ZTCountryCodeModelPtr &entry : std::as_const(m_list))
        m_map.insert(entry->locale(), entry);

    ZTObject::observeNotification(this, kZTLanguageChangeNotification, [this](const ZTNotification &) { update(); });
    update();
}

void ZTCountryCodeRegistry::update()
{
    // A non-null override fixes the locale name; otherwise the system's name is read on every
    // update.
    const QString systemLocaleName = m_systemLocaleName.isNull() ? QLocale::system().name() : m_systemLocaleName;
    const bool systemIsMainlandChina = systemLocaleName == u"zh_CN";
    const QString nameField = resourceNameField(ZTHelper::helper().alikeLanguage());
    const QString displayLocale = ZTHelper::helper().formatterLocaleIdentifier();

    QList<ZTCountryCodeModelPtr> leading;
    QList<ZTCountryCodeModelPtr> chineseRegions;
    for (const ZTCountryCodeModelPtr &entry : std::as_const(m_list)) {
        updateTexts(*entry, systemIsMainlandChina, nameField, displayLocale);
        // HK, MO and TW join the leading group and are also collected apart for the Taiwan order.
        // The group keeps the order the entries have in m_list.
        if (kLeadingRegions.contains(entry->locale())) {
            leading.append(entry);
        } else if (kChineseRegions.contains(entry->locale())) {
            leading.append(entry);
            chineseRegions.append(entry);
        }
    }
    updateOrder(leading, chineseRegions);
}

void ZTCountryCodeRegistry::updateTexts(ZTCountryCodeModel &entry, bool systemIsMainlandChina,
                                        const QString &nameField, const QString &displayLocale) const
{
    const QString region = entry.locale();
    QString name = ZTLocale::displayNameForCountryCode(region, displayLocale);
    // When the platform has no name, the resource field for the language is used.
    if (name.isEmpty())
        name = m_infoMap.value(region).value(nameField).toString();
    // Taiwan takes China's flag only when the system locale is exactly "zh_CN".
    const bool showsChinaFlag = systemIsMainlandChina && region == u"TW";
    const QString flag = ZTLocale::emojiFlagForISOCountryCode(showsChinaFlag ? QStringLiteral("CN") : region);
    const QString code = QString::number(entry.code());

    entry.setName(name);
    entry.setFlag(flag);
    // For code 81 with a flag, the texts are "+81 ", "flag name" and " flag +81 ". Without a flag
    // they are "+81 ", the bare name and " +81 ".
    entry.setCodeString(QStringLiteral("+%1 ").arg(code));
    if (flag.isEmpty()) {
        entry.setFlagAndName(name);
        entry.setFlagAndCode(QStringLiteral(" +%1 ").arg(code));
    } else {
        entry.setFlagAndName(flag + u' ' + name);
        entry.setFlagAndCode(QStringLiteral(" %1 +%2 ").arg(flag, code));
    }
}

void ZTCountryCodeRegistry::updateOrder(const QList<ZTCountryCodeModelPtr> &leadingGroup,
                                        const QList<ZTCountryCodeModelPtr> &chineseRegions)
{
    // The group is copied because it is reordered here. Its entries are removed from m_list before
    // they are put back on top.
    QList<ZTCountryCodeModelPtr> leading = leadingGroup;
    for (const ZTCountryCodeModelPtr &entry : leading)
        m_list.removeAll(entry);

    const QString region = ZTHelper::countryCode();
    // In Taiwan the Chinese regions go to the top of the group. Elsewhere, the region's own entry
    // does, if it belongs to the group; otherwise the group's order stays.
    if (region == u"TW") {
        ZTArray::setTopObjects(leading, chineseRegions);
    } else {
        const auto own = std::find_if(leading.cbegin(), leading.cend(),
                                      [&](const ZTCountryCodeModelPtr &entry) { return entry->locale() == region; });
        if (own != leading.cend())
            ZTArray::setTopObject(leading, ZTCountryCodeModelPtr(*own));
    }
    ZTArray::setTopObjects(m_list, leading);
}
