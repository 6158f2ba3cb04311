#pragma once

#include "Base/KKTemplateView.h"

class QLabel;
class QPushButton;
class QSlider;
class ZTEditorCollectionView;

// The older editor's size tool bar: the size slider of the focused element
// and the insert-picture button at the left, the page's elements as layers
// at the right. It only holds and lays out the controls.
class ZTFaxPageResizeToolbar : public KKTemplateView
{
    Q_OBJECT
public:
    static constexpr QSize kLayerItemSize{80, 80};

    explicit ZTFaxPageResizeToolbar(QWidget *parent = nullptr);

    QLabel *resizeSizeLabel() const { return m_sizeLabel; }
    QSlider *resizeSlider() const { return m_slider; }
    QPushButton *insertImageButton() const { return m_insertImageButton; }
    QLabel *resizeLayerLabel() const { return m_layerLabel; }
    ZTEditorCollectionView *resizeSelector() const { return m_selector; }

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;

private:
    QLabel *m_sizeLabel = nullptr;
    QSlider *m_slider = nullptr;
    QPushButton *m_insertImageButton = nullptr;
    QLabel *m_layerLabel = nullptr;
    ZTEditorCollectionView *m_selector = nullptr;
};
