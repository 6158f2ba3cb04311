/*
 * Shows the signed-in user's picture on a picture button and lets the user choose a new one.
 * choose opens one file chooser at a time on the window. When the chooser ends, chooserDidEnd has
 * the file read and squared asynchronously. The result then goes to the button and to the user
 * stored in ZTDAO. Picture reading always uses the same byte limit and stored side.
 */
#include "Account/ZTUserPicture.h"

#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/ZTPictureFile.h"
#include "Base/ZTSavePanel.h"
#include "Database/ZTDAO.h"
#include "Imaging/ZTImage.h"
#include "Model/User/ZTUserModel.h"

#include <QUrl>

ZTUserPicture::ZTUserPicture(QWidget *window, ZTProfilePicBtn *button)
    : m_window(window), m_button(button)
{
}

ZTUserPicture::~ZTUserPicture()
{
    // The guarded pointer is null once the dialog is gone, so only a dialog that is still open
    // gets closed.
    if (m_chooser)
        m_chooser->close();
}

void ZTUserPicture::show(ZTProfilePicBtn *button, ZTUserModel &user)
{
    // A custom picture that failed to load falls through to the initials.
    if (user.hasCustomProfilePhoto() && !user.profilePhoto().isNull()) {
        button->setImage(QPixmap::fromImage(user.profilePhoto().image()));
        return;
    }
    user.createProfilePhoto();
    button->setTitle(user.PPText(), user.PPBGColor());
}

QImage ZTUserPicture::pictureFromFile(const QString &path)
{
    return ZTPictureFile::squarePicture(path, kMaxPictureFileBytes, kStoredPictureSide);
}

void ZTUserPicture::choose()
{
    // A second click brings the open chooser forward instead of opening another.
    if (m_chooser) {
        m_chooser->raise();
        m_chooser->activateWindow();
        return;
    }
    // Closing the window ends the chooser callback before it touches this object.
    QPointer<QWidget> window(m_window);
    m_chooser = ZTOpenPanel::openPanelAtWindow(
        m_window, true, false, false, ZTPictureFile::fileTypes(),
        [this, window](bool ok, const QList<QUrl> &urls) {
            // A cancelled dialog or an empty selection gives an empty path.
            if (window)
                chooserDidEnd(ok, urls.isEmpty() ? QString() : urls.first().toLocalFile());
        });
}

void ZTUserPicture::chooserDidEnd(bool ok, const QString &path)
{
    // Cleared first, so a cancelled chooser still lets the next click open a new one.
    m_chooser = nullptr;
    if (!ok)
        return;
    // The window receives the picture: a window closed meanwhile takes none.
    ZTProfilePicBtn *button = m_button;
    ZTPictureFile::loadSquarePicture(path, kMaxPictureFileBytes, kStoredPictureSide, m_window,
                                     [button](const QImage &picture) {
                                         // A null image, from a file that is no picture or is too
                                         // large, leaves the button and the user unchanged.
                                         if (picture.isNull())
                                             return;
                                         button->setImage(QPixmap::fromImage(picture));
                                         // The user is looked up when the picture arrives, so the
                                         // picture is stored for whoever is signed in at that
                                         // moment.
                                         if (const ZTUserModelPtr user = ZTDAO::DAO().user())
                                             user->setProfilePhoto(ZTImage(picture));
                                     });
}
