// The progress HUD over a window: spinner with a title, a text message and a
// loading line, each over a small fax list.
#include "HUD/KKProgressHUD.h"
#include "ZTScreenshotRegistry.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A plain backdrop for the HUDs: a bold heading and four label rows set at the top.
QWidget *faxListWindow()
{
    auto *window = new QWidget;
    // The window fills its own background, so the HUD is drawn over a solid surface.
    window->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    auto *heading = new QLabel(QStringLiteral("Inbox"));
    QFont font = heading->font();
    // An 18-pixel bold heading.
    font.setPixelSize(18);
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    const char *rows[] = {"+49 30 1234 5678 — 3 pages — 09:41", "Accounts office — 1 page — 09:12",
                          "+1 212 555 0199 — 12 pages — yesterday", "Dr. Ruiz — 2 pages — Monday"};
    for (const char *row : rows)
        layout->addWidget(new QLabel(QString::fromUtf8(row)));
    // The stretch keeps the rows at the top as the window grows.
    layout->addStretch();
    return window;
}

} // namespace

static ZTScreenshotRegistrar spinnerShot{"KKProgressHUD", "spinner", {480, 320}, [] {
    QWidget *window = faxListWindow();
    window->resize(480, 320);
    KKProgressHUD::showHUDAddedTo(window, KKProgressHUDModeIndeterminate, QStringLiteral("Reading the inbox"), false);
    return window;
}};

static ZTScreenshotRegistrar progressHUDShotsTextShot{
    "KKProgressHUD", "text", {480, 320}, [] {
        QWidget *window = faxListWindow();
        window->resize(480, 320);
        KKProgressHUD::showTextHUDAddedTo(
            window, QStringLiteral("The fax was handed to the server and waits in its queue"), 60, false);
        return window;
    }};

static ZTScreenshotRegistrar loadingShot{"KKProgressHUD", "loading-text", {480, 320}, [] {
    QWidget *window = faxListWindow();
    window->resize(480, 320);
    KKProgressHUD::showLoadingTextHUDAddedTo(window, QStringLiteral("Connecting…"), false);
    return window;
}};

static ZTScreenshotRegistrar progressHUDShotsProgressShot{
    "KKProgressHUD", "progress-bar", {480, 320}, [] {
        QWidget *window = faxListWindow();
        window->resize(480, 320);
        // The returned HUD is kept so that its details line and its progress of 0.4 can be set.
        KKProgressHUD *hud = KKProgressHUD::showHUDAddedTo(window, KKProgressHUDModeDeterminateBar,
                                                           QStringLiteral("Sending page 2 of 5"), false);
        hud->detailsLabel()->setText(QStringLiteral("Front Office fax"));
        hud->setProgress(0.4);
        return window;
    }};
