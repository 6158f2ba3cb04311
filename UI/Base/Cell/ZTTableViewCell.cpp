/*
 * Implements the older table cell: a painted ground, a lazily created content view with optional
 * text, detail and image children, an optional selection mark, an accessory view or drawn
 * accessory, and a separator widget. Most state setters end in layoutCell. It asks
 * ZTTableViewCellLayout for frames in passes: for the cell's own parts at the cell's size, then
 * for the content view's children at that view's size, with selection and accessory switched off.
 * Colours follow the global appearance mode, but only auto-appearance recolours the ground for
 * mode and selection. A header-identified cell gets its own palette, and hover tracking swaps
 * focused and normal colours.
 */
#include "Base/Cell/ZTTableViewCell.h"

#include "Base/Cell/ZTTVContentView.h"
#include "Base/Cell/ZTTableViewCellLayout.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTDisenableDragImageView.h"
#include "Base/ZTLabel.h"
#include "List/KKRowListView.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace {

// Any appearance mode other than 0 counts as dark.
bool isDark()
{
    return ZTAppearance::appearance()->mode() != 0;
}

// Puts the colour in the widget's own Window role and auto-fills with it; the separator is a plain
// widget shown only through this fill.
void fillWidget(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Inside a list's viewport the inherited role would be Base.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

} // namespace

// The separator ignores the mouse, so presses on it reach the cell; it starts in
// ZTColor::white(0.9) until an appearance or setSeparatorColor replaces it.
ZTTableViewCell::ZTTableViewCell(QWidget *parent)
    : KKTemplateView(parent)
{
    m_separatorColor = ZTColor::white(0.9);
    m_separatorView = new QWidget(this);
    m_separatorView->setAttribute(Qt::WA_TransparentForMouseEvents);
    fillWidget(m_separatorView, m_separatorColor);
}

ZTTableViewCell::~ZTTableViewCell() = default;

// setStyle runs before setIdentifier, and setStyle calls detailTextLabel(), so every cell made
// here already has a detail label (and with it a content view).
ZTTableViewCell *ZTTableViewCell::cellWithStyle(unsigned style, const QString &identifier)
{
    auto *cell = KKMake<ZTTableViewCell>();
    cell->setStyle(style);
    cell->setIdentifier(identifier);
    return cell;
}

void ZTTableViewCell::initSubviews()
{
    KKTemplateView::initSubviews();
}

void ZTTableViewCell::setIdentifier(const QString &identifier)
{
    // Kept locally because the appearance code compares it with kHeaderIdentifier; it is also
    // registered through KKRowListView for reuse.
    m_identifier = identifier;
    KKRowListView::setReuseIdentifier(this, identifier);
}

// --- parts --------------------------------------------------------------------------------

ZTTVContentView *ZTTableViewCell::contentView()
{
    // Created on first use; every label and image getter goes through here, so asking for any of
    // them creates the content view too.
    if (!m_contentView) {
        m_contentView = KKMake<ZTTVContentView>(this);
        m_contentView->setBackgroundColor(Qt::transparent);
        // Under every other part of the cell.
        m_contentView->lower();
        // Routes the content view's LayoutRequest events to eventFilter, which relayouts the cell.
        m_contentView->installEventFilter(this);
        m_contentView->show();
    }
    return m_contentView;
}

ZTLabel *ZTTableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new ZTLabel(contentView());
        QFont font = m_textLabel->font();
        font.setPixelSize(15);
        m_textLabel->setFont(font);
        // Coloured for the mode at creation time; a later mode change recolours it only through
        // applyBuiltInColors or applyHeaderColors.
        m_textLabel->setTextColor(isDark() ? Qt::white : Qt::black);
        // Zero frame until layoutCell places it; it only counts in the layout once it has text.
        m_textLabel->setGeometry(0, 0, 0, 0);
        m_textLabel->show();
    }
    return m_textLabel;
}

