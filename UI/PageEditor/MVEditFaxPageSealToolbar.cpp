/*
 * Shows the stored seals as 90 by 90 thumbnails in a collection view, followed by one add tile;
 * the view pulls its count and its tiles from callbacks. A click goes through selectItem and
 * reaches the delegate either as a chosen seal or as the add request. Files dropped on the add
 * tile go through dropFiles. m_sealList is refilled from ZTSealModel::seals() in reloadData, which
 * runs once at setup and again, queued, after each seal-list notification. Deleting a seal only
 * asks the model to remove it.
 */
#include "PageEditor/MVEditFaxPageSealToolbar.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "PageEditor/MVEditFaxPageSealAddItem.h"
#include "PageEditor/ZTEditorCollectionView.h"
#include "PageEditor/ZTThumbnailItem.h"

#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

MVEditFaxPageSealToolbar::MVEditFaxPageSealToolbar(MVEditFaxPageSealToolbarDelegate *delegate, QWidget *parent)
    : MVBaseView(parent), m_delegate(delegate)
{
}

void MVEditFaxPageSealToolbar::initSubviews()
{
    m_collectionView = new ZTEditorCollectionView(this);
    m_collectionView->setItemSize(QSize(90, 90));
    m_collectionView->setSpacing(5);
    // One more than the seal count: the extra index, equal to m_sealList.size(), is the add tile.
    // With no seals the view shows only the add tile.
    m_collectionView->numberOfItems = [this] { return int(m_sealList.size()) + 1; };
    m_collectionView->itemForIndex = [this](int index) -> ZTEditorCollectionItem * {
        if (index >= m_sealList.size()) {
            auto *add = new MVEditFaxPageSealAddItem;
            add->dropFiles = [this](const QList<QUrl> &files) { dropFiles(files); };
            return add;
        }
        auto *item = new ZTThumbnailItem;
        item->setImage(m_sealList.at(index)->image().image());
        item->setMoreHandler([this](ZTThumbnailItem *sender, QWidget *button) {
            // The tile's index is looked up when its more button is pressed, not captured when the
            // tile was made, so it matches the list at that moment.
            QMenu *menu = moreMenuForItem(m_collectionView->indexOf(sender));
            if (menu)
                menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        });
        return item;
    };
    // Every index may be selected; for the add tile, selectItem turns the selection into the add
    // request.
    m_collectionView->shouldSelectItem = [this](int index) {
        selectItem(index);
        return true;
    };
}

void MVEditFaxPageSealToolbar::initConstraints()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 15, 0, 0);
    layout->addWidget(m_collectionView);
}

void MVEditFaxPageSealToolbar::initCallbacks()
{
    ZTObject::observeNotification(this, kZTSealListDidChangeNotification, [this](const ZTNotification &) {
        // Later: the change may come from inside a tile's own menu.
        QMetaObject::invokeMethod(this, [this] { reloadData(); }, Qt::QueuedConnection);
    });
    reloadData();
}

void MVEditFaxPageSealToolbar::reloadData()
{
    m_sealList = ZTSealModel::seals();
    // The selection is kept by index. After a seal before it is removed, the same index points at
    // the next seal, or at the add tile if the removed seal was last.
    const int selected = m_collectionView->selectedIndex();
    m_collectionView->reloadData();
    m_collectionView->selectItem(selected);
    // Naming comes after the reload because it labels the tiles the reload made.
    nameItems();
}

void MVEditFaxPageSealToolbar::updateLocalizableStrings()
{
    MVBaseView::updateLocalizableStrings();
    nameItems();
}

void MVEditFaxPageSealToolbar::nameItems()
{
    // Seal tiles get their number counted from 1, so index 0 is seal 1. The one tile past the
    // seals is named as the add tile.
    for (int i = 0; i < m_collectionView->count(); ++i) {
        if (ZTEditorCollectionItem *item = m_collectionView->itemAt(i))
            item->setAccessibleName(i < m_sealList.size()
                                        ? ZTLocalizedString(QStringLiteral("text_seal_number")).arg(i + 1)
                                        : ZTLocalizedString(QStringLiteral("action_add_seal")));
    }
}

void MVEditFaxPageSealToolbar::selectItem(int index)
{
    // A negative index or a missing delegate is ignored. Any index at or past the seal count
    // counts as the add tile.
    if (!m_delegate || index < 0)
        return;
    if (index >= m_sealList.size())
        m_delegate->editFaxPageSealToolbarClickAddItem(this);
    else
        m_delegate->editFaxPageSealToolbarSelectedSeal(this, m_sealList.at(index));
}

void MVEditFaxPageSealToolbar::dropFiles(const QList<QUrl> &files)
{
    if (m_delegate && !files.isEmpty())
        m_delegate->editFaxPageSealToolbarDropFiles(this, files);
}

QMenu *MVEditFaxPageSealToolbar::moreMenuForItem(int index)
{
    if (index < 0 || index >= m_sealList.size())
        return nullptr;
    auto *menu = new QMenu(this);
    // The menu deletes itself once closed, so callers only need to pop it up.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const ZTSealModelPtr seal = m_sealList.at(index);
    QAction *remove = menu->addAction(ZTLocalizedString(QStringLiteral("action_delete")));
    QPointer<MVEditFaxPageSealToolbar> self(this);
    // The seal is looked up again by value when the action fires, and the QPointer stops the
    // action if the toolbar is gone. A seal that has left the list in the meantime is not removed.
    connect(remove, &QAction::triggered, this, [self, seal] {
        if (self && self->m_sealList.contains(seal))
            self->removeSeal(int(self->m_sealList.indexOf(seal)));
    });
    return menu;
}

void MVEditFaxPageSealToolbar::removeSeal(int index)
{
    if (index < 0 || index >= m_sealList.size())
        return;
    // Only the model is told; m_sealList keeps the seal until the next reloadData.
    m_sealList.at(index)->remove();
}
