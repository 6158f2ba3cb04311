/*
 * Holds what the fax boxes share: initSubviews adds the load-more footer and installs the table
 * delegate, and initCallbacks subscribes to the subclass's per-fax notices and to the list-wide
 * paging notices. Each per-fax notice goes to the manager first, which changes its list and
 * returns the row it touched; only then is that one table row inserted, deleted or reloaded.
 * faxDidLoaded is the common end step: it re-enables or stops the footer and sets the empty state
 * from hasFaxs. The list type and notice names are read in initCallbacks, so the subclass's
 * overrides must answer by then.
 */
#include "FaxList/ZTFaxBoxView.h"

#include "Base/Scroll/ZTRefreshControl.h"
#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Table/ZTTableView.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/ZTViewFaxModel.h"
#include "Button/KKImageTitleButton.h"

#include "Expand/Language/ZTLocalizedString.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QPointer>

ZTFaxBoxView::ZTFaxBoxView(QWidget *parent) : ZTTableEmptyView(parent) {}

ZTFaxManager *ZTFaxBoxView::faxManager()
{
    return ZTFaxManager::manager();
}

void ZTFaxBoxView::initSubviews()
{
    ZTTableEmptyView::initSubviews();
    // The footer's callback goes through a QPointer, so a late call after the view is gone does
    // nothing.
    const QPointer<ZTFaxBoxView> self(this);
    m_footer = ZTRefreshControl::refreshControlWithBlock([self] {
        if (!self)
            return;
        if (ZTFaxManager *manager = faxManager())
            manager->loadMoreFaxToList(self->faxListType());
    });
    tableView()->setRefreshFooter(m_footer);
    installTableDelegate();
}

void ZTFaxBoxView::installTableDelegate()
{
    ZTTableViewDelegate delegate;
    // fillTableDelegate is virtual, so a subclass's extra entries go into the delegate before it
    // is handed to the table.
    fillTableDelegate(delegate);
    tableView()->setDelegate(this, std::move(delegate));
}

void ZTFaxBoxView::fillTableDelegate(ZTTableViewDelegate &delegate)
{
    delegate.heightForRowAtIndexPath = [this](ZTTableView *table, const KKIndexPath &path) {
        return tableViewHeightForRowAtIndexPath(table, path);
    };
    delegate.didSelectRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) {
        didSelectRowAtIndexPath(path);
    };
}

void ZTFaxBoxView::initCallbacks()
{
    ZTTableEmptyView::initCallbacks();
    // One extractor, shared by the three per-fax observers, turns the notice's object into a fax
    // pointer.
    const auto fax = [](const ZTNotification &n) { return n.object.value<ZTFaxModelPtr>(); };
    // An empty name means the box takes no such notice, and no observer is registered; the base's
    // names are all empty.
    if (const QString name = insertNotification(); !name.isEmpty())
        ZTObject::observeNotification(this, name, [this, fax](const ZTNotification &n) { faxInsert(fax(n)); });
    if (const QString name = removeNotification(); !name.isEmpty())
        ZTObject::observeNotification(this, name, [this, fax](const ZTNotification &n) { faxRemove(fax(n)); });
    if (const QString name = reloadNotification(); !name.isEmpty())
        ZTObject::observeNotification(this, name, [this, fax](const ZTNotification &n) { faxReload(fax(n)); });
    // The list-wide notices carry a list type: another list's are not ours.
    const auto on = [this](const QString &name, void (ZTFaxBoxView::*handler)()) {
        // The handler is called through a member pointer, so one wrapper serves all four list-wide
        // notices.
        ZTObject::observeNotification(this, name, [this, handler](const ZTNotification &n) {
            if (ZTFaxManager::listTypeObject(n.object, faxListType()))
                (this->*handler)();
        });
    };
    on(kZTFaxsDidRemoveAllNotification, &ZTFaxBoxView::faxsDidRemoveAll);
    on(kZTFaxsWillLoadMoreNotification, &ZTFaxBoxView::faxWillLoadMore);
    on(kZTFaxsDidLoadMoreNotification, &ZTFaxBoxView::faxDidLoadedMore);
    on(kZTFaxsDidNoMoreNotification, &ZTFaxBoxView::noMoreFaxs);
}

ZTFaxModelPtr ZTFaxBoxView::faxAtIndexPath(const KKIndexPath &path) const
{
    const QList<ZTFaxModelPtr> list = faxList();
    // A negative or too-large row gives null instead of reaching at(); the list is fetched afresh
    // on each call.
    return path.row >= 0 && path.row < list.size() ? list.at(path.row) : nullptr;
}

void ZTFaxBoxView::faxInsert(const ZTFaxModelPtr &fax)
{
    ZTFaxManager *manager = faxManager();
    if (!manager || !fax)
        return;
    // The manager's list changes first, so the table's row count already matches when the row is
    // inserted.
    const std::optional<ZTIndexPath> path = manager->insertFax(fax, faxListType());
    if (!path)
        return; // not this list's (another server, or listed already)
    tableView()->insertRowAtIndexPath(KKIndexPathForRow(int(path->row), int(path->section)));
    faxDidLoaded();
}