ZTLabel *ZTTableViewCell::detailTextLabel()
{
    if (!m_detailTextLabel) {
        m_detailTextLabel = new ZTLabel(contentView());
        QFont font = m_detailTextLabel->font();
        font.setPixelSize(13);
        m_detailTextLabel->setFont(font);
        m_detailTextLabel->setTextColor(ZTColor::white(isDark() ? 0.7 : 0.5));
        // Style 1 right-aligns the detail text, every other style left-aligns it; setStyle repeats
        // this for an existing label.
        m_detailTextLabel->setAlignment(Qt::AlignVCenter | (m_style == 1 ? Qt::AlignRight : Qt::AlignLeft));
        m_detailTextLabel->setGeometry(0, 0, 0, 0);
        m_detailTextLabel->show();
    }
    return m_detailTextLabel;
}

ZTDisenableDragImageView *ZTTableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new ZTDisenableDragImageView(contentView());
        m_imageView->setGeometry(0, 0, 0, 0);
        m_imageView->show();
    }
    return m_imageView;
}

QWidget *ZTTableViewCell::separatorView()
{
    return m_separatorView;
}

ZTImageView *ZTTableViewCell::selectionImageView()
{
    if (!m_selectionImageView) {
        // Parented to the cell, not the content view: its frame comes from the cell-level pass's
        // selectionMark. It stays hidden until setSelecting(true).
        m_selectionImageView = new ZTImageView(this);
        m_selectionImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_selectionImageView->hide();
    }
    return m_selectionImageView;
}

void ZTTableViewCell::removeDefaultSubviews()
{
    // Deletes the default children and nulls their pointers, so the getters would build fresh ones
    // and the layout skips the missing parts.
    delete std::exchange(m_textLabel, nullptr);
    delete std::exchange(m_detailTextLabel, nullptr);
    delete std::exchange(m_imageView, nullptr);
}

// --- state -----------------------------------------------------------------------------------

void ZTTableViewCell::setStyle(unsigned style)
{
    m_style = style;
    detailTextLabel()->setAlignment(Qt::AlignVCenter | (style == 1 ? Qt::AlignRight : Qt::AlignLeft));
    layoutCell();
}

void ZTTableViewCell::setSelecting(bool selecting)
{
    m_selecting = selecting;
    if (selecting) {
        ZTImageView *mark = selectionImageView();
        // The mark shows the selection state stored so far, even if setSelected was called before
        // selecting began.
        mark->setImage(m_selected ? ZTAppearance::sharedSelectedImage() : ZTAppearance::sharedUnselectedImage());
        mark->show();
    } else if (m_selectionImageView) {
        m_selectionImageView->hide();
    }
    // Selecting is an input to the cell-level layout, so the content frame moves to make room for
    // the mark.
    layoutCell();
    updateBackgroundColor();
}

void ZTTableViewCell::setSelected(bool selected)
{
    m_selected = selected;
    // Outside selecting mode only the flag is stored; setSelecting later shows the matching mark
    // and ground.
    if (!m_selecting)
        return;
    selectionImageView()->setImage(selected ? ZTAppearance::sharedSelectedImage()
                                            : ZTAppearance::sharedUnselectedImage());
    updateBackgroundColor();
}

void ZTTableViewCell::setAccessoryType(int type)
{
    m_accessoryType = type;
    // A drawn accessory takes the column; the view stays stored.
    if (type != 0 && m_accessoryView && m_accessoryView->parentWidget() == this) {
        m_accessoryView->hide();
        m_accessoryView->setParent(nullptr);
    }
    layoutCell();
    update();
}

void ZTTableViewCell::setAccessoryView(QWidget *view)
{
    // The old view is detached only if the cell still parents it and it differs from the new one.
    // Passing the same view again just re-parents and shows it.
    if (m_accessoryView && m_accessoryView != view && m_accessoryView->parentWidget() == this) {
        m_accessoryView->hide();
        m_accessoryView->setParent(nullptr);
    }
    m_accessoryView = view;
    // Setting a view, or null, clears the drawn accessory type.
    m_accessoryType = 0;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutCell();
    update();
}

