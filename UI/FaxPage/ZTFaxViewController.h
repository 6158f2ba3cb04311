#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Model/Fax/ZTFaxModel.h"

#include <functional>

class MVFaxPageActions;
class QToolButton;
class ZTButton;
class ZTDeletedView;
class ZTDeviceSelector;
class ZTEmptyView;
class ZTFaxBoxView;
class ZTFaxViewerViewController;
class ZTInboxView;
class ZTOutboxView;
class ZTSegmentedControl;
class ZTView;

// The fax page of the older main window: a top bar with the server filter,
// the inbox / outbox / recycle-bin switch, a refresh button (inbox) and a
// clear button (recycle bin); the three boxes, one shown; the older viewer
// sliding in over the page when a fax is opened; the no-server state. It
// carries out what the rows ask for by notification (delete, remarks,
// distribute, stop, retry, restore, transmission report, multi-select) and
// turns new and sent faxes into desktop notices.
class ZTFaxViewController : public ZTViewController
{
    Q_OBJECT
public:
    enum Visual : unsigned { Inbox = 0, Outbox = 1, Deleted = 2 };
    static constexpr int kTopBarHeight = 50;

    explicit ZTFaxViewController(QWidget *parent = nullptr);

    unsigned visual() const { return m_visual; }
    void setVisual(unsigned visual);

    // Whether the page's window is the main window (tests replace it).
    void setIsMainWindow(std::function<bool()> isMain) { m_isMainWindow = std::move(isMain); }
    bool isMainWindow() const;

    // Handlers, public for the shell and tests.
    void segmentedControlValueChanged();
    void refreshButtonClicked();
    void clearButtonClicked();
    void deviceManagerDeviceListUpdated();
    void displayInbox();
    void displayOutbox();
    void restoreFax(const ZTFaxModelPtr &fax);
    // Hands a received fax to a user of its server, chosen in a selector alert.
    void distributeFax(const ZTFaxModelPtr &fax);
    void showFaxNotification(const QVariant &object);
    void clickedFaxNotification(const QVariantMap &userInfo);

    ZTView *topBarView() const { return m_topBarView; }
    ZTDeviceSelector *deviceSelector() const { return m_deviceSelector; }
    ZTEmptyView *noDeviceView() const { return m_noDeviceView; }
    ZTView *faxBoxBGView() const { return m_faxBoxBGView; }
    ZTSegmentedControl *faxViewSelector() const { return m_faxViewSelector; }
    QToolButton *refreshButton() const { return m_refreshButton; }
    ZTButton *clearButton() const { return m_clearButton; }
    ZTInboxView *inboxView() const { return m_inboxView; }
    ZTOutboxView *outboxView() const { return m_outboxView; }
    ZTDeletedView *deletedView() const { return m_deletedView; }
    ZTFaxBoxView *boxAt(unsigned visual) const;
    ZTFaxViewerViewController *faxViewer() const { return m_faxViewer; }
    MVFaxPageActions *actions() const { return m_actions; }

protected:
    void setUpUI() override;
    void setUpObserveNotifications() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutPage();
    void applyColors(bool light);
    void setUpSegmentImages(bool light);

    unsigned m_visual = Inbox;
    std::function<bool()> m_isMainWindow;
    ZTView *m_topBarView = nullptr;
    ZTDeviceSelector *m_deviceSelector = nullptr;
    ZTEmptyView *m_noDeviceView = nullptr;
    ZTView *m_faxBoxBGView = nullptr;
    ZTSegmentedControl *m_faxViewSelector = nullptr;
    QToolButton *m_refreshButton = nullptr;
    ZTButton *m_clearButton = nullptr;
    ZTInboxView *m_inboxView = nullptr;
    ZTOutboxView *m_outboxView = nullptr;
    ZTDeletedView *m_deletedView = nullptr;
    ZTFaxViewerViewController *m_faxViewer = nullptr;
    MVFaxPageActions *m_actions = nullptr;
};
