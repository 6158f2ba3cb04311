#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class ZTAppConfigure;
using ZTAppConfigurePtr = std::shared_ptr<ZTAppConfigure>;

// The logged-in account's application settings, kept as a JSON object in
// "Application.config" in the account's folder.
class ZTAppConfigure
{
public:
    // The logged-in account's settings, read once per account object and
    // shared by every caller until another account object logs in. Without an
    // account, a new default object on every call (saving it writes nothing).
    static ZTAppConfigurePtr sharedConfigured();

    // The settings stored at the path: defaults for a missing or empty file
    // and for content that is not a JSON object.
    static ZTAppConfigurePtr configureWithFilePath(const QString &path);
    static ZTAppConfigurePtr configureWithJSONData(const QByteArray &json);

    // When on, compose screens put the country code in front of new
    // recipients' fax numbers. The setter changes only this object.
    bool autoAddCountryCode() const { return m_autoAddCountryCode; }
    void setAutoAddCountryCode(bool value) { m_autoAddCountryCode = value; }

    // {"autoAddCountryCode": 0 or 1}
    QByteArray JSONData() const;
    // Writes the settings to the file they were read from (atomically); false
    // when the object belongs to no file or the write fails, the setting
    // then lives in memory for this session only.
    bool save() const;
    // The file `save` writes; null for an object of no account.
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }

private:
    bool m_autoAddCountryCode = false;
    QString m_filePath;
};
