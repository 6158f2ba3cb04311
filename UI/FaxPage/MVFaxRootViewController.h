#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "FaxList/MVFaxListBaseViewControllerDelegate.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QList>
#include <functional>

class MVFaxDeviceToggleContol;
class MVFaxDeviceToggleViewController;
class MVFaxListBaseViewController;
class MVFaxPageActions;
class MVFaxProgressIndicator;
class MVFaxSynchronizeViewController;
class MVSplitFaxViewerController;
class MVThemeButton;
class QMouseEvent;
class MVButton;
class QAbstractButton;
class ZTImageView;
class ZTSegmentedControl;

// The fax page of the home window: one of the inbox, the outbox and the
// recycle bin under one toolbar (the server filter on the left, segments in
// the middle; the synchronisation button for the inbox, the clear button for
// the recycle bin on the right),
// the split viewer sliding in over it when a fax is chosen, and an empty
// state with an add-server button while no server is added. It also turns
// finished sends and new faxes into desktop notices and shows the fax of a
// clicked notice in its list. The per-fax actions are MVFaxPageActions'.
class MVFaxRootViewController : public MVBaseViewController, public MVFaxListBaseViewControllerDelegate
{
    Q_OBJECT
public:
    enum DisplayType : unsigned { Inbox = 0, Outbox = 1, Deleted = 2 };
    static constexpr int kToolbarHeight = 60;
    static constexpr int kSegmentsWidth = 230;

    explicit MVFaxRootViewController(QWidget *parent = nullptr);

    unsigned displayType() const { return m_displayType; }
    void setDisplayType(unsigned type);

    // Whether the page's window is the main window (tests replace it).
    void setIsMainWindow(std::function<bool()> isMain) { m_isMainWindow = std::move(isMain); }
    bool isMainWindow() const;

    QWidget *emptyDevicesContainerView() const { return m_emptyContainer; }
    QWidget *faxContainerView() const { return m_faxContainer; }
    QAbstractButton *addDeviceButton() const;
    ZTSegmentedControl *segmentedControl() const { return m_segmentedControl; }
    MVFaxDeviceToggleContol *deviceToggleControl() const { return m_deviceToggleControl; }
    MVFaxDeviceToggleViewController *deviceToggleViewController() const { return m_deviceToggleViewController; }
    MVFaxProgressIndicator *progressIndicator() const { return m_progressIndicator; }
    QAbstractButton *clearDeletedFaxButton() const;
    MVFaxListBaseViewController *listAt(unsigned type) const { return m_lists.value(int(type)); }
    MVFaxListBaseViewController *displayedFaxViewController() const { return m_displayedList; }
    MVSplitFaxViewerController *faxViewerController() const { return m_viewer; }
    MVFaxPageActions *actions() const { return m_actions; }
    MVFaxSynchronizeViewController *faxSynchronizeViewController() const { return m_syncPopover; }

    // Handlers, public for the shell and tests.
    void deviceListDidUpdate();
    void segmentedControlClick();
    // The server filter: opens its drop-down, or the add-server window when no server is added.
    void faxDeviceToggleContolClick();
    void progressIndicatorClick();
    void showFaxNotification(const QVariant &object);
    void clickedFaxNotification(const QVariantMap &userInfo);
    void displayOutboxNotification(const QVariant &object);
    // Whether a mouse-down beside the viewer closes it: not when it is on the shown list.
    bool shouldHideViewerForMouseDown(QMouseEvent *event) const;

    // --- list delegate -----------------------------------------------------------
    void faxListBaseViewControllerShowMultipleSelectingToolbar(MVFaxListBaseViewController *list) override;
    void faxListBaseViewControllerHideMultipleSelectingToolbar(MVFaxListBaseViewController *list) override;
    void faxListBaseViewControllerDidSelectFax(MVFaxListBaseViewController *list, const ZTFaxModelPtr &fax) override;
    void faxListBaseViewControllerDidDeselectFax(MVFaxListBaseViewController *list, const ZTFaxModelPtr &fax) override;

protected:
    void initSubviews() override;
    void initConstraints() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();
    void updateSegmentedControl();
    void updateRightButtons();
    void viewerDidShow();
    void viewerWillHide();

    unsigned m_displayType = Inbox;
    bool m_viewerShown = false;
    // While the viewer is shown (from its first frame to its last), the lists
    // take only the viewer's left pane, so their rows end there whole.
    bool m_listsBesideViewer = false;
    std::function<bool()> m_isMainWindow;

    QWidget *m_emptyContainer = nullptr;
    ZTImageView *m_emptyImageView = nullptr;
    MVThemeButton *m_addDeviceButton = nullptr;
    QWidget *m_faxContainer = nullptr;
    ZTSegmentedControl *m_segmentedControl = nullptr;
    MVFaxDeviceToggleContol *m_deviceToggleControl = nullptr;
    MVFaxDeviceToggleViewController *m_deviceToggleViewController = nullptr;
    MVFaxProgressIndicator *m_progressIndicator = nullptr;
    MVButton *m_clearButton = nullptr;
    QList<MVFaxListBaseViewController *> m_lists;
    MVFaxListBaseViewController *m_displayedList = nullptr;
    MVSplitFaxViewerController *m_viewer = nullptr;
    MVFaxSynchronizeViewController *m_syncPopover = nullptr;
    MVFaxPageActions *m_actions = nullptr;
};
