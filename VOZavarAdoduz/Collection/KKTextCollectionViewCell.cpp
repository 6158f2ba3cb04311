/*
 * A rounded card cell that lays out a word-wrapped title on the left and an optional accessory
 * image on the right, and fills its own shape in a colour that follows the light or dark
 * appearance. initSubviews creates both labels, and every layout step waits until they exist. A
 * resize, or a layout request from a label whose text, font or image changed, runs layoutParts.
 * layoutParts measures the accessory pixmap and the wrapped title, then passes both to the static
 * layoutFor, which does the pure geometry. updateAppearance recolours the title and repaints the
 * card.
 */
#include "Collection/KKTextCollectionViewCell.h"

#include "Appearance/KKAppearanceManager.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace {

// Inset of both the title and the accessory from their outer edges, in logical pixels.
constexpr double kEdge = 16;

} // namespace

KKTextCollectionViewCell::KKTextCollectionViewCell(QWidget *parent)
    : KKCornerCollectionViewCell(parent)
{
}

void KKTextCollectionViewCell::initSubviews()
{
    // The base class sets up first; the labels are then created as children on top of whatever it
    // built.
    KKCornerCollectionViewCell::initSubviews();
    setMasksToCorners(true);

    m_titleLabel = new QLabel(this);
    QFont font = m_titleLabel->font();
    font.setPixelSize(16);
    m_titleLabel->setFont(font);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Word wrap here matches the Qt::TextWordWrap measurement in layoutParts, so the measured size
    // is the size the label actually draws at.
    m_titleLabel->setWordWrap(true);
    // Plain text keeps a title that happens to contain markup from being read as rich text.
    m_titleLabel->setTextFormat(Qt::PlainText);

    m_accessoryImageView = new QLabel(this);
    m_accessoryImageView->setAlignment(Qt::AlignCenter);
}

// Example: a 300x50 cell with a 20x20 accessory puts the accessory at (264, 15). The title may be
// 248 wide, and if fit returns 100x20 the title sits at (16, 15). With no accessory, the accessory
// rect has width 0 at x 284 and the title gets 268.
KKTextCollectionViewCell::Layout KKTextCollectionViewCell::layoutFor(
    const QSizeF &size, const QSizeF &accessorySize, const std::function<QSizeF(const QSizeF &)> &fit)
{
    Layout layout;
    const double aw = accessorySize.width(), ah = accessorySize.height();
    layout.accessory = QRectF(size.width() - kEdge - aw, (size.height() - ah) / 2, aw, ah);
    const QSizeF title = fit(QSizeF(layout.accessory.left() - kEdge, size.height()));
    // A title taller than the cell gets a negative y, so it overflows evenly above and below.
    layout.title = QRectF(kEdge, (size.height() - title.height()) / 2, title.width(), title.height());
    return layout;
}

void KKTextCollectionViewCell::layoutParts()
{
    // The QPointers are null until initSubviews has run, and a resize can arrive before that.
    if (!m_titleLabel || !m_accessoryImageView)
        return;
    const QPixmap accessory = m_accessoryImageView->pixmap();
    // A missing image takes no room, so the title can use the width up to the right inset.
    const QSizeF accessorySize = accessory.isNull() ? QSizeF(0, 0) : accessory.deviceIndependentSize();
    QLabel *label = m_titleLabel;
    const Layout layout = layoutFor(QSizeF(size()), accessorySize, [label](const QSizeF &available) {
        // A cell narrower than the insets gives a negative available width, which is clamped to 0
        // before measuring.
        const double maxWidth = std::max(0.0, available.width());
        const QFontMetricsF metrics(label->font());
        // The very tall box lets the text wrap to as many lines as it needs, so only the width
        // limits it.
        const QRectF fitted = metrics.boundingRect(QRectF(0, 0, maxWidth, 1e6), Qt::TextWordWrap, label->text());
        // Sizes are rounded up to whole pixels so the aligned geometry never clips the last glyph
        // or line.
        return QSizeF(std::min(maxWidth, std::ceil(fitted.width())), std::ceil(fitted.height()));
    });
    m_accessoryImageView->setGeometry(layout.accessory.toAlignedRect());
    m_titleLabel->setGeometry(layout.title.toAlignedRect());
}

bool KKTextCollectionViewCell::event(QEvent *event)
{
    // A part whose text, font or image changed asks its parent for layout.
    if (event->type() == QEvent::LayoutRequest)
        layoutParts();
    return KKCornerCollectionViewCell::event(event);
}

void KKTextCollectionViewCell::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, then the parts are placed for the new size.
    KKCornerCollectionViewCell::resizeEvent(event);
    layoutParts();
}

QColor KKTextCollectionViewCell::backgroundColor() const
{
    return KKIsLightAppearance() ? QColor(Qt::white) : QColor(Qt::black);
}

void KKTextCollectionViewCell::updateAppearance()
{
    KKCornerCollectionViewCell::updateAppearance();
    if (m_titleLabel) {
        QPalette palette = m_titleLabel->palette();
        // Near-black text on the white light card and near-white text on the black dark card.
        palette.setColor(QPalette::WindowText, KKIsLightAppearance() ? QColor(0x1d, 0x1d, 0x1f) : QColor(0xf2, 0xf2, 0xf7));
        m_titleLabel->setPalette(palette);
    }
    // The background colour also depends on the appearance, so the card is repainted.
    update();
}

void KKTextCollectionViewCell::paintEvent(QPaintEvent *)
{
    // The card's own shape, so a lone item's corners are round too.
    QPainter painter(this);
    // Antialiasing smooths the curved edges of the shape path.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shapePath(), backgroundColor());
}
