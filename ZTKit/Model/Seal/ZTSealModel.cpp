/*
 * Stores seal pictures as encrypted files in an account's folder and reads them back. A
 * ZTSealStore (folder plus key) is passed in, or taken from the logged-in user by currentUser, and
 * every load and save goes through it. Saving encrypts the image's PNG data, writes it under a
 * fresh name from freeSealPath and posts kZTSealListDidChangeNotification. Listing decrypts each
 * file in the folder and drops those that fail. The helpers bound the file size, pick free names
 * and keep the prefix to one path component.
 */
#include "Model/Seal/ZTSealModel.h"

#include "Database/ZTDAO.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/Binarization/ZTSealExtractor.h"
#include "Model/User/ZTUserModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A seal is a small picture; anything far larger in the folder is not one.
constexpr qint64 kMaxSealFileSize = 32 * 1024 * 1024;

// Empty on every failure (not a regular file, over kMaxSealFileSize, cannot be opened), and an
// empty file reads empty too; seals() skips all of these alike.
QByteArray readSealFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > kMaxSealFileSize || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// "<prefix>_<ms>", or "<prefix>_<ms>_<n>" when a seal of the same
// millisecond is already there, so a quick second save never replaces it.
QString freeSealPath(const QString &directory, const QString &prefix)
{
    // Example: prefix "seal" at millisecond count ms gives "seal_ms"; if that exists, "seal_ms_1",
    // then "seal_ms_2", until a name is free.
    const QString base = QStringLiteral("%1_%2").arg(prefix).arg(QDateTime::currentMSecsSinceEpoch());
    QString name = base;
    for (int n = 1; QFileInfo::exists(QDir(directory).filePath(name)); ++n)
        name = QStringLiteral("%1_%2").arg(base).arg(n);
    return QDir(directory).filePath(name);
}

// Keeps the prefix a single path component, so the saved file lands in the store folder and not in
// a subfolder or above it.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

ZTSealModel::ZTSealModel(const ZTImage &image)
    : m_image(image)
    , m_frame(QPointF(0, 0), image.realSize())
{
}

ZTSealModelPtr ZTSealModel::sealWithImageFileURL(const QUrl &fileURL)
{
    return sealWithImageFileURL(fileURL, ZTSealStore::currentUser());
}

ZTSealModelPtr ZTSealModel::sealWithImageFileURL(const QUrl &fileURL, const ZTSealStore &store)
{
    if (!fileURL.isLocalFile())
        return nullptr;
    const QImage picture(fileURL.toLocalFile());
    if (picture.isNull())
        return nullptr;
    const ZTImage stamp = ZTSealExtractor::maskImageFromImage(picture, ZTBinaryType::TextPriority);
    if (stamp.isNull())
        return nullptr;
    auto seal = std::make_shared<ZTSealModel>(stamp);
    // A stamp that cannot be saved is not handed out, so every seal returned here has a file.
    if (!seal->saveWithPrefix(QStringLiteral("seal"), store))
        return nullptr;
    return seal;
}

QList<ZTSealModelPtr> ZTSealModel::seals()
{
    return seals(ZTSealStore::currentUser());
}

QList<ZTSealModelPtr> ZTSealModel::seals(const ZTSealStore &store)
{
    QList<ZTSealModelPtr> list;
    if (!store.isValid())
        return list;
    const auto paths = ZTFileHelper::getFilePathsFromDirectory(store.directory);
    if (!paths)
        return list;
    for (const QString &path : *paths) {
        const QByteArray encrypted = readSealFile(path);
        if (encrypted.isEmpty())
            continue;
        const QByteArray png = ZTData::aes128DecryptWithKey(encrypted, store.key);
        if (png.isEmpty())
            continue;
        const ZTImage image = ZTImage::imageWithData(png);
        if (image.isNull())
            continue;
        auto seal = std::make_shared<ZTSealModel>(image);
        seal->setImagePath(path);
        // Matches the "autograph" prefix of saveWithAutograph; the word anywhere in the file name
        // counts.
        seal->setIsResizable(QFileInfo(path).fileName().contains(QLatin1String("autograph")));
        list.append(seal);
    }
    return list;
}

bool ZTSealModel::saveWithPrefix(const QString &prefix)
{
    return saveWithPrefix(prefix, ZTSealStore::currentUser());
}

bool ZTSealModel::saveWithPrefix(const QString &prefix, const ZTSealStore &store)
{
    if (m_image.isNull() || !store.isValid() || !isPlainName(prefix))
        return false;
    const QByteArray encrypted = ZTData::aes128EncryptWithKey(ZTImagePNGData(m_image), store.key);
    if (encrypted.isEmpty() || !ZTCreateDirectory(store.directory))
        return false;
    const QString path = freeSealPath(store.directory, prefix);
    if (!ZTWriteToFile(encrypted, path))
        return false;
    // The path and the notification come only after the write succeeds, so a failed save keeps the
    // old imagePath and posts nothing.
    m_imagePath = path;
    ZTObject::postNotificationName(kZTSealListDidChangeNotification);
    return true;
}

void ZTSealModel::remove()
{
    if (!m_imagePath.isEmpty() && QFileInfo::exists(m_imagePath))
        ZTRemoveFile(m_imagePath);
    ZTObject::postNotificationName(kZTSealListDidChangeNotification);
}

ZTSealStore ZTSealStore::currentUser()
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    // No user gives a default store whose empty fields make isValid() false, so every load and
    // save with it does nothing.
    if (!user)
        return {};
    return {user->getSealDirectory(), user->getSealEncryptKey()};
}
