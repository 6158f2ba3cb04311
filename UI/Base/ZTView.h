#pragma once

#include "Base/KKPage.h"
#include "Base/KKTemplateView.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

class ZTButton;
class ZTDrawView;
class ZTLabel;

// The base view of the older screens, on the one view base (KKTemplateView).
// Its refresh hooks dispatch to the older pair: setUpLocalizableStrings and
// setUpAppearance, which calls setUpAppearanceLightMode or ...DarkMode.
//
// Mouse events follow the response mode: 0 as a plain widget, 1 (the start)
// swallowed here, 2 passed on to the parent. A view can grey out and disable
// every control inside it, carry a built-in navigation bar (title, back
// button, buttons at the right) and have further views pushed over it with a
// slide and popped again.
class ZTView : public KKTemplateView
{
    Q_OBJECT
public:
    enum ResponseMode : unsigned { ResponseDefault = 0, ResponseSwallow = 1, ResponsePassOn = 2 };

    explicit ZTView(QWidget *parent = nullptr);
    ~ZTView() override;

    // A new view of class T built and filling `superview`, following its size.
    template <class T>
    static T *createAtSuperView(QWidget *superview)
    {
        T *view = KKMake<T>(superview);
        view->setFillsSuperview(true);
        view->show();
        return view;
    }
    // Keeps the view at its parent's full size.
    void setFillsSuperview(bool fills);

    QColor backgroundColor() const { return m_backgroundColor; }
    // An invalid colour stores the clear colour.
    void setBackgroundColor(const QColor &color);

    unsigned responseMode() const { return m_responseMode; }
    void setResponseMode(unsigned mode);

    bool isUserInteractionDisabled() const { return m_userInteractionDisabled; }
    // Clicks fall through the view; controls inside are disabled, labels and
    // text views also greyed (alpha 0.5), editable fields only disabled.
    void setUserInteractionDisabled(bool disabled);

    bool resignFirstResponderIfMouseDown() const { return m_resignFirstResponderIfMouseDown; }
    void setResignFirstResponderIfMouseDown(bool resign) { m_resignFirstResponderIfMouseDown = resign; }

    // Every widget below `view` (this view by default), depth first, parent
    // before children.
    void enumerateSubviewsUsingBlock(const std::function<void(QWidget *)> &block, QWidget *view = nullptr) const;

    // Detaches the view (hidden, without a parent) and runs the removal
    // handler; the view lives on for its owner to add again or delete.
    void removeFromSuperview();
    void setUpDidRemoveFromSuperviewHandle(std::function<void()> handle) { m_removeBlock = std::move(handle); }

    // The built-in navigation bar.
    bool hasNavigationBar() const { return m_hasNavigationBar; }
    void setHasNavigationBar(bool has);
    ZTDrawView *navigationBar();
    ZTLabel *navigationBarTitleLabel();
    ZTButton *backButton();
    QList<QWidget *> rightBarButtons() const;
    void setRightBarButtons(const QList<QWidget *> &buttons);
    QString navigationBarTitle() const { return m_navigationBarTitle; }
    void setNavigationBarTitle(const QString &title);
    bool hasBackButton() const { return m_hasBackButton; }
    void setHasBackButton(bool has);
    // 50 while set below 1; 0 without a navigation bar.
    double navigationBarHeight() const;
    void setNavigationBarHeight(double height);
    bool navigationBarBargradation() const { return m_navigationBarBargradation; }
    void setNavigationBarBargradation(bool gradient);
    // The area below the navigation bar.
    QRect contentRect() const;

    // Pushed views.
    QWidget *topView() const { return m_topView; }
    KKPage *topViewController() const { return m_topViewController; }
    void pushView(QWidget *view);
    void pushViewControll(KKPage *page);
    void popTopViewController();
    // The pushed view pops itself (its back button's action); once while running.
    void popView();
    bool isClosing() const { return m_closing; }

    void setUpAppearance();

protected:
    void updateLocalizableStrings() override;
    void updateAppearance() override { setUpAppearance(); }
    virtual void setUpLocalizableStrings() {}
    virtual void setUpAppearanceLightMode();
    virtual void setUpAppearanceDarkMode();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    void layoutNavigationBar();
    void layoutTopView();

private:
    void handleByMode(QEvent *event);
    void paintNavigationBar(QPainter &painter, const QRectF &bounds);

    QColor m_backgroundColor = Qt::transparent;
    unsigned m_responseMode = ResponseSwallow;
    bool m_userInteractionDisabled = false;
    bool m_resignFirstResponderIfMouseDown = false;
    bool m_fillsSuperview = false;
    std::function<void()> m_removeBlock;

    bool m_hasNavigationBar = false;
    bool m_hasBackButton = false;
    bool m_navigationBarBargradation = false;
    double m_navigationBarHeight = 0;
    QString m_navigationBarTitle;
    ZTDrawView *m_navigationBar = nullptr;
    ZTLabel *m_titleLabel = nullptr;
    ZTButton *m_backButton = nullptr;
    QList<QPointer<QWidget>> m_rightBarButtons;

    QPointer<QWidget> m_topView;
    QPointer<KKPage> m_topViewController;
    bool m_closing = false;
};