void ZTTableViewCell::setSeparatorStyle(int style)
{
    m_separatorStyle = style;
    // Style 0 hides the separator, and layoutCell then stops placing it.
    m_separatorView->setVisible(style != 0);
    layoutCell();
}

void ZTTableViewCell::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    fillWidget(m_separatorView, color);
}

void ZTTableViewCell::setSeparatorMargin(const QMarginsF &margin)
{
    m_separatorMargin = margin;
    update();
}

// --- colours ------------------------------------------------------------------------------------

void ZTTableViewCell::setBackgroundColor(const QColor &color)
{
    // An invalid colour falls back to white.
    m_backgroundColor = color.isValid() ? color : QColor(Qt::white);
    update();
}

QColor ZTTableViewCell::disclosureIndicatorColor() const
{
    return m_disclosureColor.isValid() ? m_disclosureColor : ZTColor::white(0.9);
}

QColor ZTTableViewCell::checkmarkColor() const
{
    return m_checkmarkColor.isValid() ? m_checkmarkColor : defaultCheckmarkColor();
}

QColor ZTTableViewCell::defaultCheckmarkColor()
{
    return ZTColorWithHex(0xCC0072);
}

void ZTTableViewCell::setIsAutoAppearanceMode(bool automatic)
{
    m_autoAppearance = automatic;
    setUpAppearance();
}

void ZTTableViewCell::setUpAppearance()
{
    if (isDark())
        setUpAppearanceDarkMode();
    else
        setUpAppearanceLightMode();
}

void ZTTableViewCell::setUpAppearanceLightMode()
{
    // With auto-appearance off the built-in colours stay as set, but a header cell still gets its
    // palette in either case.
    if (m_autoAppearance)
        applyBuiltInColors(false);
    if (m_identifier == kHeaderIdentifier)
        applyHeaderColors(false);
}

void ZTTableViewCell::setUpAppearanceDarkMode()
{
    if (m_autoAppearance)
        applyBuiltInColors(true);
    if (m_identifier == kHeaderIdentifier)
        applyHeaderColors(true);
}

void ZTTableViewCell::applyBuiltInColors(bool dark)
{
    // For a header cell, applyHeaderColors runs after this and overrides the background, separator
    // and text colours chosen here.
    updateBackgroundColor();
    if (m_textLabel)
        m_textLabel->setTextColor(dark ? Qt::white : Qt::black);
    if (m_detailTextLabel)
        m_detailTextLabel->setTextColor(ZTColor::white(dark ? 0.7 : 0.5));
    m_disclosureColor = ZTColor::white(dark ? 0.7 : 0.9);
    setSeparatorColor(ZTColorWithHex(dark ? 0x444444 : 0xD2D2D2));
    update();
}

void ZTTableViewCell::applyHeaderColors(bool dark)
{
    if (m_textLabel)
        m_textLabel->setTextColor(dark ? QColor(Qt::white) : ZTColorWithHex(0x555555));
    setBackgroundColor(ZTColorWithHex(dark ? 0x353535 : 0xF6F6F6));
    setSeparatorColor(dark ? ZTColor::white(0.5) : ZTColorWithHex(0x444444));
}

void ZTTableViewCell::updateBackgroundColor()
{
    if (!m_autoAppearance)
        return;
    // The marked ground needs both selecting mode and selection; a selected cell outside selecting
    // mode gets the plain ground.
    const bool marked = m_selecting && m_selected;
    if (isDark())
        setBackgroundColor(ZTDeviceColorWithHex(marked ? 0x333333 : 0x202020));
    else
        setBackgroundColor(marked ? ZTColor::white(0.95) : QColor(Qt::white));
}

// --- hover -----------------------------------------------------------------------------------------

