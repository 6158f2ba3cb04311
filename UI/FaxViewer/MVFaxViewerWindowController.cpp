/*
 * Hosts one windowed MVFaxViewerController in a window of kContentSize. The viewer is created on
 * first use, and its fax is released when the window closes or the controller is destroyed.
 */
#include "FaxViewer/MVFaxViewerWindowController.h"

#include "FaxViewer/MVFaxViewerController.h"

#include <QCloseEvent>

MVFaxViewerWindowController::MVFaxViewerWindowController(QWidget *parent) : ZTWindowController(parent) {}

MVFaxViewerWindowController::~MVFaxViewerWindowController()
{
    if (m_viewer)
        m_viewer->free();
}

void MVFaxViewerWindowController::didBuild()
{
    ZTWindowController::didBuild();
    setWindowContentSize(kContentSize, true, false, true);
    setWindowTitle(QString());
    setRootViewController(faxViewerController());
}

MVFaxViewerController *MVFaxViewerWindowController::faxViewerController()
{
    // Created on first use and marked windowed, so it shows neither a close button nor the window
    // button.
    if (!m_viewer) {
        m_viewer = KKMake<MVFaxViewerController>();
        m_viewer->setWindowed(true);
    }
    return m_viewer;
}

void MVFaxViewerWindowController::viewFax(const ZTFaxModelPtr &fax, int page, unsigned type)
{
    faxViewerController()->viewFax(fax, page, type);
}

void MVFaxViewerWindowController::closeEvent(QCloseEvent *event)
{
    // Lets the fax go before the window closes.
    if (m_viewer)
        m_viewer->free();
    ZTWindowController::closeEvent(event);
}
