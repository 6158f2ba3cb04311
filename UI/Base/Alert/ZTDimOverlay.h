#pragma once

#include "Base/ZTDrawView.h"

#include <QPointer>

class KKKeyboardHold;

// The one overlay every alert of the older screens stands on: it fills its
// host (a window's content or one view), dims it, swallows its clicks and
// shows a rounded box in its middle. It fades in and out, shakes the box to
// refuse, reports clicks on the dimmed area and registers itself with the
// alert centre while shown. While shown it holds the keyboard as well: keys,
// shortcuts and focus never reach what it covers. Subclasses place their views in box() and give
// the box its size in layoutBox().
class ZTDimOverlay : public ZTView
{
    Q_OBJECT
public:
    explicit ZTDimOverlay(QWidget *parent = nullptr);
    ~ZTDimOverlay() override;

    ZTDrawView *box() const { return m_box; }

    // Makes the overlay a child of `host` covering it, above its other children.
    void attachTo(QWidget *host);
    // Fades the dimming in (the box shows at once) and registers the alert.
    void showOverlay(bool animated);
    // Fades out and deletes itself; a second call does nothing.
    void dismissOverlay(bool animated);
    bool isDismissing() const { return m_dismissing; }

    // The refusal: the box moves 0, -10, 10, -10, 0 points over 0.5 s.
    void shake();
    int shakeCount() const { return m_shakeCount; }

    // The box as a rectangle of `size` centred on the overlay.
    static QRect centredBox(QSize overlay, QSize box);

    // What the alert centre shows and how it answers (set by subclasses).
    void setAlertText(const QString &text);
    void setAnswerHandler(std::function<void(bool)> answer) { m_answer = std::move(answer); }

protected:
    // The work under the overlay has ended and only a last message stays:
    // the keys go back to the page (the user may type on at once).
    void letKeyboardGo();
    // Box size and the views inside it; the default is 280 x 125.
    virtual void layoutBox();
    virtual void dimmedAreaClicked() {}
    virtual double fadeInSeconds() const { return 0.3; }
    virtual double fadeOutSeconds() const { return 0.2; }
    // Dimming and box colours of both modes.
    virtual QColor dimColor(bool dark) const = 0;
    virtual QColor boxColor(bool dark) const = 0;
    virtual QColor boxBorderColor(bool dark) const = 0;

    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab and Backtab cycle inside the overlay: the keyboard stays with it.
    bool focusNextPrevChild(bool next) override;

    void setBoxRect(const QRect &rect);

private:
    void applyColours(bool dark);

    ZTDrawView *m_box = nullptr;
    QPointer<QWidget> m_host;
    QPointer<KKKeyboardHold> m_keyboardHold;
    QRect m_boxRect;
    int m_shakeOffset = 0;
    int m_shakeCount = 0;
    bool m_dismissing = false;
    bool m_registered = false;
    QString m_alertText;
    std::function<void(bool)> m_answer;
};
