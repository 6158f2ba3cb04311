#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class ZTFaxModel;
class ZTAutomaticExportConfigure;
using ZTAutomaticExportConfigurePtr = std::shared_ptr<ZTAutomaticExportConfigure>;

// The logged-in account's automatic export settings: whether received and
// sent faxes are written as TIFF or PDF into a chosen folder (optionally into
// subfolders of the account and the other party) under a generated name.
// Kept as JSON in "AutomaticExport.config" in the account's folder; the
// chosen folders are stored as plain absolute paths. Main thread only.
class ZTAutomaticExportConfigure
{
public:
    enum FileType : quint64 { FileTypeTIFF = 0, FileTypePDF = 1 };
    enum SubfolderFormat : quint64 { SubfolderAccount = 0, SubfolderAccountAndFaxNumber = 1, SubfolderAccountAndContacts = 2 };
    // Any value but NameByDate names a file by date and both parties.
    enum NameFormat : quint64 { NameByDateAndParties = 0, NameByDate = 1 };

    // The logged-in account's settings, read once per account object and
    // shared until another account object logs in. Without an account, a new
    // default object on every call (saving it writes nothing).
    static ZTAutomaticExportConfigurePtr sharedConfigured();
    // The settings stored at the path: defaults for a missing, empty, too
    // large or invalid file; only the known settings are read from it. A
    // chosen folder that no longer exists is replaced by the default folder
    // (Downloads), in memory and in the file, until the user picks one again.
    static ZTAutomaticExportConfigurePtr configureWithFilePath(const QString &path, const QString &userName);
    static ZTAutomaticExportConfigurePtr configureWithJSONData(const QByteArray &json);

    // Where the fax's export file goes: a new file in the chosen (or default)
    // folder, inside any subfolders, which are created. Null when that kind of
    // export is off, when the folder does not exist, or when the path cannot
    // be made inside it. A name already taken gets a " (n)" suffix.
    QString exportPathForFax(const ZTFaxModel &fax) const;
    // The suggested name, without folder or extension, for saving the fax by hand.
    QString exportFileNameWithFax(const ZTFaxModel &fax) const;

    // Stores every setting and writes the file. A folder equal to the
    // default folder (or null) stores as the default. A folder that is not
    // absolute is refused before anything changes. Returns a null text on
    // success, else what failed (the values then live in memory only).
    QString saveExportReceivedFax(bool exportReceivedFax, bool exportSentFax, const QString &folderForReceived,
                                  const QString &folderForSent, quint64 fileTypeForReceived,
                                  quint64 fileTypeForSent, bool createSubfolderForReceived,
                                  bool createSubfolderForSent, quint64 folderFormatForReceived,
                                  quint64 folderFormatForSent, quint64 nameFileByFormatForRecv,
                                  quint64 nameFileByFormatForSent);
    // Writes the settings file atomically; false without a file or when the write fails.
    bool save() const;
    QByteArray JSONData() const;

    // The user's Downloads folder.
    static QString defaultExportPath();
    // "tif" for 0, "pdf" for anything else.
    static QString fileTypeStringFromType(quint64 type);
    static QStringList fileTypeTitles();
    static QStringList subfolderFormatTitles();
    static QStringList nameFileByFormatTitles();

    bool exportReceivedFax() const { return m_exportReceivedFax; }
    void setExportReceivedFax(bool value) { m_exportReceivedFax = value; }
    bool exportSentFax() const { return m_exportSentFax; }
    void setExportSentFax(bool value) { m_exportSentFax = value; }
    // Null: the default folder.
    QString pathForReceived() const { return m_pathForReceived; }
    void setPathForReceived(const QString &path) { m_pathForReceived = path; }
    QString pathForSent() const { return m_pathForSent; }
    void setPathForSent(const QString &path) { m_pathForSent = path; }
    quint64 fileTypeForReceived() const { return m_fileTypeForReceived; }
    void setFileTypeForReceived(quint64 type) { m_fileTypeForReceived = type; }
    quint64 fileTypeForSent() const { return m_fileTypeForSent; }
    void setFileTypeForSent(quint64 type) { m_fileTypeForSent = type; }
    bool createSubfolderForReceived() const { return m_createSubfolderForReceived; }
    void setCreateSubfolderForReceived(bool value) { m_createSubfolderForReceived = value; }
    bool createSubfolderForSent() const { return m_createSubfolderForSent; }
    void setCreateSubfolderForSent(bool value) { m_createSubfolderForSent = value; }
    quint64 formatForReceived() const { return m_formatForReceived; }
    void setFormatForReceived(quint64 format) { m_formatForReceived = format; }
    quint64 formatForSent() const { return m_formatForSent; }
    void setFormatForSent(quint64 format) { m_formatForSent = format; }
    quint64 nameFileByFormatForReceived() const { return m_nameFileByFormatForReceived; }
    void setNameFileByFormatForReceived(quint64 format) { m_nameFileByFormatForReceived = format; }
    quint64 nameFileByFormatForSent() const { return m_nameFileByFormatForSent; }
    void setNameFileByFormatForSent(quint64 format) { m_nameFileByFormatForSent = format; }
    // The settings file; null for an object of no account.
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }
    // The account name, the first subfolder level.
    QString userName() const { return m_userName; }
    void setUserName(const QString &name) { m_userName = name; }

private:
    struct Direction;
    Direction received() const;
    Direction sent() const;
    QString subfolderPath(const QString &folder, const Direction &direction, const ZTFaxModel &fax) const;

    bool m_exportReceivedFax = false;
    bool m_exportSentFax = false;
    QString m_pathForReceived;
    QString m_pathForSent;
    quint64 m_fileTypeForReceived = FileTypeTIFF;
    quint64 m_fileTypeForSent = FileTypeTIFF;
    bool m_createSubfolderForReceived = false;
    bool m_createSubfolderForSent = false;
    quint64 m_formatForReceived = SubfolderAccount;
    quint64 m_formatForSent = SubfolderAccount;
    quint64 m_nameFileByFormatForReceived = NameByDateAndParties;
    quint64 m_nameFileByFormatForSent = NameByDateAndParties;
    QString m_filePath;
    QString m_userName;
};
