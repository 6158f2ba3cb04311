/*
 * Lays out a standard cell from its style, parts and size, and keeps text colours in step with its
 * row view. The label, detail label, image view and accessory image view are each created only
 * when first needed. Every change that moves geometry (style, accessory, padding, resize, a layout
 * request, a show) ends in layoutCellSubviews. That method calls computeLayout, which packs the
 * parts and width-to-size measuring callbacks into a KKTableViewCellLayout input, then places the
 * result. With automatic heights, a changed height goes back to the table through
 * noteHeightOfRowWithCellChanged. Selection requests also go through the table, via
 * setRowSelectedFromCell, rather than to the row view.
 */
#include "SectionTable/KKTableViewCell.h"

#include "Appearance/KKSystemColors.h"
#include "Image/KKImageView.h"
#include "List/KKRowListView.h"
#include "SectionTable/KKTableRowView.h"
#include "SectionTable/KKTableView.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// A height bound large enough that measuring wrapped text is never clipped vertically.
constexpr double kHuge = 1e7;

// Measures the wrapped text at the given width, measuring at no less than 1. The returned width is
// capped at the given width, floored at 0, and rounded up. Example: width -5 is measured at 1 and
// returned as width 0. A single word 130 wide at width 100 is returned as 100 wide.
QSizeF labelSize(const QLabel *label, double width)
{
    const QFontMetricsF metrics(label->font());
    const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(width, 1.0), kHuge),
                                            Qt::TextWordWrap | label->alignment(), label->text());
    return {std::min(std::ceil(box.width()), std::max(width, 0.0)), std::ceil(box.height())};
}

// The image is 32x32 pixels at device pixel ratio 2, so the painter works in a 16x16 logical box.
// Type 1 draws a chevron; every other type draws a check mark.
QImage accessoryImage(int type, const QColor &color)
{
    QImage image(QSize(16, 16) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    if (type == 1) {
        path.moveTo(6, 3.5);
        path.lineTo(10.5, 8);
        path.lineTo(6, 12.5);
    } else {
        path.moveTo(3.5, 8.5);
        path.lineTo(6.5, 11.5);
        path.lineTo(12.5, 4.5);
    }
    p.drawPath(path);
    return image;
}

} // namespace

KKTableViewCell::KKTableViewCell(int style, const QString &reuseIdentifier, QWidget *parent)
    : KKTemplateView(parent)
{
    setReuseIdentifier(reuseIdentifier);
    // setStyle creates the detail label if the style needs one, applies colours and fonts, and
    // lays out once.
    setStyle(style);
}

QLabel *KKTableViewCell::makeLabel()
{
    auto *label = new QLabel(this);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // The label ignores the mouse, so presses pass through to the widgets beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->show();
    return label;
}

void KKTableViewCell::setStyle(int style)
{
    m_style = style;
    // Only styles 1 to 3 keep a detail label. Switching to another style deletes the old one, and
    // the QPointer then reads null.
    const bool detail = style >= 1 && style <= 3;
    if (!detail && m_detailLabel)
        delete m_detailLabel.data();
    if (detail)
        detailTextLabel();
    if (style == 2 && m_imageView)
        delete m_imageView.data();
    // Each setStyle resets the spacing, replacing any value set earlier with setInteritemSpacing.
    m_interitemSpacing = style == 2 ? 5 : 10;
    applyStyle();
    layoutCellSubviews();
}

