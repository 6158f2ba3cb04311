// A 36-page PDF added to the compose window's page strip until every page's
// thumbnail shows, against the conversion's own time on the same file.

#include "Compose/MVSendFaxPageCell.h"
#include "Compose/MVSendFaxPageView.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/Conversion/ZTPDFRenderHelpers.h"

#include "UI/Compose/ZTComposeTestFiles.h"
#include "support/ZTTestWait.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The page count of the generated PDF, and also the number of strip cells that thumbnailsShown
// inspects.
constexpr int kPages = 36;

// Counts the cells 0 to 35 whose QLabel child holds a non-null pixmap. A missing cell or label
// counts as not shown.
int thumbnailsShown(MVSendFaxPageView *strip)
{
    int shown = 0;
    for (int i = 0; i < kPages; ++i) {
        MVSendFaxPageCell *cell = strip->cellAtIndex(i);
        const QLabel *picture = cell ? cell->findChild<QLabel *>() : nullptr;
        if (picture && !picture->pixmap().isNull())
            ++shown;
    }
    return shown;
}

} // namespace

static void BM_ComposeThirtySixPagePDFThumbnails(benchmark::State &state)
{
    ZTPDFRenderHelpers::setProgram(QStringLiteral(MEROVA_PDF_RENDER_PATH));
    QTemporaryDir folder;
    // The PDF is written once, into a temporary folder that is removed when the benchmark function
    // returns.
    const QString pdf = ZTComposeTestFiles::writePDF(folder.path(), QStringLiteral("catalogue.pdf"), kPages);
    double conversionMs = 0;
    double stripMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const ZTFaxPageList pages = ZTFaxPageConverter::faxPagesFromPDF(pdf, QString(), 1, 0, {}, nullptr);
        // nsecsElapsed / 1e6 gives milliseconds; for example, 2,500,000,000 ns becomes 2500 ms.
        conversionMs = clock.nsecsElapsed() / 1e6;
        if (pages.size() != kPages) {
            state.SkipWithError("the conversion lost pages");
            break;
        }

        // A new strip in every iteration, so each one starts without cells or thumbnails.
        auto *strip = KKMake<MVSendFaxPageView>();
        strip->resize(700, 408);
        strip->show();
        clock.restart();
        strip->convertFiles({QUrl::fromLocalFile(pdf)});
        // Waits up to 120 seconds for all 36 thumbnails.
        const bool shown = ZTWaitUntil([&] { return thumbnailsShown(strip) == kPages; }, 120000);
        // The forced repaint puts the painting inside the measured time.
        strip->repaint();
        stripMs = clock.nsecsElapsed() / 1e6;
        // SetIterationTime takes seconds, hence the division by 1000. With manual time, only the
        // strip's time is reported as the iteration time.
        state.SetIterationTime(stripMs / 1000);
        // The strip is deleted before the check, so the failure path does not leave it behind.
        delete strip;
        if (!shown) {
            state.SkipWithError("not every thumbnail showed");
            break;
        }
    }
    state.counters["conversion_ms"] = conversionMs;
    // Both counters keep the last iteration's values. For example, a strip time of 5000 ms against
    // a conversion time of 2500 ms gives 2. The ratio is 0 when no conversion time was recorded.
    state.counters["ratio_to_conversion"] = conversionMs > 0 ? stripMs / conversionMs : 0;
}
BENCHMARK(BM_ComposeThirtySixPagePDFThumbnails)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
