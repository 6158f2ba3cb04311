// The older fax viewer in its own window: a stored three-page fax, and the
// transmission report (report style: delete and favourite disabled).
#include "ZTScreenshotRegistry.h"

#include "FaxViewer/ZTFaxViewerController.h"
#include "FaxViewer/ZTFaxViewerWinCtrl.h"
#include "ZTFaxViewerShotFax.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// A window on the fax, once its pages (decoded off the main thread) are shown.
static ZTFaxViewerWinCtrl *olderViewerOn(int pages, unsigned style)
{
    auto *window = KKMake<ZTFaxViewerWinCtrl>();
    window->resize(900, 700);
    bool shown = false;
    QObject::connect(window->viewer(), &ZTFaxViewerController::pagesShown, window, [&shown] { shown = true; });
    ZTFaxModelPtr fax = storedShotFax(window, pages);
    fax->setRemarks(QStringLiteral("Please sign page 2 and return"));
    window->viewFax(fax, 0, style);
    QElapsedTimer timer;
    timer.start();
    while (!shown && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QObject::disconnect(window->viewer(), &ZTFaxViewerController::pagesShown, window, nullptr);
    return window;
}

static ZTScreenshotRegistrar olderViewerShot{"ZTFaxViewerWinCtrl", "fax", {900, 700},
                                             [] { return olderViewerOn(3, ZTFaxViewerController::StyleFaxList); }};
static ZTScreenshotRegistrar olderReportShot{"ZTFaxViewerWinCtrl", "transmission-report", {900, 700}, [] {
    return olderViewerOn(1, ZTFaxViewerController::StyleTransmissionReport);
}};
