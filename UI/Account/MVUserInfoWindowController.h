#pragma once

#include "Account/ZTUserPicture.h"
#include "Base/Window/ZTWindowController.h"

#include <memory>

class MVConfirmButton;
class QLabel;
class ZTProfilePicBtn;

inline const QString kMVUserInfoWindowControllerUpgradeAccountNotification =
    QStringLiteral("MVUserInfoWindowControllerUpgradeAccountNotification");

// The small profile window of the logged-in user (300 x 320), opened from the
// home window's picture button: the picture (click to choose a new one), the
// name, the masked e-mail address or, without one, the masked phone number,
// and for a local account the button that asks the home window for the
// upgrade to a cloud account. Its contents are read once, when it is built.
class MVUserInfoWindowController : public ZTWindowController
{
    Q_OBJECT
public:
    MVUserInfoWindowController();
    ~MVUserInfoWindowController() override;

    static constexpr int kWidth = 300;
    static constexpr int kHeight = 320;

    void profilePhotoButtonClick();
    // The chooser ended: a chosen file becomes the user's picture.
    void pictureTakerDidEnd(bool ok, const QString &path);
    void upgradeButtonClick();
    static QImage pictureFromFile(const QString &path) { return ZTUserPicture::pictureFromFile(path); }

    QFileDialog *pictureTaker() const { return m_picture ? m_picture->chooser() : nullptr; }
    QWidget *containerView() const { return m_containerView; }
    ZTProfilePicBtn *profilePhotoButton() const { return m_profilePhotoButton; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QWidget *separatorView() const { return m_separatorView; }
    QLabel *emailImageView() const { return m_emailImageView; }
    QLabel *emailLabel() const { return m_emailLabel; }
    QLabel *phoneImageView() const { return m_phoneImageView; }
    QLabel *phoneLabel() const { return m_phoneLabel; }
    MVConfirmButton *upgradeButton() const { return m_upgradeButton; }

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void layoutRow(QLabel *icon, QLabel *label);

    std::unique_ptr<ZTUserPicture> m_picture;
    QWidget *m_containerView = nullptr;
    ZTProfilePicBtn *m_profilePhotoButton = nullptr;
    QLabel *m_nameLabel = nullptr;
    QWidget *m_separatorView = nullptr;
    QLabel *m_emailImageView = nullptr;
    QLabel *m_emailLabel = nullptr;
    QLabel *m_phoneImageView = nullptr;
    QLabel *m_phoneLabel = nullptr;
    MVConfirmButton *m_upgradeButton = nullptr;
};
