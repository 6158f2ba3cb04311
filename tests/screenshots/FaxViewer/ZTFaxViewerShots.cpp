// The older fax viewer in its own window: a stored three-page fax, and the
// transmission report (report style: delete and favourite disabled); and its
// panel over a page.
#include "ZTScreenshotRegistry.h"

#include "FaxViewer/ZTFaxViewerController.h"
#include "FaxViewer/ZTFaxViewerViewController.h"
#include "FaxViewer/ZTFaxViewerWinCtrl.h"
#include "FaxViewer/ZTImageViewer.h"
#include "ZTFaxViewerShotFax.h"
#include "ZTShotSettle.h"


// A window on the fax, once its pages (decoded off the main thread) are shown.
static ZTFaxViewerWinCtrl *olderViewerOn(int pages, unsigned style)
{
    auto *window = KKMake<ZTFaxViewerWinCtrl>();
    window->resize(900, 700);
    bool shown = false;
    QObject::connect(window->viewer(), &ZTFaxViewerController::pagesShown, window, [&shown] { shown = true; });
    // A report tells how a sending went: it is drawn for a fax the office sent.
    ZTFaxModelPtr fax = storedShotFax(window, pages, style == ZTFaxViewerController::StyleTransmissionReport);
    fax->setRemarks(QStringLiteral("Please sign page 2 and return"));
    window->viewFax(fax, 0, style);
    shotWaitFor([&shown] { return shown; }, 5000);
    QObject::disconnect(window->viewer(), &ZTFaxViewerController::pagesShown, window, nullptr);
    return window;
}

static ZTScreenshotRegistrar olderViewerShot{"ZTFaxViewerWinCtrl", "fax", {900, 700},
                                             [] { return olderViewerOn(3, ZTFaxViewerController::StyleFaxList); }};
static ZTScreenshotRegistrar olderReportShot{"ZTFaxViewerWinCtrl", "transmission-report", {900, 700}, [] {
    return olderViewerOn(3, ZTFaxViewerController::StyleTransmissionReport);
}};

// The panel slid in over an older page, the page showing through on the left.
static ZTScreenshotRegistrar olderPanelShot{
    "ZTFaxViewerViewController", "over-page", {1100, 700}, [] {
        QWidget *window = shotPageUnderViewer();
        window->setAutoFillBackground(true);
        auto *panel = KKMake<ZTFaxViewerViewController>(window);
        panel->setGeometry(window->rect());
        // On screen first, as over a real page, so the pages fit the viewer.
        window->show();
        ZTFaxModelPtr fax = storedShotFax(window, 3);
        fax->setRemarks(QStringLiteral("Please sign page 2 and return"));
        panel->showFax(fax, 0);
        bool shown = panel->viewerCtrl()->imageViewer() && !panel->viewerCtrl()->imageViewer()->images().isEmpty();
        QObject::connect(panel->viewerCtrl(), &ZTFaxViewerController::pagesShown, window, [&shown] { shown = true; });
        shotWaitFor([&shown] { return shown; }, 5000);
        QObject::disconnect(panel->viewerCtrl(), &ZTFaxViewerController::pagesShown, window, nullptr);
        return window;
    }};
