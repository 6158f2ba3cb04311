#pragma once

#include "Base/MVBaseView.h"
#include "Imaging/Page/ZTFaxPage.h"

#include <QImage>
#include <QMap>
#include <QSet>

class QLabel;
class QSlider;
class MVCheckBox;
class ZTEditorCollectionView;
class MVEditFaxPageAdjustDarknessToolbar;

// What the darkness toolbar tells the editor, after it changed the page.
class MVEditFaxPageAdjustDarknessToolbarDelegate
{
public:
    virtual ~MVEditFaxPageAdjustDarknessToolbarDelegate() = default;
    virtual void editFaxPageAdjustDarknessToolbarDidSelectBinaryType(MVEditFaxPageAdjustDarknessToolbar *toolbar,
                                                                    int type) = 0;
    virtual void editFaxPageAdjustDarknessToolbarDidChangeContrastValue(MVEditFaxPageAdjustDarknessToolbar *toolbar,
                                                                       double value) = 0;
    // The lock box was switched on.
    virtual void editFaxPageAdjustDarknessToolbarApplyAdjustToAllPages(MVEditFaxPageAdjustDarknessToolbar *toolbar,
                                                                      const ZTFaxPagePtr &page) = 0;
};

// The darkness tool's panel: a darkness slider (ink concentration), the
// three binarisation types as thumbnails, and a lock that keeps the chosen
// type and darkness for pages made later. Works on the editor's copy.
class MVEditFaxPageAdjustDarknessToolbar : public MVBaseView
{
    Q_OBJECT
public:
    static constexpr int kSliderSteps = 1000;

    explicit MVEditFaxPageAdjustDarknessToolbar(MVEditFaxPageAdjustDarknessToolbarDelegate *delegate,
                                                QWidget *parent = nullptr);
    ~MVEditFaxPageAdjustDarknessToolbar() override;

    ZTFaxPagePtr editingFaxPage() const { return m_editingFaxPage; }
    void setEditingFaxPage(const ZTFaxPagePtr &page);
    // Renders the three thumbnails again (in the background, in type order).
    void redraw();
    // Switches the lock off when it is on; true when it was.
    bool cancelLockAdjustIfNeeded();

    QSlider *contrastSlider() const { return m_contrastSlider; }
    double sliderValue() const;
    void setSliderValue(double value);
    MVCheckBox *lockButton() const { return m_lockButton; }
    ZTEditorCollectionView *collectionView() const { return m_collectionView; }
    bool isRedrawing() const { return m_redrawOperation != nullptr; }
    // The thumbnail shown for a type (null while it is being rendered).
    QImage thumbnailForType(int type) const { return m_thumbnails.value(type); }

    // What the controls do (the mouse and tests).
    void sliderValueChanged();
    void lockButtonClick();
    void selectBinaryType(int type);

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;

private:
    void reloadDataWithContrastValue(double value, int type);

    MVEditFaxPageAdjustDarknessToolbarDelegate *m_delegate;
    ZTFaxPagePtr m_editingFaxPage;
    QLabel *m_contrastLabel = nullptr;
    QSlider *m_contrastSlider = nullptr;
    QLabel *m_binaryTypeLabel = nullptr;
    ZTEditorCollectionView *m_collectionView = nullptr;
    MVCheckBox *m_lockButton = nullptr;
    ZTImagingOperationPtr m_redrawOperation;
    // The thumbnails shown, by type. They are rendered from a snapshot of the
    // page, so the editor may go on changing the page meanwhile.
    QMap<int, QImage> m_thumbnails;
    // Types changed since the snapshot was taken: their snapshot is stale.
    QSet<int> m_changedSinceSnapshot;
};
