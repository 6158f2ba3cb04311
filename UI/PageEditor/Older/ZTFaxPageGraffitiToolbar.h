#pragma once

#include "Base/KKTemplateView.h"

class QLabel;
class QSlider;
class ZTEditorCollectionView;
class ZTSegmentedControl;

// The older editor's drawing tool bar: undo and redo, the line width slider
// (1 to 50) and the five drawing tools. It only holds and lays out the
// controls.
class ZTFaxPageGraffitiToolbar : public KKTemplateView
{
    Q_OBJECT
public:
    static constexpr int kToolCount = 5;
    static constexpr QSize kToolItemSize{48, 48};

    explicit ZTFaxPageGraffitiToolbar(QWidget *parent = nullptr);

    // Segment 0 undo, 1 redo (momentary).
    ZTSegmentedControl *graffitiActionControl() const { return m_actionControl; }
    QLabel *graffitiSizeTitleLabel() const { return m_sizeTitleLabel; }
    QSlider *graffitiSizeSlider() const { return m_sizeSlider; }
    ZTEditorCollectionView *graffitiTypeSelector() const { return m_typeSelector; }

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;

private:
    ZTSegmentedControl *m_actionControl = nullptr;
    QLabel *m_sizeTitleLabel = nullptr;
    QSlider *m_sizeSlider = nullptr;
    ZTEditorCollectionView *m_typeSelector = nullptr;
};
