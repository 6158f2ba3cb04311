#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Model/Fax/ZTFaxModel.h"

#include <functional>

class QSplitter;
class ZTFaxViewerController;
class ZTFaxViewerSlide;
class ZTFaxViewerWinCtrl;
class ZTView;
class ZTViewButton;

// The older pages' viewer panel, laid over the whole page and hidden until a
// fax is shown: it slides in from the right edge with the viewer, leaving
// an uncovered strip on the left through which the page stays visible (a
// click there slides the panel out). The viewer side keeps at least 600
// points; the divider's place is kept between uses. The viewer's window
// button moves the fax into a window of its own.
class ZTFaxViewerViewController : public ZTViewController
{
    Q_OBJECT
public:
    static constexpr int kMinViewerWidth = 600;
    static inline const QString kDividerKey = QStringLiteral("ZTFaxViewerViewController divider");

    explicit ZTFaxViewerViewController(QWidget *parent = nullptr);
    ~ZTFaxViewerViewController() override;

    // The widest the uncovered strip may be in a panel `width` wide.
    static int maxLeftWidth(int width) { return qMax(0, width - kMinViewerWidth); }

    // A new viewer (the former one is freed) with its close and window
    // buttons; the panel slides in and the viewer shows the fax from that page.
    void showFax(const ZTFaxModelPtr &fax, int page);
    void show();
    // Slides out; once out, the view hides and the viewer is freed.
    void hidden();
    bool isShown() const { return !isHidden() && !m_hiding; }

    ZTFaxViewerController *viewerCtrl() const { return m_viewerCtrl; }
    ZTView *bgView() const { return m_bgView; }
    QSplitter *splitView() const { return m_splitView; }
    ZTViewButton *leftView() const { return m_leftView; }
    QWidget *contentView() const { return m_contentView; }
    // Moves the divider as a drag would (kept within the limit).
    void moveDivider(int position);

signals:
    void windowOpened(ZTFaxViewerWinCtrl *window);
    void didHide();

protected:
    void setUpUI() override;
    void setUpAppearanceLightMode() override {}
    void setUpAppearanceDarkMode() override {}
    void resizeEvent(QResizeEvent *event) override;

private:
    void faxViewerControllerShouldWindow();
    void layoutPanel();
    void keepDivider();

    ZTView *m_bgView = nullptr;
    QSplitter *m_splitView = nullptr;
    ZTViewButton *m_leftView = nullptr;
    QWidget *m_contentView = nullptr;
    ZTFaxViewerController *m_viewerCtrl = nullptr;
    ZTFaxViewerSlide *m_slide = nullptr;
    bool m_hiding = false;
    bool m_adjusting = false;
};
