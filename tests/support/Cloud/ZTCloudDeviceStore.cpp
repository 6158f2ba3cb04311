/*
 * Registers three device endpoints on the cloud double, and each first resolves the named account
 * through the double, answering 1006 when it is unknown. The lists live in m_devices, keyed by
 * account text: synchronize replaces the list with the uploaded array and also appends it to
 * m_uploads, deleteDevice keeps the entries whose productID differs, and devices returns the
 * current list.
 */
#include "support/Cloud/ZTCloudDeviceStore.h"

#include <QJsonDocument>

ZTCloudDeviceStore::ZTCloudDeviceStore(ZTCloudServiceDouble &cloud)
    : m_cloud(cloud)
{
    m_cloud.addEndpoint(QStringLiteral("devices"), [this](const ZTHttpsTestRequest &request) {
        const QString account = ZTCloudServiceDouble::accountText(request);
        if (!m_cloud.accountWithNumberOrEmail(account))
            return ZTCloudServiceDouble::reply(1006);
        return QJsonObject{{"code", 0}, {"data", m_devices.value(account)}};
    });

    m_cloud.addEndpoint(QStringLiteral("devices/synchronize"), [this](const ZTHttpsTestRequest &request) {
        const QJsonObject body = request.json();
        // synchronize names its account in a JSON body, unlike the form fields the other two read,
        // hence the class's own accountText.
        const QString account = accountText(body);
        if (!m_cloud.accountWithNumberOrEmail(account))
            return ZTCloudServiceDouble::reply(1006);
        const QJsonArray devices = body.value(QStringLiteral("devices")).toArray();
        m_uploads.append(devices);
        m_devices.insert(account, devices);
        return ZTCloudServiceDouble::reply(0);
    });

    m_cloud.addEndpoint(QStringLiteral("devices/deleteDevice"), [this](const ZTHttpsTestRequest &request) {
        const QString account = ZTCloudServiceDouble::accountText(request);
        if (!m_cloud.accountWithNumberOrEmail(account))
            return ZTCloudServiceDouble::reply(1006);
        const QString productID = request.formValue(QStringLiteral("productID"));
        QJsonArray kept;
        for (const QJsonValue &device : m_devices.value(account)) {
            // compare is nonzero when the IDs differ ignoring case, so for productID "AB12" an
            // entry "ab12" is dropped and "AB13" kept; an account without a list is left with an
            // empty one.
            if (device.toObject().value(QStringLiteral("productID")).toString().compare(productID, Qt::CaseInsensitive))
                kept.append(device);
        }
        m_devices.insert(account, kept);
        return ZTCloudServiceDouble::reply(0);
    });
}

QString ZTCloudDeviceStore::accountText(const QJsonObject &body)
{
    const QString type = body.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("email") || type == QLatin1String("number"))
        return body.value(type).toString();
    return QString();
}
