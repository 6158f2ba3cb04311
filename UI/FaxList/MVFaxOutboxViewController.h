#pragma once

#include "FaxList/MVFaxListBaseViewController.h"
#include "Service/Manager/ZTFaxManager.h"
#include "List/KKIndexPath.h"

#include <QPointer>

class KKSimpleOutlineView;
class MVFaxOutboxHeaderView;

// The sent-faxes list (list type 2) on a two-section outline: the faxes
// still on their way ("sending") and the finished ones, each newest first.
// A fax whose send ends leaves the first section for the second (a remove
// and an insert from the fax manager) and is announced to the fax page once.
// Pages at the bottom like the other lists. Selected faxes go to the recycle
// bin (a fax being sent is skipped, and the user is told) or become
// favourites.
class MVFaxOutboxViewController : public MVFaxListBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 40;

    explicit MVFaxOutboxViewController(QWidget *parent = nullptr);
    ~MVFaxOutboxViewController() override;
    quint64 faxListType() const override { return ZTFaxManager::ListOutbox; }
    bool useTableView() const override { return false; }

    KKSimpleOutlineView *outlineView();
    // The header of a section (made once per section and kept by the outline).
    MVFaxOutboxHeaderView *headerViewForSection(int section);
    QList<ZTFaxModelPtr> faxSendingList() const;
    QList<ZTFaxModelPtr> faxFinishedList() const;

    std::optional<KKIndexPath> indexPathWithFax(const ZTFaxModelPtr &fax) const;
    ZTFaxModelPtr faxWithIndexPath(const KKIndexPath &path) const;
    double heightOfRowAtIndexPath(const KKIndexPath &path) const;

    void insertFax(const ZTFaxModelPtr &fax) override;
    void removeFax(const ZTFaxModelPtr &fax) override;
    void reloadFax(const ZTFaxModelPtr &fax) override;
    void faxsDidRemoveAll() override;
    void faxsDidLiveUpdate() override;
    void scrollToFaxID(qint64 DBID) override;

    void faxStatusDidChange(const ZTFaxModelPtr &fax);
    void faxSendResultChanged(const ZTFaxModelPtr &fax);

    void deselectFaxs() override;
    bool isMultipleSelecting() override;
    void setMultipleSelecting(bool selecting) override;
    QList<ZTFaxModelPtr> selectedFaxs() override;
    void faxCellShouldMultipleSelection(MVFaxListBaseTableViewCell *cell, const ZTFaxModelPtr &fax) override;
    void faxCellMenuWillOpen(MVFaxListBaseTableViewCell *cell, QMenu *menu, const ZTFaxModelPtr &fax) override;
    void faxCellMenuDidClose(MVFaxListBaseTableViewCell *cell, QMenu *menu, const ZTFaxModelPtr &fax) override;

    void askDeleteFaxs();
    // Returns how many selected faxes were skipped because they are being sent.
    int deleteSelectedFaxs();
    void favoriteFaxs();

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadOutline();
    QList<ZTFaxModelPtr> sectionList(int section) const;
    void didSelect(const KKIndexPath &path);
    void didDeselect(const KKIndexPath &path);

    KKSimpleOutlineView *m_outlineView = nullptr;
    QPointer<QMenu> m_openedMenu;
};
