#pragma once

#include "Model/CountryCode/ZTCountryCodeModel.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

// Turns the country-code resource into the ordered list of calling codes.
// Names follow the interface language (the platform's name, else the
// resource's), and the countries of the interface languages come first: the
// chosen language's own country, then the rest of that group by code, then
// every other country by code. Main thread only.
class ZTCountryCodeRegistry
{
public:
    // The embedded resource: {"countries": [{"code", "locale", "zh", "tw", "en"}]}.
    static inline const QString kResourcePath = QStringLiteral(":/ZTKit/country_code.json");

    ZTCountryCodeRegistry() = default;
    ~ZTCountryCodeRegistry();
    ZTCountryCodeRegistry(const ZTCountryCodeRegistry &) = delete;
    ZTCountryCodeRegistry &operator=(const ZTCountryCodeRegistry &) = delete;

    // Loads the entries (once), orders them by code keeping the resource's
    // order among equal codes, and from then on follows language changes.
    // A resource that is not a JSON object gives an empty list.
    void initialization(const QByteArray &resource);
    // Recomputes names, flags, titles and the order.
    void update();

    const QList<ZTCountryCodeModelPtr> &list() const { return m_list; }
    const QHash<QString, ZTCountryCodeModelPtr> &map() const { return m_map; }
    // Region code -> the country's object in the resource.
    const QHash<QString, QVariantMap> &infoMap() const { return m_infoMap; }
    ZTCountryCodeModelPtr countryCodeWithLocale(const QString &locale) const { return m_map.value(locale); }

    // The system locale identifier that decides Taiwan's flag ("zh_CN" shows
    // China's); the system's own when null.
    void setSystemLocaleName(const QString &name) { m_systemLocaleName = name; }

private:
    void updateTexts(ZTCountryCodeModel &entry, bool systemIsMainlandChina, const QString &nameField,
                     const QString &displayLocale) const;
    void updateOrder(const QList<ZTCountryCodeModelPtr> &leading, const QList<ZTCountryCodeModelPtr> &chineseRegions);

    bool m_initialized = false;
    QString m_systemLocaleName;
    QList<ZTCountryCodeModelPtr> m_list;
    QHash<QString, ZTCountryCodeModelPtr> m_map;
    QHash<QString, QVariantMap> m_infoMap;
};
