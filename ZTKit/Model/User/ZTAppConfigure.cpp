/*
 * Reads, writes and caches the account's JSON settings. The file path leads through
 * configureWithFilePath to configureWithJSONData, which starts from defaults, and the path is kept
 * so that save writes JSONData back to it. sharedConfigured holds one object per logged-in account
 * object.
 */
#include "Model/User/ZTAppConfigure.h"

#include "Database/ZTDAO.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Model/User/ZTUserModel.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kAutoAddCountryCodeKey = QStringLiteral("autoAddCountryCode");
// The settings are a few bytes; a larger file is not ours to parse.
constexpr qint64 kAppConfigureMaxConfigureFileSize = 1024 * 1024;

} // namespace

ZTAppConfigurePtr ZTAppConfigure::configureWithJSONData(const QByteArray &json)
{
    auto configure = std::make_shared<ZTAppConfigure>();
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    const QJsonValue value = object.value(kAutoAddCountryCodeKey);
    // A number counts as on when it is non-zero, so the 1 that JSONData writes reads back as true;
    // a string or a missing key keeps false.
    if (value.isBool())
        configure->m_autoAddCountryCode = value.toBool();
    else if (value.isDouble())
        configure->m_autoAddCountryCode = value.toDouble() != 0;
    return configure;
}

ZTAppConfigurePtr ZTAppConfigure::configureWithFilePath(const QString &path)
{
    QByteArray content;
    QFile file(path);
    // A missing, oversized or unreadable file leaves the content empty, and empty JSON gives no
    // object, so the defaults are kept.
    if (QFileInfo(path).isFile() && file.size() <= kAppConfigureMaxConfigureFileSize && file.open(QIODevice::ReadOnly))
        content = file.readAll();
    ZTAppConfigurePtr configure = configureWithJSONData(content);
    configure->m_filePath = path;
    return configure;
}

QByteArray ZTAppConfigure::JSONData() const
{
    QJsonObject object;
    object.insert(kAutoAddCountryCodeKey, m_autoAddCountryCode ? 1 : 0);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool ZTAppConfigure::save() const
{
    if (m_filePath.isEmpty())
        return false;
    return ZTWriteToFile(JSONData(), m_filePath);
}

ZTAppConfigurePtr ZTAppConfigure::sharedConfigured()
{
    // Held for the account object it was read for; a new login (another
    // object, even of the same account) reads the file afresh.
    static std::weak_ptr<ZTUserModel> owner;
    static ZTAppConfigurePtr configure;

    const ZTUserModelPtr user = ZTDAO::DAO().user();
    // There is no account, so the object has no path and its save returns false.
    if (!user)
        return std::make_shared<ZTAppConfigure>();
    // The owner is compared by object, not by DBID.
    if (configure && owner.lock() == user)
        return configure;
    const QString path = user->getApplicationConfigureFilePath();
    configure = path.isEmpty() ? std::make_shared<ZTAppConfigure>() : configureWithFilePath(path);
    owner = user;
    return configure;
}
