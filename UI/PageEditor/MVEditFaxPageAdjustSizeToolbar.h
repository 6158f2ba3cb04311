#pragma once

#include "Base/MVBaseView.h"
#include "Imaging/Page/ZTFaxPage.h"

class QLabel;
class QToolButton;
class ZTEditorCollectionView;
class MVEditFaxPageAdjustSizeToolbar;

// What the size toolbar tells the editor.
class MVEditFaxPageAdjustSizeToolbarDelegate
{
public:
    virtual ~MVEditFaxPageAdjustSizeToolbarDelegate() = default;
    virtual void editFaxPageAdjustSizeToolbarDidClickInsertImageButton(MVEditFaxPageAdjustSizeToolbar *toolbar) = 0;
    // A layer was chosen (null when the index is outside the list).
    virtual void editFaxPageAdjustSizeToolbarDidSelectFaxContent(MVEditFaxPageAdjustSizeToolbar *toolbar,
                                                                const ZTFaxContentPtr &content) = 0;
};

// The size tool's panel: the page's elements as layers (pictures first,
// then seals and texts) and a button that inserts a picture from a file.
class MVEditFaxPageAdjustSizeToolbar : public MVBaseView
{
    Q_OBJECT
public:
    explicit MVEditFaxPageAdjustSizeToolbar(MVEditFaxPageAdjustSizeToolbarDelegate *delegate,
                                            QWidget *parent = nullptr);

    ZTFaxPagePtr editingFaxPage() const { return m_editingFaxPage; }
    // Stores the page and reloads the list with row 0 selected.
    void setEditingFaxPage(const ZTFaxPagePtr &page);
    // The page's pictures, then its seals and texts.
    ZTFaxContentList layers() const;
    void reloadDataAndSelectItemAtIndex(int index);

    ZTEditorCollectionView *collectionView() const { return m_collectionView; }
    QToolButton *insertImageButton() const { return m_insertImageButton; }

    // What the controls do (the mouse and tests).
    void insertImageButtonClick();
    void selectLayer(int index);

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;

private:
    MVEditFaxPageAdjustSizeToolbarDelegate *m_delegate;
    ZTFaxPagePtr m_editingFaxPage;
    QLabel *m_layersLabel = nullptr;
    QToolButton *m_insertImageButton = nullptr;
    ZTEditorCollectionView *m_collectionView = nullptr;
};
