#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Model/Fax/ZTFaxModel.h"

#include <functional>

class MVFaxViewerController;
class MVFaxViewerWindowController;
class MVRelayMouseDownEventView;
class QMouseEvent;
class QSplitter;
class ZTFaxViewerSlide;

// The fax viewer slid in over the right part of a fax page: a narrow left
// pane (80 to 285 wide) through which the page stays visible, and the viewer.
// A click in the left pane hides it unless the owner says otherwise.
class MVSplitFaxViewerController : public MVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kMinLeftWidth = 80;
    static constexpr int kMaxLeftWidth = 285;
    static int clampedLeftWidth(int width) { return qBound(kMinLeftWidth, width, kMaxLeftWidth); }
    // The user default that keeps the left pane's width from one showing (and run) to the next.
    static inline const QString kDividerKey = QStringLiteral("MVSplitFaxViewerController divider");

    explicit MVSplitFaxViewerController(QWidget *parent = nullptr);

    void showFax(const ZTFaxModelPtr &fax, int page);
    void showFax(const ZTFaxModelPtr &fax, int page, bool animation);
    void hide();

    // Asked on a click in the left pane; without it every such click hides.
    void setShouldHide(std::function<bool(QMouseEvent *event)> shouldHide) { m_shouldHide = std::move(shouldHide); }

    MVFaxViewerController *viewerController() const { return m_viewer; }
    QSplitter *splitView() const { return m_splitView; }
    MVRelayMouseDownEventView *leftView() const { return m_leftView; }
    // The width of the left pane, through which the page shows: what the
    // page's list has beside the viewer.
    int leftWidth() const;
    // Moves the divider as a drag would (kept within the pane's limits).
    void moveDivider(int position);
    void adjustSplitView();
    // Stores the left pane's width (after a drag or a move).
    void keepDivider();

signals:
    void willShow();
    void didShow();
    void willHide();
    void didHide();
    void windowOpened(MVFaxViewerWindowController *window);
    // The left pane took another width (shown, dragged, resized).
    void leftWidthChanged(int width);

protected:
    void initSubviews() override;
    void initConstraints() override;
    void initCallbacks() override;
    void viewWillAppear() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openWindow();

    MVFaxViewerController *m_viewer = nullptr;
    QSplitter *m_splitView = nullptr;
    MVRelayMouseDownEventView *m_leftView = nullptr;
    ZTFaxViewerSlide *m_slide = nullptr;
    std::function<bool(QMouseEvent *)> m_shouldHide;
    bool m_adjusting = false;
};
