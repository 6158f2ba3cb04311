#pragma once

#include "Base/MVBaseView.h"
#include "Model/Seal/ZTSealModel.h"

#include <QList>
#include <QUrl>

class QMenu;
class ZTEditorCollectionView;
class MVEditFaxPageSealToolbar;

// What the seal toolbar tells the editor.
class MVEditFaxPageSealToolbarDelegate
{
public:
    virtual ~MVEditFaxPageSealToolbarDelegate() = default;
    virtual void editFaxPageSealToolbarClickAddItem(MVEditFaxPageSealToolbar *toolbar) = 0;
    virtual void editFaxPageSealToolbarDropFiles(MVEditFaxPageSealToolbar *toolbar, const QList<QUrl> &files) = 0;
    virtual void editFaxPageSealToolbarSelectedSeal(MVEditFaxPageSealToolbar *toolbar, const ZTSealModelPtr &seal) = 0;
};

// The seal tool's panel: the user's stored seals followed by an add tile
// (click to choose a picture, or drop files on it). A seal's more button
// offers to delete it. The list follows kZTSealListDidChangeNotification.
class MVEditFaxPageSealToolbar : public MVBaseView
{
    Q_OBJECT
public:
    explicit MVEditFaxPageSealToolbar(MVEditFaxPageSealToolbarDelegate *delegate, QWidget *parent = nullptr);

    const QList<ZTSealModelPtr> &sealList() const { return m_sealList; }
    void reloadData();
    ZTEditorCollectionView *collectionView() const { return m_collectionView; }

    // What the tiles do (the mouse and tests).
    void selectItem(int index);
    void dropFiles(const QList<QUrl> &files);
    // The more menu of seal `index` (null outside the list); its one entry
    // deletes the seal at once.
    QMenu *moreMenuForItem(int index);
    void removeSeal(int index);

protected:
    void initSubviews() override;
    void initConstraints() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;

private:
    // Each tile's name for a screen reader: the add tile, then "Seal 1", ...
    void nameItems();

    MVEditFaxPageSealToolbarDelegate *m_delegate;
    QList<ZTSealModelPtr> m_sealList;
    ZTEditorCollectionView *m_collectionView = nullptr;
};
