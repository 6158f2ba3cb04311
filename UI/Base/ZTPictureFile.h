#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QObject;

// A picture chosen from a file for an account or a contact: read (within a
// size cap), cut to its centred square and scaled to the stored side.
class ZTPictureFile
{
public:
    // Null when the file is missing, larger than maxBytes or not a picture.
    static QImage squarePicture(const QString &path, qint64 maxBytes, int side);
    // The same on the thread pool: a large photo must not freeze the window.
    // `done` runs on the main thread while the receiver lives.
    static void loadSquarePicture(const QString &path, qint64 maxBytes, int side, QObject *receiver,
                                  std::function<void(const QImage &picture)> done);
    // The kinds of file a picture chooser offers, as the open panel takes them.
    static QString fileTypes();
};
