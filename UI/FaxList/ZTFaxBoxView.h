#pragma once

#include "Base/Empty/ZTTableEmptyView.h"
#include "Base/Table/ZTTableViewDelegate.h"
#include "Model/Fax/ZTFaxModel.h"

#include <functional>

class KKImageTitleButton;
class ZTFaxManager;
class ZTRefreshControl;

// The common base of the older fax boxes (inbox, outbox, favourites, recycle
// bin): one of the fax manager's in-memory lists in a table, the empty state
// while that list is empty, and the table kept in step with the list through
// the manager's insert, remove, reload and paging notices. Reaching the end
// of the table asks the manager for the next page. Rows, texts and the
// per-box actions are the subclasses'.
class ZTFaxBoxView : public ZTTableEmptyView
{
    Q_OBJECT
public:
    explicit ZTFaxBoxView(QWidget *parent = nullptr);

    // The manager's list this box shows (1 inbox, 2 outbox, 4 recycle bin,
    // 8 favourites) and its notices; 0 and empty names in the base.
    virtual quint64 faxListType() const { return 0; }
    virtual QString insertNotification() const { return {}; }
    virtual QString removeNotification() const { return {}; }
    virtual QString reloadNotification() const { return {}; }
    virtual bool hasFaxs() const { return false; }
    // Scrolls to the fax with that row ID (a clicked desktop notice); nothing in the base.
    virtual void scrollToFaxID(qint64 faxID) { Q_UNUSED(faxID); }

    bool firstLoaded() const { return m_firstLoaded; }
    ZTRefreshControl *loadMoreFooter() const { return m_footer; }

    // The list notices, public for the page and tests.
    void faxInsert(const ZTFaxModelPtr &fax);
    void faxRemove(const ZTFaxModelPtr &fax);
    void faxReload(const ZTFaxModelPtr &fax);
    void faxsDidRemoveAll();
    void faxWillLoadMore();
    void faxDidLoadedMore();
    void noMoreFaxs();
    // Brings the load-more control and the empty state up to date.
    void faxDidLoaded();

    // A fax's state changed: its row takes its new height.
    void faxStatusDidChange(const ZTFaxModelPtr &fax);

    // The box's faxes in the order of its rows.
    virtual QList<ZTFaxModelPtr> faxList() const { return {}; }
    // The fax of a row of the box's list (null outside it); by default the
    // row's place in faxList().
    virtual ZTFaxModelPtr faxAtIndexPath(const KKIndexPath &path) const;

protected:
    void initSubviews() override;
    void initCallbacks() override;

    static ZTFaxManager *faxManager();
    // Leaving multi-select unticks every fax of the list, not only those
    // of rows on screen: a later round must act only on what it ticks.
    void selectingDidChange(bool selecting) override;
    // The table's delegate: heights, clicks, scrolling; subclasses add headers.
    virtual void fillTableDelegate(ZTTableViewDelegate &delegate);
    virtual void didSelectRowAtIndexPath(const KKIndexPath &path) { Q_UNUSED(path); }
    void installTableDelegate();
    // A click on a row: while selecting it ticks or unticks the fax,
    // otherwise the fax opens.
    void toggleSelectionOrOpen(const KKIndexPath &path);
    // The rows have gone: to the top when the list is empty, else a reload
    // when the table shows no cells.
    void scrollToTopOrReload();
    // A multi-select toolbar button: picture above its title.
    KKImageTitleButton *makeToolbarButton(const QString &imageName, const QString &titleKey,
                                          std::function<void()> action);
    static void retitle(KKImageTitleButton *button, const QString &titleKey);
    // The wait before the delete question (the toolbar button's click ends first).
    static constexpr int kAskDelayMs = 100;

private:
    bool m_firstLoaded = false;
    ZTRefreshControl *m_footer = nullptr;
};
