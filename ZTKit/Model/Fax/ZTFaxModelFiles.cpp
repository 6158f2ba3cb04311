// The local side of a fax that the record needs: server file names, transfer
// sizes and the hooks that keep local files in step with the rows.
#include "Model/Fax/ZTFaxModel.h"

#include "Expand/File/ZTFileHelper.h"

namespace {

const QString kLegacyFolder = QStringLiteral("\\SDMEM\\FaxFiles\\");
const QString kDoubledLegacyFolder = QStringLiteral("\\SDMEM\\FaxFiles\\\\");

QString withoutDoubledSeparator(QString name)
{
    return name.replace(kDoubledLegacyFolder, kLegacyFolder);
}

QString withoutExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    return dot > separator ? name.left(dot) : name;
}

} // namespace

QString ZTFaxModel::fileNameFromFileID(const QString &fileID)
{
    if (fileID.isEmpty())
        return QString();
    const QString reduced = withoutDoubledSeparator(fileID);
    if (reduced.contains(kLegacyFolder))
        return reduced;
    return kLegacyFolder + ZTFileHelper::windowsPathComponentWithFileID(reduced) + QStringLiteral(".tif");
}

QString ZTFaxModel::fileIDFromFileName(const QString &fileName)
{
    QString name = withoutDoubledSeparator(fileName);
    if (!name.contains(kLegacyFolder))
        return fileName;
    name = withoutExtension(name);
    name.remove(kLegacyFolder);
    name.remove(QLatin1Char('\\'));
    name.remove(QStringLiteral("//"));
    return name;
}

qint64 ZTFaxModel::totalFileLength() const
{
    return m_type == TypeInbox ? m_fileLength : m_dataBuffer.size();
}

// Until the encrypted file layout is in place a fax keeps no local file, so
// there is nothing to check, remove or upgrade.
void ZTFaxModel::checkFileStatus() {}

void ZTFaxModel::removeLocalFilesIfUnused() {}

void ZTFaxModel::upgradeToSecurityFaxFileIfNeeded() {}
