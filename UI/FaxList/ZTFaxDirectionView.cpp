/*
 * Paints a fax's direction as one line: the left text, an arrow picture and the right text,
 * eliding the texts when the width runs short. setParts stores the three parts, then updates the
 * tooltip, accessible name, size hint and paint, and text() gives the same line with a text arrow
 * in place of the picture. sizeHint and paintEvent use the same font metrics, arrow side and gaps,
 * so the preferred width is what an unelided line needs.
 */
#include "FaxList/ZTFaxDirectionView.h"

#include "Base/ZTPlainToolTip.h"

#include <QPainter>

namespace {
constexpr int kArrowSide = 16;
constexpr int kFaxDirectionViewGap = 4;
} // namespace

ZTFaxDirectionView::ZTFaxDirectionView(QWidget *parent) : QWidget(parent)
{
    // The view takes no mouse events, so clicks reach the row under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZTFaxDirectionView::setParts(const QString &left, const QPixmap &arrow, const QString &right)
{
    m_left = left;
    m_arrow = arrow;
    m_right = right;
    ZTPlainToolTip::set(this, text());
    // Read out as the line it is, not as an unnamed picture.
    setAccessibleName(text());
    updateGeometry();
    update();
}

QString ZTFaxDirectionView::text() const
{
    // A text arrow stands in for the picture in the tooltip and accessible name.
    return m_left + QStringLiteral(" \u2192 ") + m_right;
}

void ZTFaxDirectionView::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

void ZTFaxDirectionView::setFontPixelSize(int size)
{
    QFont f = font();
    f.setPixelSize(size);
    setFont(f);
    updateGeometry();
    update();
}

QSize ZTFaxDirectionView::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int width =
        metrics.horizontalAdvance(m_left) + metrics.horizontalAdvance(m_right) + kArrowSide + 2 * kFaxDirectionViewGap;
    return {width, std::max(metrics.height(), kArrowSide)};
}

void ZTFaxDirectionView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(m_color);
    const QFontMetrics metrics(font());
    // Centres the text vertically in the view's height.
    const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    int x = 0;
    const int available = width();
    // The left text keeps at most half the line when both do not fit.
    const int rightWidth = metrics.horizontalAdvance(m_right);
    const int leftRoom =
        std::max(0, available - kArrowSide - 2 * kFaxDirectionViewGap - std::min(rightWidth, available / 2));
    const QString left = metrics.elidedText(m_left, Qt::ElideRight, leftRoom);
    painter.drawText(x, baseline, left);
    x += metrics.horizontalAdvance(left) + kFaxDirectionViewGap;
    if (!m_arrow.isNull()) {
        // The arrow is centred on the middle of the text's ascent and moved up by a quarter of
        // m_arrowOffset.
        const int top = baseline - metrics.ascent() / 2 - kArrowSide / 2 - m_arrowOffset / 4;
        painter.drawPixmap(QRect(x, top, kArrowSide, kArrowSide), m_arrow);
    }
    // The arrow's room is kept even with no arrow picture, so the right text starts at the same x
    // either way.
    x += kArrowSide + kFaxDirectionViewGap;
    // The right text gets whatever width is left after the left text and the arrow, and never less
    // than zero.
    painter.drawText(x, baseline, metrics.elidedText(m_right, Qt::ElideRight, std::max(0, available - x)));
}
