#pragma once

// Firmware packages for tests of the firmware page: zip archives written
// entry by entry, and images made of a system and a software part.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <minizip/zip.h>

namespace ZTTestFirmware {

inline bool writeZip(const QString &path, const QByteArray &name, const QByteArray &data)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    zip_fileinfo info{};
    bool ok = zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// An image: the 4-byte length of the system part, that part, the software part.
inline QByteArray image(int systemBytes, int softwareBytes)
{
    QByteArray data(4, '\0');
    qToLittleEndian<quint32>(quint32(systemBytes), data.data());
    return data + QByteArray(systemBytes, 'S') + QByteArray(softwareBytes, 'W');
}

} // namespace ZTTestFirmware
