// The fax viewer on a stored three-page fax, the transmission report and the
// split viewer over a fax list.
#include "ZTScreenshotRegistry.h"

#include "FaxViewer/MVFaxViewerController.h"
#include "FaxViewer/MVSplitFaxViewerController.h"
#include "ZTFaxViewerShotFax.h"
#include "ZTShotSettle.h"


// Shows the fax and waits (a few seconds at most) for its pages, which are
// decoded off the main thread.
static MVFaxViewerController *viewerOn(int pages, unsigned type)
{
    auto *viewer = KKMake<MVFaxViewerController>();
    viewer->resize(900, 700);
    bool shown = false;
    QObject::connect(viewer, &MVFaxViewerController::pagesShown, viewer, [&shown] { shown = true; });
    // A report tells how a sending went: it is drawn for a fax the office sent.
    const ZTFaxModelPtr fax = storedShotFax(viewer, pages, type == 3);
    viewer->viewFax(fax, 0, type);
    shotWaitFor([&shown] { return shown; }, 5000);
    QObject::disconnect(viewer, &MVFaxViewerController::pagesShown, viewer, nullptr);
    return viewer;
}

static ZTScreenshotRegistrar faxViewerShotsViewerShot{
    "MVFaxViewerController", "fax", {900, 700}, [] { return viewerOn(3, 0); }};

static ZTScreenshotRegistrar reportShot{"MVFaxViewerController", "transmission-report", {900, 700},
                                        [] { return viewerOn(3, 3); }};

static ZTScreenshotRegistrar downloadErrorShot{"MVFaxViewerController", "download-failed", {700, 500}, [] {
    auto *viewer = KKMake<MVFaxViewerController>();
    viewer->resize(700, 500);
    viewer->viewFax(nullptr, 0, 0);
    return viewer;
}};

static ZTScreenshotRegistrar splitShot{
    "MVSplitFaxViewerController", "over-list", {1100, 700}, [] {
        QWidget *window = shotPageUnderViewer();
        auto *split = KKMake<MVSplitFaxViewerController>(window);
        split->setGeometry(window->rect());
        // On screen first, as over a real page, then until the pages are in.
        window->show();
        bool shown = false;
        QObject::connect(split->viewerController(), &MVFaxViewerController::pagesShown, window,
                         [&shown] { shown = true; });
        split->showFax(storedShotFax(window, 3), 0, false);
        shotWaitFor([&shown] { return shown; }, 5000);
        QObject::disconnect(split->viewerController(), &MVFaxViewerController::pagesShown, window, nullptr);
        return window;
    }};
