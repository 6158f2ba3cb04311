#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Network/Session/ZTDeviceSession.h"

#include <QPointer>
#include <functional>

class QLabel;
class KKProgressHUD;
class ZTAlertView;

// The base of every server settings page. The host makes the page, hands it
// its server (setDevice, each time it shows it) and places it; most pages
// read their data again on every hand-over. The base keeps the server, a
// wait indicator over the page (one HUD however many waits are running), a
// once-a-second tick hook for hosts that tick, and the page background.
//
// Safety: a page that changes settings refuses, showing and sending nothing,
// when the account on the server is not an administrator; replies that come
// back after the page was given another server are dropped (replyGuard).
class ZTDeviceBaseViewController : public ZTViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceBaseViewController(QWidget *parent = nullptr);

    ZTDeviceModelPtr device() const { return m_device; }
    // Stores the server; a different server drops the replies still due for
    // the former one and ends their waits. Subclasses call this first.
    virtual void setDevice(const ZTDeviceModelPtr &device);

    // The host's once-a-second tick; nothing by default.
    virtual void timeout() {}

    // The wait HUD: each start adds a wait, each stop ends one; the HUD stays
    // while any wait runs.
    void startWait() { startWaitWithCancel({}); }
    void startWaitWithCancel(std::function<void()> cancel);
    void stopWait();
    // Ends every wait at once and shows the success mark for 1.5 seconds.
    void stopWaitWithSucces();
    int waitCount() const { return m_waitCount; }
    // The HUDs now over the page (the wait and the success mark).
    QList<KKProgressHUD *> waitHUDs() const;

    // Pages that show or change the server's configuration need the
    // administrator bit; the information page does not.
    virtual bool requiresAdministrator() const { return true; }
    // A server is set and the account may use this page.
    bool isPermitted() const;

    // Work the user started is under way (a write, an upload, a download, a
    // deletion), or an error sheet still waits for its answer (whose Retry
    // starts the work again): the host neither hands the page its server
    // again nor drops it until workFinished.
    virtual bool isWorking() const { return !m_applyOverlay.isNull() || m_openErrorSheets > 0; }
    // One sentence naming the work running now and its server, which Quit
    // or sign-out would stop; empty while none runs (an error sheet waiting
    // for its answer is no work).
    virtual QString workUnderWay() const;
    // The server as the user knows it: its name, or its ID when it has none.
    QString serverName() const;

signals:
    // The work isWorking spoke of has ended and its outcome was shown; sent
    // again once an error sheet is answered without new work begun. A host
    // asks isWorking, which may still hold.
    void workFinished();

public:
    QLabel *refusalLabel() const { return m_refusalLabel; }

protected:
    void initSubviews() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void setUpLocalizableStrings() override;
    void resizeEvent(QResizeEvent *event) override;

    // The page's own controls; hidden while the page refuses.
    virtual QWidget *formView() const { return nullptr; }
    // Shows the refusal instead of the form when the account may not use
    // the page; answers whether the page may go on.
    bool checkPermission();

    // A reply callback runs its body only while the page lives and still
    // works on the server it asked.
    std::function<bool()> replyGuard() const;
    // The error sheet with the session's message, Cancel and Retry; the page
    // counts as working until it is answered.
    void showError(const QString &message, std::function<void()> retry, std::function<void()> cancel = {});
    // The text of `key` with the server's name in its placeholder, followed
    // by the session's message when there is one: an outcome shown while
    // another server may be on screen says whose it is.
    QString outcomeText(const QString &key, const QString &message = QString()) const;
    // Whether an error sheet of the page waits for its answer.
    bool hasOpenErrorSheet() const { return m_openErrorSheets > 0; }
    // The failure callback of a read begun with startWait: while the page still
    // works on the server it asked, ends that wait and shows the error sheet,
    // whose Retry runs retry while the page lives and whose Cancel runs cancel.
    ZTDeviceSession::FailureBlock readFailure(std::function<void()> retry, std::function<void()> cancel = {});

    // One write to the server under the apply overlay: `send` is given the
    // session's callbacks; success ends the overlay with its mark, failure
    // removes it and offers `retry` on the error sheet. Replies for a server
    // the page no longer shows are dropped.
    void applyUnderOverlay(const std::function<void(ZTDeviceSession::SuccessBlock, ZTDeviceSession::FailureBlock)> &send,
                           std::function<void()> retry);
    // Removes a running apply overlay (the page was given another server).
    void dismissApplyOverlay();

private:
    void applyBackground(quint64 hex);

    ZTDeviceModelPtr m_device;
    quint64 m_generation = 0;
    int m_waitCount = 0;
    int m_openErrorSheets = 0;
    QPointer<KKProgressHUD> m_waitHUD;
    QPointer<ZTAlertView> m_applyOverlay;
    QLabel *m_refusalLabel = nullptr;
};
