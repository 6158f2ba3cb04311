#pragma once

#include "Base/Alert/ZTBaseAlertView.h"

#include <QRect>
#include <functional>

class MVProgressBar;
class ZTButton;
class ZTLabel;

// The progress overlay inside one view: a line of text, a bar and a stop
// button in a 300 x 80 box. Stop runs the cancel handler once and fades the
// overlay out; the owner moves the bar and dismisses it when the work ends.
class ZTProgressAlertView : public ZTBaseAlertView
{
    Q_OBJECT
public:
    explicit ZTProgressAlertView(QWidget *parent = nullptr);

    // An empty key shows "tips_please_wait".
    static ZTProgressAlertView *presentToView(QWidget *view, const QString &titleKey, double maxValue,
                                              std::function<void()> cancelHandler);

    struct Frames
    {
        QRect title, bar, stop;
    };
    // The parts in a box of w x h.
    static Frames subviewFrames(int w, int h);

    void setCurrentValue(double value);
    double currentValue() const;
    double maxValue() const;
    void stop();

    ZTLabel *titleLabel() const { return m_titleLabel; }
    MVProgressBar *progressBar() const { return m_bar; }
    ZTButton *cancelButton() const { return m_stopButton; }

protected:
    void layoutBox() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;

private:
    ZTLabel *m_titleLabel = nullptr;
    MVProgressBar *m_bar = nullptr;
    ZTButton *m_stopButton = nullptr;
    std::function<void()> m_cancelHandler;
    QString m_titleKey;
};
