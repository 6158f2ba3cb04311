#pragma once

#include "Base/KKTemplateView.h"

class QLabel;
class QSlider;
class MVCheckBox;
class ZTEditorCollectionView;

// The older editor's darkness tool bar: the darkness slider with its lock
// at the left, the three binarisation thumbnails at the right. It only
// holds and lays out the controls; the editor acts on them.
class ZTFaxPageAdjustToolbar : public KKTemplateView
{
    Q_OBJECT
public:
    // The darkness slider runs 0..kContrastSteps for 0.0..1.0.
    static constexpr int kContrastSteps = 1000;
    static constexpr QSize kThumbItemSize{90, 108};

    explicit ZTFaxPageAdjustToolbar(QWidget *parent = nullptr);

    QLabel *adjustContrastTtileLabel() const { return m_contrastTitleLabel; }
    QSlider *adjustContrastSlider() const { return m_contrastSlider; }
    MVCheckBox *adjustLockButton() const { return m_lockButton; }
    QLabel *adjustBinaryTypeTitleLabel() const { return m_binaryTypeTitleLabel; }
    ZTEditorCollectionView *adjustThumbView() const { return m_thumbView; }

    double contrastValue() const;
    // Shows the value without reporting it.
    void setContrastValue(double value);

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;

private:
    QLabel *m_contrastTitleLabel = nullptr;
    QSlider *m_contrastSlider = nullptr;
    MVCheckBox *m_lockButton = nullptr;
    QLabel *m_binaryTypeTitleLabel = nullptr;
    ZTEditorCollectionView *m_thumbView = nullptr;
};
