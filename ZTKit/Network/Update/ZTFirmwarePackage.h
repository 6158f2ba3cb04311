#pragma once

#include <QString>

#include <functional>

// A firmware package: a zip archive whose root holds the image
// "merova_update.tmp". Only that entry is ever extracted, into a new file of
// the given folder whose name no other unpacking shares
// ("merova_update-XXXXXX.tmp"): entries with other names (paths, "..",
// absolute names) are never written, and an image above the size cap is
// refused.
class ZTFirmwarePackage
{
public:
    static inline const QString kImageFileName = QStringLiteral("merova_update.tmp");
    static constexpr qint64 kMaxImageSize = qint64(512) * 1024 * 1024;

    // The path of the extracted image, or a null QString when the package is
    // missing, unreadable, has no usable image or the image cannot be written.
    // Every call writes a file of its own, which the caller removes once done
    // with it; other images in the folder are left alone. `progress`, when given,
    // hears the bytes written so far and the image's size after every block;
    // answering false stops the extraction, leaves no image and gives a null
    // QString. Safe to call on a worker thread.
    using Progress = std::function<bool(qint64 written, qint64 total)>;
    static QString unpackImage(const QString &packagePath, const QString &folder, const Progress &progress = {});
};
