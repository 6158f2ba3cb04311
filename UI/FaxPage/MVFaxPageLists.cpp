/*
 * Builds the fax page's four lists, choosing at compile time between each full list controller and
 * a plain fallback: each `__has_include` that finds a list header defines a flag, and each factory
 * picks its branch from that flag. The fallback reports the type it was given and draws inbox
 * rows. The refresh and clear helpers downcast to the full controller and act only when the cast
 * succeeds; the inbox refresh otherwise synchronises through the DAO's fax manager.
 */
#include "FaxPage/MVFaxPageLists.h"

#include "Database/ZTDAO.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Service/Manager/ZTFaxManager.h"

#include "Base/KKTemplateView.h"
#include "FaxList/MVFaxInboxCell.h"
#include "Table/KKSimpleTableView.h"

#if __has_include("FaxList/MVFaxInboxViewController.h")
#include "FaxList/MVFaxInboxViewController.h"
#define MV_HAS_INBOX_LIST 1
#endif
#if __has_include("FaxList/MVFaxOutboxViewController.h")
#include "FaxList/MVFaxOutboxViewController.h"
#define MV_HAS_OUTBOX_LIST 1
#endif
#if __has_include("FaxList/MVFaxDeletedViewController.h")
#include "FaxList/MVFaxDeletedViewController.h"
#define MV_HAS_DELETED_LIST 1
#endif
#if __has_include("FaxList/MVFaxFavoriteViewController.h")
#include "FaxList/MVFaxFavoriteViewController.h"
#define MV_HAS_FAVORITE_LIST 1
#endif

namespace {

// A list of one type on the list base, with the inbox's rows.
class MVFaxPagePlainList : public MVFaxListBaseViewController
{
public:
    // The list type is fixed at construction and handed back to the base class through
    // faxListType.
    explicit MVFaxPagePlainList(quint64 type) : m_type(type) {}
    quint64 faxListType() const override { return m_type; }
    double heightOfRow(int) override { return MVFaxInboxCell::kRowHeight; }
    QWidget *cellForRow(int row) override
    {
        // Reuses or makes an inbox cell through the identifier registered in tableViewDidLoad; a
        // null cell is returned as it is, without a fax or delegate.
        auto *cell = MVTableViewCell::cellWithTableView<MVFaxInboxCell>(tableView());
        if (cell) {
            cell->setFax(faxAtRow(row));
            cell->setDelegate(this, this);
        }
        return cell;
    }

protected:
    void tableViewDidLoad() override
    {
        // Registration happens once the table exists, before any cellForRow call can dequeue this
        // class.
        tableView()->registerClass<MVFaxInboxCell>(MVTableViewCell::identifierOf<MVFaxInboxCell>());
        tableView()->setSeparatorInset(QMarginsF(80, 0, 20, 0));
    }

private:
    quint64 m_type;
};

template <typename List>
MVFaxListBaseViewController *make(quint64 type)
{
    // Only the plain list takes the type; the full controllers are built without it, so the
    // argument is dropped for them.
    if constexpr (std::is_same_v<List, MVFaxPagePlainList>)
        return KKMake<MVFaxPagePlainList>(type);
    else
        return KKMake<List>();
}

} // namespace

namespace MVFaxPageLists {

MVFaxListBaseViewController *makeInbox()
{
#ifdef MV_HAS_INBOX_LIST
    return make<MVFaxInboxViewController>(ZTFaxManager::ListInbox);
#else
    return make<MVFaxPagePlainList>(ZTFaxManager::ListInbox);
#endif
}

MVFaxListBaseViewController *makeOutbox()
{
#ifdef MV_HAS_OUTBOX_LIST
    return make<MVFaxOutboxViewController>(ZTFaxManager::ListOutbox);
#else
    return make<MVFaxPagePlainList>(ZTFaxManager::ListOutbox);
#endif
}

MVFaxListBaseViewController *makeDeleted()
{
#ifdef MV_HAS_DELETED_LIST
    return make<MVFaxDeletedViewController>(ZTFaxManager::ListDeleted);
#else
    return make<MVFaxPagePlainList>(ZTFaxManager::ListDeleted);
#endif
}

MVFaxListBaseViewController *makeFavorite()
{
#ifdef MV_HAS_FAVORITE_LIST
    return make<MVFaxFavoriteViewController>(ZTFaxManager::ListFavorite);
#else
    return make<MVFaxPagePlainList>(ZTFaxManager::ListFavorite);
#endif
}

void refreshInbox(MVFaxListBaseViewController *inbox)
{
#ifdef MV_HAS_INBOX_LIST
    // A full inbox runs its own refresh and stops here; any other list, the plain fallback
    // included, falls through to a manager synchronisation.
    if (auto *list = dynamic_cast<MVFaxInboxViewController *>(inbox)) {
        list->refresh();
        return;
    }
#else
    Q_UNUSED(inbox);
#endif
    if (const ZTFaxManagerInterfacePtr manager = ZTDAO::DAO().faxManager())
        manager->synchronize(0);
}

void clearDeleted(MVFaxListBaseViewController *deleted)
{
#ifdef MV_HAS_DELETED_LIST
    // When the cast fails, or the full recycle-bin controller is absent, nothing happens.
    if (auto *list = dynamic_cast<MVFaxDeletedViewController *>(deleted))
        list->clearDeletedFaxes();
#else
    Q_UNUSED(deleted);
#endif
}

} // namespace MVFaxPageLists