void KKTableViewCell::applyStyle()
{
    QLabel *text = textLabel();
    text->setAlignment((m_style == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    QFont font = text->font();
    font.setBold(m_style == 4);
    text->setFont(font);
    // Texts on an emphasized selection turn white, as on the system's lists,
    // unless the table keeps the normal background style.
    const auto *row = tableRowView();
    // Without a row view, for example before the cell is placed in a table, the normal label
    // colour is used.
    const bool onAccent = row && row->interiorBackgroundStyle() != 0;
    const QColor ink = onAccent ? QColor(Qt::white) : KKSystemColors::labelColor();
    QColor textColor = ink;
    if (m_style == 5)
        textColor.setAlphaF(0.8);
    QPalette textPalette = text->palette();
    textPalette.setColor(QPalette::WindowText, textColor);
    text->setPalette(textPalette);
    if (m_detailLabel) {
        m_detailLabel->setAlignment((m_style == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        QFont detailFont = m_detailLabel->font();
        detailFont.setPixelSize(m_style == 3 ? 14 : 16);
        m_detailLabel->setFont(detailFont);
        QColor detailColor = ink;
        // Detail alpha depends on style: 0.8 in style 1, 0.7 in style 3, opaque in style 2.
        detailColor.setAlphaF(m_style == 1 ? 0.8 : (m_style == 3 ? 0.7 : 1.0));
        QPalette detailPalette = m_detailLabel->palette();
        detailPalette.setColor(QPalette::WindowText, detailColor);
        m_detailLabel->setPalette(detailPalette);
    }
}

void KKTableViewCell::selectionStateChanged()
{
    applyStyle();
    selectionDidChange();
}

void KKTableViewCell::updateAppearance()
{
    applyStyle();
    // The accessory image is redrawn so its colour follows the current label colour.
    if (m_accessoryImageView && m_accessoryType != 0)
        m_accessoryImageView->setImage(accessoryImage(m_accessoryType, KKSystemColors::labelColor()));
}

KKImageView *KKTableViewCell::imageView()
{
    // Style 2 never gets an image view; no view is created.
    if (m_style == 2)
        return nullptr;
    if (!m_imageView) {
        m_imageView = new KKImageView(this);
        m_imageView->show();
    }
    return m_imageView;
}

QLabel *KKTableViewCell::textLabel()
{
    if (!m_textLabel)
        m_textLabel = makeLabel();
    return m_textLabel;
}

QLabel *KKTableViewCell::detailTextLabel()
{
    if (m_style < 1 || m_style > 3)
        return nullptr;
    if (!m_detailLabel)
        m_detailLabel = makeLabel();
    return m_detailLabel;
}

void KKTableViewCell::setAccessoryView(QWidget *view)
{
    if (m_accessoryView == view)
        return;
    // The previous custom view is hidden but stays a child of the cell. The built-in accessory
    // image view is left as it is.
    if (m_accessoryView && m_accessoryView != m_accessoryImageView)
        m_accessoryView->hide();
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutCellSubviews();
}

void KKTableViewCell::setAccessoryType(int type)
{
    if (type == m_accessoryType)
        return;
    m_accessoryType = type;
    // The image view is created on the first call and kept from then on.
    if (!m_accessoryImageView)
        m_accessoryImageView = new KKImageView(this);
    if (type != 0) {
        m_accessoryImageView->setImage(type == 1 || type == 2 ? accessoryImage(type, KKSystemColors::labelColor())
                                                              : QImage());
        m_accessoryImageView->show();
        // A non-zero type replaces any custom accessory view with the built-in image view.
        m_accessoryView = m_accessoryImageView;
    } else {
        // The image view stays recorded, so the spacing at the right stays reserved.
        m_accessoryImageView->setImage(QImage());
        m_accessoryImageView->hide();
    }
    layoutCellSubviews();
}

void KKTableViewCell::setPadding(const QMarginsF &padding)
{
    m_padding = padding;
    layoutCellSubviews();
}

void KKTableViewCell::setSeparatorInset(const QMarginsF &inset)
{
    m_separatorInset = inset;
    // Marking the inset as custom stops layoutCellSubviews from overwriting it. The row view is
    // repainted so it picks up the new inset.
    m_usesCustomSeparatorInset = true;
    if (auto *row = tableRowView())
        row->update();
}

QString KKTableViewCell::reuseIdentifier() const
{
    return KKRowListView::reuseIdentifier(this);
}

void KKTableViewCell::setReuseIdentifier(const QString &identifier)
{
    KKRowListView::setReuseIdentifier(this, identifier);
}

KKTableView *KKTableViewCell::kktableView() const
{
    // The search starts above the direct parent and climbs at most 50 levels.
    QWidget *w = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    for (int level = 0; w && level < 50; ++level, w = w->parentWidget()) {
        if (auto *table = qobject_cast<KKTableView *>(w))
            return table;
    }
    return nullptr;
}

KKTableRowView *KKTableViewCell::tableRowView() const
{
    return qobject_cast<KKTableRowView *>(parentWidget());
}

bool KKTableViewCell::isSelected() const
{
    const auto *row = tableRowView();
    return row && row->isSelected();
}

void KKTableViewCell::setSelected(bool selected)
{
    auto *table = kktableView();
    auto *row = tableRowView();
    // Outside a table this does nothing. Inside one, the table's selection filters decide the
    // result.
    if (!table || !row)
        return;
    table->setRowSelectedFromCell(row->rowIndex(), selected);
}

bool KKTableViewCell::usesAutomaticRowHeights() const
{
    const auto *table = kktableView();
    return table && table->isAutomaticRowHeight(this);
}

KKTableViewCellLayout::Result KKTableViewCell::computeLayout(double width, double height, bool automatic)
{
    KKTableViewCellLayout::Input in;
    in.cell = QSizeF(width, height);
    in.style = m_style;
    in.padding = m_padding;
    in.interitemSpacing = m_interitemSpacing;
    in.lineSpacing = m_lineSpacing;
    // The image counts only if imageView() has created it.
    if (m_imageView && m_style != 2) {
        in.hasImage = true;
        in.imageSize = m_imageView->intrinsicSize();
    }
    if (m_accessoryView) {
        in.hasAccessory = true;
        auto *image = qobject_cast<KKImageView *>(m_accessoryView.data());
        // A built-in image accessory reports its intrinsic size; any other widget reports its
        // sizeHint.
        in.accessorySize = image ? QSizeF(image->intrinsicSize()) : QSizeF(m_accessoryView->sizeHint());
    }
    // Empty labels take no space. The callbacks capture raw label pointers and are only called
    // during this layout.
    if (m_textLabel && !m_textLabel->text().isEmpty()) {
        in.hasText = true;
        QLabel *label = m_textLabel;
        in.textSizeThatFits = [label](double w) { return labelSize(label, w); };
    }
    if (m_detailLabel && !m_detailLabel->text().isEmpty()) {
        in.hasDetail = true;
        QLabel *label = m_detailLabel;
        in.detailSizeThatFits = [label](double w) { return labelSize(label, w); };
    }
    in.automaticHeight = automatic;
    return KKTableViewCellLayout::layout(in);
}

void KKTableViewCell::layoutCellSubviews()
{
    // This guard stops reentry while child geometry is being set, since that can raise events that
    // call back into this method.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const double before = m_rowHeight;
    const bool automatic = usesAutomaticRowHeights();
    const auto result = computeLayout(width(), height(), automatic);
    const auto place = [](QWidget *w, const QRectF &r) {
        // An empty rect leaves the image or accessory at its previous geometry.
        if (w && !r.isEmpty())
            w->setGeometry(r.toAlignedRect());
    };
    place(m_imageView, result.image);
    place(m_accessoryView, result.accessory);
    // A label without room shrinks to nothing rather than hiding: a hidden
    // label would not announce its next text, and the cell would not lay out
    // again for it.
    const auto placeLabel = [](QLabel *label, const QRectF &r) {
        if (label)
            label->setGeometry(r.isEmpty() ? QRect() : r.toAlignedRect());
    };
    placeLabel(m_textLabel, result.text);
    placeLabel(m_detailLabel, result.detail);
    // Without a custom inset, the separator starts where the text starts.
    if (!m_usesCustomSeparatorInset)
        m_separatorInset = QMarginsF(result.separatorLeft, 0, 0, 0);
    m_rowHeight = result.rowHeight;
    m_layingOut = false;
    // The report comes after the guard is cleared, so the table may resize this cell and have it
    // lay out again. An unchanged height is not reported: a height going from 44 to 60 is reported
    // once, and the next layout at 60 stays quiet.
    if (automatic && m_rowHeight != before) {
        if (auto *table = kktableView())
            table->noteHeightOfRowWithCellChanged(this, m_rowHeight);
    }
}

bool KKTableViewCell::event(QEvent *event)
{
    // The base class handles the event before the cell reacts to it.
    const bool handled = KKTemplateView::event(event);
    // A label's text or font, or the image, changed (their size hints moved);
    // or the cell comes back on screen after it was filled while hidden.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        layoutCellSubviews();
    return handled;
}

void KKTableViewCell::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    layoutCellSubviews();
}
