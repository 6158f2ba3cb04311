#include "FaxViewer/MVFaxViewerIcons.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// The colour of the most opaque pixel of the icon drawn at its size.
QColor iconInkOf(const QIcon &icon, QSize size)
{
    const QImage drawn = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)) == 255)
                return QColor::fromRgb(drawn.pixel(x, y));
    return {};
}

} // namespace

TEST(MVFaxViewerIconsTest, AnIconIsDrawnOnceForItsSizeAndColour)
{
    const QSize size(18, 18);
    const QIcon first = MVFaxViewerIcons::icon(QStringLiteral("send_fax_page_more"), size, QColor(Qt::red));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(MVFaxViewerIcons::icon(QStringLiteral("send_fax_page_more"), size, QColor(Qt::red)).cacheKey(),
              first.cacheKey());
    // Another colour or size is an icon of its own, in its own ink.
    const QIcon blue = MVFaxViewerIcons::icon(QStringLiteral("send_fax_page_more"), size, QColor(Qt::blue));
    EXPECT_NE(blue.cacheKey(), first.cacheKey());
    EXPECT_EQ(iconInkOf(first, size), QColor(Qt::red));
    EXPECT_EQ(iconInkOf(blue, size), QColor(Qt::blue));
    EXPECT_NE(MVFaxViewerIcons::icon(QStringLiteral("send_fax_page_more"), QSize(24, 24), QColor(Qt::red)).cacheKey(),
              first.cacheKey());
    EXPECT_TRUE(MVFaxViewerIcons::icon(QStringLiteral("no-such-artwork"), size, QColor(Qt::red)).isNull());
}