void ZTTableViewCell::setIsFocused(bool focused)
{
    m_focused = focused;
    const QColor &color = focused ? m_focusedColor : m_normalColor;
    // An invalid focused or normal colour leaves the ground untouched, so hover shows nothing
    // until those colours are set.
    if (color.isValid())
        setBackgroundColor(color);
}

void ZTTableViewCell::setTrackingFocus(bool tracking)
{
    m_trackingFocus = tracking;
    // WA_Hover also makes Qt repaint the widget as the pointer enters and leaves.
    setAttribute(Qt::WA_Hover, tracking);
}

void ZTTableViewCell::checkMouseInside(const QPointF &point)
{
    // The position is rounded to whole pixels, and setIsFocused runs only when being inside
    // changes.
    const bool inside = rect().contains(point.toPoint());
    if (inside != m_focused)
        setIsFocused(inside);
}

void ZTTableViewCell::enterEvent(QEnterEvent *event)
{
    KKTemplateView::enterEvent(event);
    if (m_trackingFocus)
        checkMouseInside(event->position());
}

void ZTTableViewCell::leaveEvent(QEvent *event)
{
    KKTemplateView::leaveEvent(event);
    if (m_trackingFocus && m_focused)
        setIsFocused(false);
}

void ZTTableViewCell::wheelEvent(QWheelEvent *event)
{
    // With a pixel delta, hover clears only at a scroll's ScrollBegin phase. A wheel that reports
    // no pixel delta instead rechecks the pointer against the cell on every event.
    if (!event->pixelDelta().isNull()) {
        // A trackpad scroll starting moves the rows away from the pointer.
        if (m_focused && event->phase() == Qt::ScrollBegin)
            setIsFocused(false);
    } else {
        checkMouseInside(event->position());
    }
    event->ignore(); // the list scrolls
}

// --- layout -------------------------------------------------------------------------------------------

bool ZTTableViewCell::event(QEvent *event)
{
    // The cell's own LayoutRequest relayouts it before the base class handles the event.
    if (event->type() == QEvent::LayoutRequest)
        layoutCell();
    return KKTemplateView::event(event);
}

bool ZTTableViewCell::eventFilter(QObject *watched, QEvent *event)
{
    // A label's text changed: whether it takes part may have changed too.
    if (watched == m_contentView && event->type() == QEvent::LayoutRequest)
        layoutCell();
    return KKTemplateView::eventFilter(watched, event);
}

void ZTTableViewCell::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    layoutCell();
}

void ZTTableViewCell::layoutCell()
{
    // Order matters: the accessory first, then the content frame, then its children, which are
    // sized against the content view's new size.
    layoutAccessoryViewFrame();
    layoutContentViewFrame();
    layoutContentSubViewsFrame();
    if (m_separatorStyle != 0) {
        const QRectF line = ZTTableViewCellLayout::separatorFrame(size(), m_separatorStyle, m_separatorLineInterval,
                                                                  m_separatorMargin.left(), m_separatorMargin.right(),
                                                                  isFlipped());
        m_separatorView->setGeometry(line.toRect());
        // Raised so the separator draws above the content view and its children.
        m_separatorView->raise();
    }
}

static ZTTableViewCellLayout::Input layoutInputOf(const ZTTableViewCell *cell, const QSizeF &size, bool hasImage,
                                                  bool hasText, bool hasDetail)
{
    ZTTableViewCellLayout::Input in;
    in.cell = size;
    in.style = cell->style();
    in.selecting = cell->isSelecting();
    // Only a view the cell currently parents counts, matching the detachment in setAccessoryType
    // and setAccessoryView.
    in.hasAccessoryView = cell->accessoryView() && cell->accessoryView()->parentWidget() == cell;
    in.accessoryType = cell->accessoryType();
    in.hasImage = hasImage;
    in.hasText = hasText;
    in.hasDetail = hasDetail;
    in.textWidthScale = cell->textLabelWidthPlaceholderScale();
    in.imageSide = cell->imageSide();
    in.detailShare = cell->detailShare();
    return in;
}

