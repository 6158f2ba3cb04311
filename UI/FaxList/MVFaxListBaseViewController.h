#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "FaxList/MVFaxListBaseTableViewCellDelegate.h"
#include "FaxList/MVFaxListBaseViewControllerDelegate.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "List/KKRowListView.h"
class KKSimpleTableView;
class MVFaxFooterView;
class MVFaxMultipleSelectingToolbar;
#include <QMenu>

// The base of the four newer fax lists (inbox, outbox, recycle bin,
// favourites). A list never reads the database: it asks the fax manager for
// its first page and then follows only the manager's notifications for its
// own list type, each of which inserts, removes or redraws one row (the
// manager's list is the row order; its fax objects are shared, so rows
// compare them by identity). It pages 20 more when the user reaches the
// bottom, and keeps paging while a short page leaves the view unfilled.
// It watches its scroll view for the top, the bottom and the end of
// scrolling, holds the footer row and the multi-select toolbar, and tells
// the page that holds it about selections.
class MVFaxListBaseViewController : public MVBaseViewController, public MVFaxListBaseTableViewCellDelegate
{
    Q_OBJECT
public:
    // Seconds since 1970 (the scroll-end watch reads it; tests drive it).
    using Clock = std::function<double()>;
    static constexpr double kScrollEndInterval = 0.3;
    static constexpr double kDefaultRowHeight = 160;

    explicit MVFaxListBaseViewController(QWidget *parent = nullptr);
    ~MVFaxListBaseViewController() override;

    // --- what the subclasses answer -----------------------------------------
    virtual quint64 faxListType() const { return 0; }
    virtual bool useTableView() const { return true; }

    // --- parts -------------------------------------------------------------
    KKSimpleTableView *tableView();
    MVFaxFooterView *footerView();
    MVFaxMultipleSelectingToolbar *selectingToolbar();
    void setDelegate(QObject *context, MVFaxListBaseViewControllerDelegate *delegate);
    MVFaxListBaseViewControllerDelegate *delegate() const;
    QMenu *openedCellMenu() const { return m_openedCellMenu; }

    // --- rows ----------------------------------------------------------------
    // The fax manager's list of this type (outbox: sending, then finished);
    // empty without a manager.
    QList<ZTFaxModelPtr> faxList() const;
    // The fax of a row, null past the end.
    ZTFaxModelPtr faxAtRow(int row) const;
    virtual int numberOfRows();
    virtual QWidget *cellForRow(int row);
    virtual double heightOfRow(int row);

    virtual void insertFax(const ZTFaxModelPtr &fax);
    virtual void removeFax(const ZTFaxModelPtr &fax);
    virtual void reloadFax(const ZTFaxModelPtr &fax);
    virtual void faxsDidRemoveAll();
    virtual void faxsWillLoadMore() {}
    virtual void faxsDidLoadedMore();
    virtual void noMoreFaxs();
    virtual void faxsDidLiveUpdate();

    // The next page, unless one is being read or the list has everything.
    void loadMoreFaxs();
    // Pages on while the rows do not fill the view and more may come.
    void fillViewIfNeeded();
    // The same, once the current events are through.
    void scheduleFill();

    // --- scrolling -------------------------------------------------------------
    void initCallbacksWithScrollView(KKRowListView *scrollView);
    KKRowListView *listenScrollView() const { return m_listenScrollView; }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    bool topping() const { return m_topping; }
    bool bottoming() const { return m_bottoming; }
    double lastScrollTimestamp() const { return m_lastScrollTimestamp; }
    bool isTimerActive() const { return m_timer.isActive(); }
    // One live-scroll step; one tick of the scroll-end watch.
    void scrollViewDidLiveScroll();
    void timeout();
    void closeTimer();

    virtual void scrollViewDidScrollToTop(KKRowListView *scrollView);
    // The base pages on at the bottom.
    virtual void scrollViewDidScrollToBottom(KKRowListView *scrollView);
    virtual void scrollViewMaybeEndScroll(KKRowListView *scrollView) { Q_UNUSED(scrollView); }
    virtual void scrollToFaxID(qint64 DBID) { Q_UNUSED(DBID); }

    // --- selection ---------------------------------------------------------------
    void didSelectFax(const ZTFaxModelPtr &fax);
    void didDeselectFax(const ZTFaxModelPtr &fax);
    virtual void deselectFaxs();
    virtual bool isMultipleSelecting();
    virtual void setMultipleSelecting(bool selecting);
    virtual void multipleSelectingToolbarDoneButtonClick() { setMultipleSelecting(false); }
    void showMultipleSelectingToolbar();
    void hideMultipleSelectingToolbar();
    // The faxes of the selected rows, top to bottom.
    virtual QList<ZTFaxModelPtr> selectedFaxs();

    // --- the rows' questions -----------------------------------------------------
    bool isMultipleSelectingFaxCell(MVFaxListBaseTableViewCell *cell) override;
    void faxCellShouldMultipleSelection(MVFaxListBaseTableViewCell *cell, const ZTFaxModelPtr &fax) override;
    void faxCellMenuWillOpen(MVFaxListBaseTableViewCell *cell, QMenu *menu, const ZTFaxModelPtr &fax) override;
    void faxCellMenuDidClose(MVFaxListBaseTableViewCell *cell, QMenu *menu, const ZTFaxModelPtr &fax) override;

protected:
    void initSubviews() override;
    void initConstraints() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // After the table is made.
    virtual void tableViewDidLoad() {}
    // Where a fax is in this list; none when absent.
    int rowOfFax(const ZTFaxModelPtr &fax) const;
    void tableDidSelectRow(int row);
    void tableDidDeselectRow(int row);

private:
    void observeListNotifications();
    void layoutViews();
    double now() const;

    KKSimpleTableView *m_tableView = nullptr;
    MVFaxFooterView *m_footerView = nullptr;
    MVFaxMultipleSelectingToolbar *m_selectingToolbar = nullptr;
    QPointer<QObject> m_delegateContext;
    bool m_delegateGuarded = false;
    MVFaxListBaseViewControllerDelegate *m_delegate = nullptr;
    QPointer<QMenu> m_openedCellMenu;

    QPointer<KKRowListView> m_listenScrollView;
    QTimer m_timer;
    Clock m_clock;
    bool m_topping = false;
    bool m_bottoming = false;
    double m_lastScrollTimestamp = 0;
    bool m_fillScheduled = false;
};
