#pragma once

#include <QFileDialog>
#include <QImage>
#include <QPointer>

class QWidget;
class ZTProfilePicBtn;
class ZTUserModel;

// The signed-in user's picture on the screens of both generations: shown on
// a picture button (the user's own picture, else the initials made from the
// name) and, in the profile windows, chosen anew: one chooser at a time on the
// window, the file read and cut to a square off the main thread, then shown
// on the button and stored for the user. An open chooser closes with its owner.
class ZTUserPicture
{
public:
    // Pictures larger than this are not read.
    static constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;
    // Side of the stored picture.
    static constexpr int kStoredPictureSide = 256;

    // The chooser opens on `window`, which also receives the read picture.
    ZTUserPicture(QWidget *window, ZTProfilePicBtn *button);
    ~ZTUserPicture();
    ZTUserPicture(const ZTUserPicture &) = delete;
    ZTUserPicture &operator=(const ZTUserPicture &) = delete;

    static void show(ZTProfilePicBtn *button, ZTUserModel &user);
    // A picture read from a file, cut to its centred square and scaled to
    // the stored size; null for a file that is no picture or too large.
    static QImage pictureFromFile(const QString &path);

    // Opens the chooser, or brings the open one forward.
    void choose();
    // The chooser ended: a chosen file becomes the user's picture.
    void chooserDidEnd(bool ok, const QString &path);
    QFileDialog *chooser() const { return m_chooser; }

private:
    QWidget *m_window;
    ZTProfilePicBtn *m_button;
    QPointer<QFileDialog> m_chooser;
};