void ZTTableViewCell::layoutAccessoryViewFrame()
{
    if (m_accessoryView && m_accessoryView->parentWidget() == this) {
        // Only the accessory frame of this pass is used.
        const auto out = ZTTableViewCellLayout::layout(layoutInputOf(this, size(), false, false, false));
        m_accessoryView->setGeometry(out.accessoryView.toRect());
    }
}

void ZTTableViewCell::layoutContentViewFrame()
{
    // The same cell-level input; calling contentView() here creates the content view if it does
    // not yet exist.
    const auto out = ZTTableViewCellLayout::layout(layoutInputOf(this, size(), false, false, false));
    if (m_selecting)
        selectionImageView()->setGeometry(out.selectionMark.toRect());
    contentView()->setGeometry(out.content.toRect());
}

void ZTTableViewCell::layoutContentSubViewsFrame()
{
    // A part takes part in the layout only when it exists and has an image or text.
    const bool hasImage = m_imageView && !m_imageView->image().isNull();
    const bool hasText = m_textLabel && !m_textLabel->text().isEmpty();
    const bool hasDetail = m_detailTextLabel && !m_detailTextLabel->text().isEmpty();
    // Sub-frames are in the content view; its own frame is already set.
    auto in = layoutInputOf(this, contentView()->size(), hasImage, hasText, hasDetail);
    // The selection mark and accessory are already taken out at cell level, so they are zeroed
    // here to avoid reserving their space twice inside the content view.
    in.selecting = false;
    in.hasAccessoryView = false;
    in.accessoryType = 0;
    const auto out = ZTTableViewCellLayout::layout(in);
    if (m_imageView)
        m_imageView->setGeometry(out.image.toRect());
    if (m_textLabel)
        m_textLabel->setGeometry(out.text.toRect());
    if (m_detailTextLabel)
        m_detailTextLabel->setGeometry(out.detail.toRect());
}

// --- drawing -----------------------------------------------------------------------------------------------

void ZTTableViewCell::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Fills only the dirty rectangle. The separator and accessory are then drawn over it: type 1
    // gets a chevron, type 2 a checkmark, any other type nothing.
    painter.fillRect(event->rect(), m_backgroundColor);
    const QRectF bounds = rect();
    drawSeparatorLineInRect(painter, bounds);
    if (m_accessoryType == 1)
        drawDisclosureIndicatorInRect(painter, bounds);
    else if (m_accessoryType == 2)
        drawCheckmarkInRect(painter, bounds);
}

// A chevron 8 wide and 16 tall, 11 from the right edge and vertically centred: in a 44-high cell
// y0 = 14, so it runs from (w−19, 14) to (w−11, 22) and back to (w−19, 30).
void ZTTableViewCell::drawDisclosureIndicatorInRect(QPainter &painter, const QRectF &rect)
{
    const double w = rect.width();
    const double y0 = (rect.height() - 16) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(disclosureIndicatorColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(w - 19, y0);
    path.lineTo(w - 11, y0 + 8);
    path.lineTo(w - 19, y0 + 16);
    painter.drawPath(path);
    painter.restore();
}

// A checkmark 15 wide and 10 tall: in a 44-high cell y1 = 17, so the stroke goes from (w−22.5, 21)
// down to (w−18, 27) and up to (w−7.5, 17).
void ZTTableViewCell::drawCheckmarkInRect(QPainter &painter, const QRectF &rect)
{
    const double x1 = rect.width() - 22.5;
    const double y1 = (rect.height() - 10) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(checkmarkColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(x1, y1 + 4);
    path.lineTo(x1 + 4.5, y1 + 10);
    path.lineTo(x1 + 15, y1);
    painter.drawPath(path);
    painter.restore();
}
