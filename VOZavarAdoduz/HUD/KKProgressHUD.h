#pragma once

#include "Base/KKTemplateView.h"
#include "HUD/KKProgressHUDLayout.h"
#include "HUD/KKProgressHUDMode.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <functional>

class QLabel;
class KKHUDPanelView;
class KKKeyboardHold;
class KKProgressIndicator;

// The kit's status overlay: a rounded panel with a spinner or progress, a
// custom view, a title and a details line. Over a host widget it covers the
// host and swallows its clicks; without a host it is a small frameless window
// of its own, centred on the screen a fifth of its height below the middle.
// A host holds one HUD of a class: showing one hides the former at once.
class KKProgressHUD : public KKTemplateView
{
    Q_OBJECT
public:
    // Runs `fn` after `milliseconds` (the delayed hides); tests install their own.
    using Scheduler = std::function<void(int milliseconds, std::function<void()> fn)>;

    explicit KKProgressHUD(QWidget *parent = nullptr);

    // A new HUD, not shown.
    template<class T = KKProgressHUD>
    static T *hud()
    {
        T *made = KKMake<T>();
        made->resize(296, 40);
        return made;
    }

    static KKProgressHUD *showHUDAddedTo(QWidget *host, int mode, const QString &title, bool animated);
    static KKProgressHUD *showHUDAddedTo(QWidget *host, bool animated);
    static KKProgressHUD *showTextHUDAddedTo(QWidget *host, const QString &title, double hideAfterDelay,
                                             bool animated);
    // Hides itself after a time that grows with the title's length.
    static KKProgressHUD *showTextHUDAddedTo(QWidget *host, const QString &title);
    static KKProgressHUD *showLoadingTextHUDAddedTo(QWidget *host, const QString &title, bool animated);
    // The topmost HUD of the class (or a subclass) on the host, or null.
    static KKProgressHUD *HUDForView(QWidget *host, const QMetaObject &metaObject = staticMetaObject);
    static void hideHUDForView(QWidget *host, bool animated, const QMetaObject &metaObject = staticMetaObject);

    // Class-wide settings.
    static double showAnimationDuration();
    static void setShowAnimationDuration(double seconds);
    static double scaleAnimationDuration();
    static void setScaleAnimationDuration(double seconds);
    static int defaultStyle();
    static void setDefaultStyle(int style);
    static QColor defaultBackgroundColor();
    static void setDefaultBackgroundColor(const QColor &color);
    static void setScheduler(Scheduler scheduler);

    // Shows over the host, or in a window of its own when the host is null.
    void addedTo(QWidget *host, bool animated);
    void hideAnimated(bool animated);
    void hideAnimated(bool animated, double delaySeconds, std::function<void()> completion = {});
    // Out of its host (or its own window closed) and deleted.
    void remove();

    int mode() const { return m_mode; }
    void setMode(int mode);
    int style() const { return m_style; }
    void setStyle(int style);
    QColor backgroundColor() const { return m_backgroundColor; }
    // Switches to the solid style.
    void setBackgroundColor(const QColor &color);
    QColor getBackgroundColor() const;

    QLabel *label() const { return m_label; }
    QLabel *detailsLabel() const { return m_detailsLabel; }
    KKProgressIndicator *progressIndicator() const { return m_progressIndicator; }
    QWidget *customView() const { return m_customView; }
    // The HUD holds its custom view as a child: a replaced one is hidden and
    // left alive (it goes with the HUD unless its owner takes it).
    void setCustomView(QWidget *view);
    QWidget *containerView() const;
    KKHUDPanelView *blurView() const { return m_blurView; }
    KKHUDPanelView *solidColorView() const { return m_solidColorView; }

    double progress() const;
    void setProgress(double progress);
    // Glides to the value when animated (and animations are on).
    void setProgress(double progress, bool animated);

    double padding() const { return m_padding; }
    void setPadding(double padding);
    double minimumMargin() const { return m_minimumMargin; }
    void setMinimumMargin(double margin);
    double interitemSpacing() const { return m_interitemSpacing; }
    void setInteritemSpacing(double spacing);
    double preferredMaxLayoutWidth() const { return m_preferredMaxLayoutWidth; }
    void setPreferredMaxLayoutWidth(double width);
    bool isSquare() const { return m_square; }
    void setSquare(bool square);
    // A positive y moves the panel up.
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &offset);

    bool hasOwnWindow() const { return m_ownWindow; }

    void layoutContainerViewSubviews();
    void layoutContainerView();

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void setNeedsLayout();
    void relayout();
    void placeOwnWindow();
    void updateKeyboardHold();
    KKProgressHUDLayout::Measure measureFor(QLabel *label) const;

    int m_mode = KKProgressHUDModeIndeterminate;
    int m_style = KKProgressHUDStyleBlur;
    QColor m_backgroundColor;
    double m_padding = 24;
    double m_minimumMargin = 10;
    double m_interitemSpacing = 10;
    double m_preferredMaxLayoutWidth = 296;
    bool m_square = true;
    QPointF m_centerOffset;
    bool m_ownWindow = false;
    bool m_layoutPending = false;
    bool m_hiding = false;
    bool m_shown = false;

    KKHUDPanelView *m_blurView = nullptr;
    KKHUDPanelView *m_solidColorView = nullptr;
    KKProgressIndicator *m_progressIndicator = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_detailsLabel = nullptr;
    QPointer<QWidget> m_customView;
    // While over a host, keys and focus stay away from what the HUD covers.
    QPointer<KKKeyboardHold> m_keyboardHold;
};
