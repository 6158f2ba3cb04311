/*
 * Creates the process-wide registry on first use, filled from the embedded resource, and answers
 * list, lookup and position queries from it.
 */
#include "Model/CountryCode/ZTCountryCodeModel.h"

#include "Model/CountryCode/ZTCountryCodeRegistry.h"

#include <QFile>

ZTCountryCodeModel::ZTCountryCodeModel(qint64 code, const QString &locale)
    : m_code(code)
    , m_locale(locale)
{
}

ZTCountryCodeRegistry &ZTCountryCodeModel::shared()
{
    // Lives to the end of the process, past the notification centre's users.
    static ZTCountryCodeRegistry *const registry = [] {
        auto *created = new ZTCountryCodeRegistry;
        QFile resource(ZTCountryCodeRegistry::kResourcePath);
        // A resource that cannot be opened gives empty bytes, and so an empty list.
        created->initialization(resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray());
        return created;
    }();
    return *registry;
}

QList<ZTCountryCodeModelPtr> ZTCountryCodeModel::countryCodes()
{
    return shared().list();
}

ZTCountryCodeModelPtr ZTCountryCodeModel::countryCodeWithLocale(const QString &locale)
{
    return shared().countryCodeWithLocale(locale);
}

qsizetype ZTCountryCodeModel::index() const
{
    const QList<ZTCountryCodeModelPtr> &list = shared().list();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Entries are compared by address, so a copied entry with the same code is not found.
        if (list.at(i).get() == this)
            return i;
    }
    return 0;
}
