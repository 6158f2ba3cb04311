#pragma once

#include "Base/Alert/ZTDimOverlay.h"

// The view-level overlay of the older screens: it fills one view, blocks its
// clicks and shows the rounded box; the base of the wait overlay and the
// in-view question.
class ZTBaseAlertView : public ZTDimOverlay
{
    Q_OBJECT
public:
    explicit ZTBaseAlertView(QWidget *parent = nullptr);

    // A new overlay of class T built and laid over `view`, not yet presented.
    template <class T>
    static T *createAtView(QWidget *view)
    {
        if (!view)
            return nullptr;
        T *overlay = KKMake<T>();
        overlay->attachTo(view);
        return overlay;
    }

    ZTDrawView *contentView() const { return box(); }
    virtual void present() { showOverlay(true); }
    virtual void dismiss() { dismissOverlay(true); }

protected:
    QColor dimColor(bool dark) const override;
    QColor boxColor(bool dark) const override;
    QColor boxBorderColor(bool dark) const override;
};
