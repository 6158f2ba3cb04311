/*
 * Shows a fax viewer as the only content of a window of its own. The viewer is built in
 * initSubviews, made the root after the build and sized to the window's view on each layout. Its
 * fax and running work are freed when the window closes and when it is destroyed.
 */
#include "FaxViewer/ZTFaxViewerWinCtrl.h"

#include "FaxViewer/ZTFaxViewerController.h"

#include <QCloseEvent>

ZTFaxViewerWinCtrl::ZTFaxViewerWinCtrl(QWidget *parent) : ZTWindowController(parent) {}

ZTFaxViewerWinCtrl::~ZTFaxViewerWinCtrl()
{
    if (m_viewer)
        m_viewer->free();
}

void ZTFaxViewerWinCtrl::initSubviews()
{
    ZTWindowController::initSubviews();
    // viewFax uses m_viewer without a check, so this must run before it.
    m_viewer = KKMake<ZTFaxViewerController>();
    // Nobody answers its close and window requests here.
    m_viewer->setCloseButtonHidden(true);
    m_viewer->setWindowButtonHidden(true);
}

void ZTFaxViewerWinCtrl::didBuild()
{
    ZTWindowController::didBuild();
    setWindowContentSize(kContentSize, true, false, true);
    setWindowTitle(QString());
    setRootViewController(m_viewer);
}

void ZTFaxViewerWinCtrl::layoutPages()
{
    ZTWindowController::layoutPages();
    if (m_viewer && view())
        m_viewer->setGeometry(view()->rect());
}

void ZTFaxViewerWinCtrl::viewFax(const ZTFaxModelPtr &fax, int page, unsigned style)
{
    m_viewer->viewFax(fax, page, style);
}

void ZTFaxViewerWinCtrl::closeEvent(QCloseEvent *event)
{
    if (m_viewer)
        m_viewer->free();
    ZTWindowController::closeEvent(event);
}
