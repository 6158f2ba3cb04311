#pragma once

#include <QString>

#include <functional>

// A firmware package: a zip archive whose root holds the image
// "merova_update.tmp". Only that entry is ever extracted, and only under its
// own name into the given folder: entries with other names (paths, "..",
// absolute names) are never written, and an image above the size cap is
// refused.
class ZTFirmwarePackage
{
public:
    static inline const QString kImageFileName = QStringLiteral("merova_update.tmp");
    static constexpr qint64 kMaxImageSize = qint64(512) * 1024 * 1024;

    // The path of the extracted image, or a null QString when the package is
    // missing, unreadable, has no usable image or the image cannot be written.
    // An earlier image in the folder is removed first. `progress`, when given,
    // hears the bytes written so far and the image's size after every block;
    // answering false stops the extraction, leaves no image and gives a null
    // QString. Safe to call on a worker thread.
    using Progress = std::function<bool(qint64 written, qint64 total)>;
    static QString unpackImage(const QString &packagePath, const QString &folder, const Progress &progress = {});
};
