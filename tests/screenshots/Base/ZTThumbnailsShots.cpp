// Page thumbnails as an inbox row shows them: the first pages of a received
// fax in 85 x 110 boxes, only the boxes that fit.
#include "ZTScreenshotRegistry.h"

#include "Base/Thumbnails/ZTThumbnailsView.h"
#include "Base/ZTColorFunctions.h"

#include <QLabel>
#include <QPainter>

namespace {

// A fax page: a letterhead, lines of text and a signature, 1728 x 2200.
QImage faxPage(int variant)
{
    QImage page(1728, 2200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.fillRect(QRect(140, 140, 520, 120), QColor(40, 40, 40));
    for (int i = 0; i < 28 - variant * 6; ++i) {
        const int width = 1300 - ((i * 137 + variant * 53) % 420);
        painter.fillRect(QRect(140, 420 + i * 58, width, 22), QColor(70, 70, 70));
    }
    painter.setPen(QPen(QColor(30, 30, 30), 10));
    painter.drawLine(QPoint(1100, 2000 - variant * 300), QPoint(1500, 1960 - variant * 300));
    return page;
}

} // namespace

static ZTScreenshotRegistrar thumbsShot{"ZTThumbnailsView", "inbox-row", {420, 150}, [] {
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xFFFFFF, ZTColor::kBackgroundDark));
    window->setPalette(palette);
    auto *view = new ZTThumbnailsView(window);
    view->setGeometry(20, 20, 380, 110);
    view->setItemSize(QSizeF(85, 110));
    // Five pages, a small picture page and one without a picture: four boxes fit.
    QImage small(40, 40, QImage::Format_RGB32);
    small.fill(QColor(90, 90, 90));
    view->setImages({faxPage(0), faxPage(1), small, QImage(), faxPage(2)});
    return window;
}};
