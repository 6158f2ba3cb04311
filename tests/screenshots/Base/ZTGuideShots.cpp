// The older screens' first-use overlay over an empty compose page area,
// pointing at the button that adds pages, and over a centred target.
#include "ZTScreenshotRegistry.h"

#include "Base/Guide/ZTGuideView.h"
#include "Base/ZTColorFunctions.h"

#include <QLabel>
#include <QPushButton>

namespace {

QWidget *darkArea(QSize size)
{
    auto *window = new QWidget;
    window->resize(size);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    // The compose page area: a dark pane the white tip stands out on.
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0x4A4A4E, 0x1C1C1E));
    window->setPalette(palette);
    return window;
}

} // namespace

static ZTScreenshotRegistrar upperLeftShot{"ZTGuideView", "upper-left", {640, 420}, [] {
    QWidget *window = darkArea({640, 420});
    auto *add = new QPushButton(QStringLiteral("Add pages"), window);
    add->setGeometry(24, 20, 110, 30);
    ZTGuideView::showGuideViewAddedTo(window, add, QStringLiteral("Drag and drop files here"));
    return window;
}};

static ZTScreenshotRegistrar centredShot{"ZTGuideView", "centred-long-tip", {640, 420}, [] {
    QWidget *window = darkArea({640, 420});
    auto *send = new QPushButton(QStringLiteral("Send"), window);
    send->setGeometry(270, 50, 100, 30);
    ZTGuideView::showGuideViewAddedTo(
        window, send,
        QStringLiteral("Your fax is ready. Press Send to hand it to the fax server, which dials the "
                       "recipients one after another and reports back when every page is through."),
        [](KKGuideView *) {});
    return window;
}};
