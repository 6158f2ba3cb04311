#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class ZTContactsPhoneModel;
class ZTFaxModel;
class ZTProfilePicBtn;
class ZTUserModel;
class ZTWindowController;

// What the root pages of both main windows answer alike: the signed-in
// user's picture; new compose windows (the send button asks first when there
// is no server; replies, forwards, a number sent to from the contacts and
// dropped documents); dropped address books, which go to the contacts page;
// the profile and add-server windows, opened once and brought back after.
// The windows open by the names of the page's generation (a fallback name
// where that generation has none plugged in) as the main window's sub-windows.
class AppMainWindowRequests
{
public:
    struct WindowNames
    {
        QString compose;
        QString profile;
        QString addDevice;
        // Tried when the page's own name answers nothing; may be empty.
        QString fallbackCompose;
        QString fallbackProfile;
        QString fallbackAddDevice;

        // Every name given, fallbacks included.
        QStringList identifiers() const;
    };

    AppMainWindowRequests(QWidget *page, WindowNames names);

    // Observes, for as long as the page lives, the requests for a compose
    // window (the number's under `sendToPhoneNotification`) and for the
    // add-server window; `userChanged` runs when the user list changes.
    void observe(const QString &sendToPhoneNotification, std::function<void()> userChanged);

    // Shows the signed-in user's picture on the button; the user shown, or null.
    static std::shared_ptr<ZTUserModel> showUser(ZTProfilePicBtn *button);

    // Opens a new compose window: type 0 new, 1 forward, 2 reply.
    ZTWindowController *openCompose(unsigned type, const std::shared_ptr<ZTFaxModel> &fax,
                                    const QList<std::shared_ptr<ZTContactsPhoneModel>> &phones,
                                    const QStringList &filePaths);
    // The send button: a new compose window, after a question when there is no server.
    void askToCompose();
    void showProfileWindow();
    void showAddDeviceWindow();

    // The drop decision: contacts files ("csv", "vcf" first) or fax pages.
    static bool isContactsImport(const QStringList &filePaths);
    // The drop's title while files are dragged over the window.
    static QString dropTitle(const QStringList &filePaths);
    // Address books are imported on the contacts page `showContactsPage`
    // brings forward; other files become the pages of a new compose window.
    void dropFiles(const QStringList &filePaths, const std::function<QWidget *()> &showContactsPage);

private:
    ZTWindowController *openWindow(const QString &name, const QString &fallback, bool show);

    QWidget *m_page;
    WindowNames m_names;
    QPointer<ZTWindowController> m_profileWindow;
    QPointer<ZTWindowController> m_addDeviceWindow;
};
