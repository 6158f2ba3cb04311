#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Shell/AppMainWindowRequests.h"

#include <QPointer>
#include <memory>

class QLabel;
class ZTButton;
class ZTDragView;
class ZTHelpViewController;
class ZTKernelMenuButton;
class ZTProfilePicBtn;
class ZTSettingsViewController;
class ZTWindowController;
class ZTFaxModel;
class ZTContactsPhoneModel;

// The content of the older main window: the menu column (picture, round
// send-fax button and its caption, four page entries from the top and the
// settings entry at the bottom) and the page area beside it. It routes the
// requests other screens announce, accepts dropped files, re-validates a
// cloud account when it opens and starts a LAN search for fax servers.
class ZTKernelViewController : public ZTViewController
{
    Q_OBJECT
public:
    enum Page : int { FaxPage = 0, DevicePage = 1, ContactsPage = 2, FavoritePage = 3, SettingsPage = 4, HelpPage = 5 };
    static constexpr int kMenuWidth = 80;
    static constexpr int kMenuButtonHeight = 64;
    static constexpr int kMenuTop = 170;

    ZTKernelViewController();

    // The menu entries' frames in an area of that size: all but the last
    // stacked from the top, the last at the bottom.
    static QList<QRect> menuButtonFrames(int count, QSize area);
    // The pages the window shows by name, and the windows it opens.
    static QStringList pageIdentifiers();
    static AppMainWindowRequests::WindowNames windowNames();

    const QList<ZTKernelMenuButton *> &menuButtons() const { return m_menuButtons; }
    QList<QWidget *> contentViews() const { return m_contentViews; }
    QWidget *menuConstraintView() const { return m_menuConstraintView; }
    QWidget *contentView() const { return m_contentView; }
    ZTProfilePicBtn *profilePicBtn() const { return m_profilePicBtn; }
    ZTButton *sendFaxButton() const { return m_sendFaxButton; }
    QLabel *sendFaxTipLabel() const { return m_sendFaxTipLabel; }
    ZTDragView *dragView() const { return m_dragView; }
    ZTSettingsViewController *settingsVC() const { return m_settingsVC; }
    ZTHelpViewController *helpVC() const { return m_helpVC; }
    int currentPage() const { return m_currentPage; }

    void menuButtonClicked(ZTKernelMenuButton *sender);
    void setUpUserInfo();
    void profilePicBtnClicked();
    void sendFaxButtonClicked();
    ZTWindowController *openSendFaxWindow();
    ZTWindowController *showSendFaxWindowWithType(unsigned type, const std::shared_ptr<ZTFaxModel> &fax,
                                                  const QList<std::shared_ptr<ZTContactsPhoneModel>> &phones,
                                                  const QStringList &filePaths);
    void showAddDeviceWindow();
    void upgradeToCloudAccount();
    void validateCloudUser();
    // Whether a re-validation's result means the service turned the account down
    // (not a missing or unusable reply).
    static bool isRejection(quint64 code);
    void dropFiles(const QStringList &filePaths);

protected:
    void setUpUI() override;
    void setUpObserveNotifications() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpMenuButtons();
    void setUpMenuButtonImages(const QColor &normal, const QColor &selected);
    void layoutMenuButtons();
    void layoutPage();
    void setUpColours(bool dark);
    void verifiyingCloudAccountSuccessful();

    ZTDragView *m_dragView = nullptr;
    QWidget *m_menuView = nullptr;
    QWidget *m_menuConstraintView = nullptr;
    ZTProfilePicBtn *m_profilePicBtn = nullptr;
    ZTButton *m_sendFaxButton = nullptr;
    QLabel *m_sendFaxTipLabel = nullptr;
    QWidget *m_contentView = nullptr;
    QList<ZTKernelMenuButton *> m_menuButtons;
    QList<QWidget *> m_contentViews;
    ZTSettingsViewController *m_settingsVC = nullptr;
    ZTHelpViewController *m_helpVC = nullptr;
    QPointer<QWidget> m_upgradeVC;
    AppMainWindowRequests m_requests;
    int m_currentPage = 0;
};