void ZTFaxBoxView::faxRemove(const ZTFaxModelPtr &fax)
{
    ZTFaxManager *manager = faxManager();
    if (!manager || !fax)
        return;
    // Same order as faxInsert: the list shrinks before the row is deleted.
    const std::optional<ZTIndexPath> path = manager->removeFax(fax, faxListType());
    if (!path)
        return;
    tableView()->deleteRowAtIndexPath(KKIndexPathForRow(int(path->row), int(path->section)));
    faxDidLoaded();
}

void ZTFaxBoxView::faxReload(const ZTFaxModelPtr &fax)
{
    ZTFaxManager *manager = faxManager();
    if (!manager || !fax)
        return;
    // Only a fax found in this box's list has its row reloaded.
    if (const std::optional<ZTIndexPath> path = manager->indexWithFax(fax, faxListType()))
        tableView()->reloadRowAtIndexPath(KKIndexPathForRow(int(path->row), int(path->section)));
}

void ZTFaxBoxView::faxsDidRemoveAll()
{
    // The box counts as not loaded again until the next page arrives through faxDidLoadedMore.
    m_firstLoaded = false;
    tableView()->reloadData();
    faxDidLoaded();
}

void ZTFaxBoxView::faxWillLoadMore()
{
    // The footer's spinner shows while the page loads.
    setHasContent(true);
}

void ZTFaxBoxView::faxDidLoadedMore()
{
    m_firstLoaded = true;
    faxDidLoaded();
}

void ZTFaxBoxView::noMoreFaxs()
{
    // A disabled footer stops asking for pages until faxDidLoaded enables it again.
    m_footer->setDisable(true);
}

void ZTFaxBoxView::faxDidLoaded()
{
    // A footer that ran out of pages loads again after any change of the list.
    if (m_footer->isDisable())
        m_footer->setDisable(false);
    else
        m_footer->endRefreshing();
    setHasContent(hasFaxs());
}

void ZTFaxBoxView::scrollToTopOrReload()
{
    // An empty list only scrolls to the top, with no reload.
    if (!hasFaxs()) {
        tableView()->scrollToTop();
        return;
    }
    if (tableView()->visibleCells().isEmpty())
        tableView()->reloadData();
}

KKImageTitleButton *ZTFaxBoxView::makeToolbarButton(const QString &imageName, const QString &titleKey,
                                                    std::function<void()> action)
{
    // The picture is the resource ":/images/<imageName>.svg", and its title comes from the key;
    // the key is also kept on the button.
    auto *button = KKImageTitleButton::buttonWithImage(QIcon(QStringLiteral(":/images/%1.svg").arg(imageName)),
                                                       ZTLocalizedString(titleKey));
    button->setImagePosition(KKImagePosition::ImageAbove);
    button->setIconSize(QSize(24, 24));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("titleKey", titleKey);
    // The action is moved into the slot, and with this as context the connection ends when the
    // view is destroyed.
    connect(button, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    return button;
}

void ZTFaxBoxView::retitle(KKImageTitleButton *button, const QString &titleKey)
{
    if (!button)
        return;
    button->setText(ZTLocalizedString(titleKey));
    button->setProperty("titleKey", titleKey);
    // The new text may be wider or narrower, so the button resizes to fit it.
    button->adjustSize();
}

void ZTFaxBoxView::faxStatusDidChange(const ZTFaxModelPtr &fax)
{
    ZTFaxManager *manager = faxManager();
    if (!manager || !fax)
        return;
    if (const std::optional<ZTIndexPath> path = manager->indexWithFax(fax, faxListType()))
        tableView()->noteHeightOfRowsWithIndexPathChanged(KKIndexPathForRow(path->row, path->section));
}

void ZTFaxBoxView::toggleSelectionOrOpen(const KKIndexPath &path)
{
    const ZTFaxModelPtr fax = faxAtIndexPath(path);
    if (!fax)
        return;
    if (isSelecting()) {
        // The model's tick is flipped first, then copied onto the row's cell when that cell can be
        // found.
        fax->setSelected(!fax->selected());
        if (auto *cell = qobject_cast<ZTTableViewCell *>(tableView()->cellForRowAtIndexPath(path)))
            cell->setSelected(fax->selected());
        return;
    }
    ZTViewFaxModel::viewFax(fax, faxListType(), 0);
}

void ZTFaxBoxView::selectingDidChange(bool selecting)
{
    // Entering multi-select leaves the ticks as they are; only leaving it clears them.
    if (selecting)
        return;
    for (const ZTFaxModelPtr &fax : faxList())
        if (fax)
            fax->setSelected(false);
}
