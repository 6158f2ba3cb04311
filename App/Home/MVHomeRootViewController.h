#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Compose/MVDraggingView.h"
#include "Compose/MVDraggingViewDelegate.h"
#include "Shell/AppMainWindowRequests.h"

#include <memory>

class MVRadioButton;
class MVToolbarButton;
class ZTProfilePicBtn;
class ZTWindowController;
class ZTFaxModel;
class ZTContactsPhoneModel;

// The home window's content: the sidebar (profile picture, send-fax button,
// five page buttons) and the five pages beside it, shown one at a time. It
// also routes the requests other screens announce (reply, forward, send to a
// number, add a server, upgrade the account) and files dropped on the window:
// the sidebar and the pages stand in a drop target that covers the window.
class MVHomeRootViewController : public MVBaseViewController, public MVDraggingViewDelegate
{
    Q_OBJECT
public:
    enum Page : unsigned { FaxPage = 0, DevicePage = 1, ContactsPage = 2, FavoritePage = 3, SettingsPage = 4 };
    static constexpr unsigned kPageCount = 5;
    static constexpr int kSidebarWidth = 68;
    // The pages the window shows by name, and the windows it opens.
    static QStringList pageIdentifiers();
    static AppMainWindowRequests::WindowNames windowNames();

    MVHomeRootViewController();

    // Shows the page of that index; an index past the last page does nothing.
    void showPageWithType(unsigned type);
    unsigned currentPage() const { return m_currentPage; }
    KKPage *page(unsigned type) const;
    const QList<MVRadioButton *> &sidebarButtons() const { return m_sidebarButtons; }
    ZTProfilePicBtn *profilePhotoButton() const { return m_profilePhotoButton; }
    MVToolbarButton *sendFaxButton() const { return m_sendFaxButton; }
    QWidget *sidebar() const { return m_sidebar; }
    // The drop target that holds the sidebar and the pages.
    MVDraggingView *draggingView() const { return m_draggingView; }

    void updateUserInfo();
    void sendFaxButtonClick();
    void profilePhotoButtonClick();
    void showAddDeviceWindowController();
    // Opens a new compose window: type 0 new, 1 forward, 2 reply.
    ZTWindowController *showSendFaxWindowWithType(unsigned type, const std::shared_ptr<ZTFaxModel> &fax,
                                                  const QList<std::shared_ptr<ZTContactsPhoneModel>> &phones,
                                                  const QStringList &filePaths);
    // The drop decision: contacts files ("csv", "vcf" first) or fax pages.
    static bool isContactsImport(const QStringList &filePaths)
    {
        return AppMainWindowRequests::isContactsImport(filePaths);
    }
    void dropFiles(const QStringList &filePaths);

    // The drop target's questions: the picture and title of the drop, and the drop.
    ZTImage imageForDraggingView(MVDraggingView *view, const QStringList &files) override;
    QString titleForDraggingView(MVDraggingView *view, const QStringList &files) override;
    void draggingViewDropFiles(MVDraggingView *view, const QStringList &files) override;

protected:
    void initSubviews() override;
    void initConstraints() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void sidebarButtonClick(MVRadioButton *sender);
    void layoutContent();

    QWidget *m_sidebar = nullptr;
    ZTProfilePicBtn *m_profilePhotoButton = nullptr;
    MVToolbarButton *m_sendFaxButton = nullptr;
    QList<MVRadioButton *> m_sidebarButtons;
    QList<KKPage *> m_pages;
    unsigned m_currentPage = 0;
    AppMainWindowRequests m_requests;
    MVDraggingView *m_draggingView = nullptr;
};
