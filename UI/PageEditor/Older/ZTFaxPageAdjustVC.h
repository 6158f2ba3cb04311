#pragma once

#include "Base/Controller/ZTPopupViewController.h"

class QLabel;
class QSlider;
class ZTFaxPageAdjustVC;

// What the contrast popup tells its host.
class ZTFaxPageAdjustVCDelegate
{
public:
    virtual ~ZTFaxPageAdjustVCDelegate() = default;
    virtual void adjustViewControllerContrastValueChanged(ZTFaxPageAdjustVC *controller, double value)
    {
        Q_UNUSED(controller);
        Q_UNUSED(value);
    }
};

// A small popup with one darkness slider (0.0 to 1.0) that reports every
// value to its delegate. The older editor has its own slider and does not
// open it; it stays for hosts that want the darkness in a popup.
class ZTFaxPageAdjustVC : public ZTPopupViewController
{
    Q_OBJECT
public:
    static constexpr int kSteps = 1000;

    explicit ZTFaxPageAdjustVC(QWidget *parent = nullptr);

    ZTFaxPageAdjustVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZTFaxPageAdjustVCDelegate *delegate) { m_delegate = delegate; }
    QSlider *contrastSlider() const { return m_contrastSlider; }
    double contrastValue() const;
    // Shows the value without reporting it.
    void setContrastValue(double value);

    void contrastSliderValueChanged();

protected:
    void setUpUI() override;
    void initConstraints() override;
    void initCallbacks() override;
    void setUpLocalizableStrings() override;

private:
    ZTFaxPageAdjustVCDelegate *m_delegate = nullptr;
    QLabel *m_titleLabel = nullptr;
    QSlider *m_contrastSlider = nullptr;
};
