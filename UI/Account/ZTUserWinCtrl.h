#pragma once

#include "Account/ZTUserPicture.h"
#include "Base/Window/ZTWindowController.h"

#include <memory>

class QLabel;
class ZTButton;
class ZTProfilePicBtn;

inline const QString kZTUpgradeToCloudAccountNotification = QStringLiteral("kZTUpgradeToCloudAccountNotification");

// The older main window's profile window of the signed-in user (320 wide):
// the picture (click to choose a new one), the name and the masked e-mail
// address and phone number, each with its icon, and for a local account the
// button that asks the main window for the upgrade to a cloud account (the
// window is then 170 high, else 130). The values are read once, when the
// window is built.
class ZTUserWinCtrl : public ZTWindowController
{
    Q_OBJECT
public:
    ZTUserWinCtrl();
    ~ZTUserWinCtrl() override;

    static constexpr int kWidth = 320;
    static constexpr int kHeightWithUpgrade = 170;
    static constexpr int kHeight = 130;

    void picButtonClicked();
    void pictureTakerDidEnd(bool ok, const QString &path);
    void upgradeButtonClick();

    QFileDialog *pictureTaker() const { return m_picture ? m_picture->chooser() : nullptr; }
    ZTProfilePicBtn *picButton() const { return m_picButton; }
    QLabel *nicknameLabel() const { return m_nicknameLabel; }
    QLabel *emailLabel() const { return m_emailLabel; }
    QLabel *phoneLabel() const { return m_phoneLabel; }
    ZTButton *upgradeButton() const { return m_upgradeButton; }

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<ZTUserPicture> m_picture;
    ZTProfilePicBtn *m_picButton = nullptr;
    QLabel *m_nicknameIcon = nullptr;
    QLabel *m_nicknameLabel = nullptr;
    QLabel *m_emailIcon = nullptr;
    QLabel *m_emailLabel = nullptr;
    QLabel *m_phoneIcon = nullptr;
    QLabel *m_phoneLabel = nullptr;
    ZTButton *m_upgradeButton = nullptr;
};
