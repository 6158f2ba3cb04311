// Time to the first page on screen: a 20-page fax opened from its encrypted
// file in the fax viewer, measured until page 1 is decoded and painted.

#include "FaxViewer/MVFaxViewerController.h"
#include "FaxViewer/ZTImageViewer.h"
#include "FaxViewer/ZTImageViewerCell.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>

namespace {

// Builds the benchmark's fax in memory: 20 white pages, each with 40 lines of black text naming
// its page and line, coded into one TIFF by ZTTIFFImage.
QByteArray twentyPageFax()
{
    QList<QImage> pages;
    for (int i = 0; i < 20; ++i) {
        QImage page(1728, 2200, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            painter.setPen(Qt::black);
            QFont font;
            font.setPixelSize(40);
            painter.setFont(font);
            for (int line = 0; line < 40; ++line)
                painter.drawText(120, 200 + line * 48,
                                 QStringLiteral("Page %1, line %2: the quick brown fox jumps over the lazy dog").arg(i + 1).arg(line));
        }
        pages.append(page);
    }
    return ZTTIFFImage::TIFFRepresentationWithImages(pages);
}

// Pumps the event loop in slices of at most 5 ms until the condition holds. It returns false once
// more than 10 seconds have passed, so a load that never finishes fails instead of hanging. The
// condition is checked before the first slice, so one that already holds returns at once.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

static void BM_FaxViewerFirstPageOfTwenty(benchmark::State &state)
{
    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}, {QStringLiteral("Fax"), &ZTFaxModel::initTable}}};
    ZTLoggedInAccount account{db, 7, ZTLoggedInAccount::DeviceManager};
    ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
    fax->setTaskID(1);
    fax->setDeviceHexID(QStringLiteral("00A1B2C3"));
    fax->setFileID(QStringLiteral("0001A2B3"));
    // The TIFF bytes go into the fax's buffer, which saveFile then writes to the fax file.
    fax->dataBuffer() = twentyPageFax();
    bool saved = false, done = false;
    // saveFile reports through a callback. The lambda records the result and that the callback
    // ran, and waitFor pumps events until it has.
    fax->saveFile([&](bool ok) { saved = ok, done = true; });
    // Skips the benchmark unless the save reported success within the wait and the file is present
    // afterwards.
    if (!waitFor([&] { return done; }) || !saved || !fax->fileExists()) {
        state.SkipWithError("the fax file could not be stored");
        return;
    }
    // Emptying the in-memory copy leaves the stored file as the only source of the pages.
    fax->dataBuffer().clear();

    // One viewer is made, sized and shown before timing starts. It is reused by every iteration
    // and deleted after the loop.
    auto *viewer = KKMake<MVFaxViewerController>();
    viewer->resize(900, 700);
    viewer->show();
    for (auto _ : state) {
        viewer->viewFax(fax, 0, 0);
        // Done once the image viewer exists, has a cell for index 0 and that cell holds a non-null
        // image. A missing viewer or cell counts as not ready yet.
        const bool shown = waitFor([&] {
            ZTImageViewer *pages = viewer->imageViewer();
            ZTImageViewerCell *first = pages ? pages->cellForIndex(0) : nullptr;
            return first && !first->image().isNull();
        });
        if (!shown) {
            state.SkipWithError("page 1 never appeared");
            break;
        }
        // grab renders the widget, so the timed work includes painting page 1 and not only
        // decoding it.
        benchmark::DoNotOptimize(viewer->grab()); // painted on screen
    }
    delete viewer;
}
// Wall-clock time is reported because the work runs in the event loop, not only on the benchmark's
// own processor time.
BENCHMARK(BM_FaxViewerFirstPageOfTwenty)->Unit(benchmark::kMillisecond)->UseRealTime();
