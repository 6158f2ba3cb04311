/*
 * Builds a row of equal-width ZTSCSubButton segments and keeps one selection rule for them
 * according to the tracking mode. Each builder first runs rebuild, which replaces all segments.
 * applySegmentLooks then writes the state colours into every segment; it runs after setLabels,
 * setImages and each colour or style setter. A segment click reaches itemButtonClicked, which
 * updates the selection and emits actionTriggered. layoutItems places the segments on every
 * resize, and paintEvent draws the outline and separators.
 */
#include "Base/Button/ZTSegmentedControl.h"

#include "Base/Button/ZTSCSubButton.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QPainter>
#include <QPointer>
#include <cmath>

ZTSegmentedControl::ZTSegmentedControl(QWidget *parent)
    : ZTView(parent)
{
}

ZTSCSubButton *ZTSegmentedControl::itemAtIndex(int index) const
{
    return isValid(index) ? m_items.at(index) : nullptr;
}

void ZTSegmentedControl::rebuild(int count, int trackingMode)
{
    // Building again replaces the former segments rather than adding to them.
    for (ZTSCSubButton *item : std::as_const(m_items))
        item->deleteLater();
    // Hidden at once because deleteLater removes them only when the event loop next runs; the
    // delay also keeps a segment alive if the rebuild starts from its own click.
    for (ZTSCSubButton *item : std::as_const(m_items))
        item->hide();
    m_items.clear();
    m_alternateImages.clear();
    // The selection and the alternate images belong to the old segments, so they are reset with
    // them.
    m_selectedSegment = kNoSegment;
    m_trackingMode = trackingMode;
    for (int i = 0; i < count; ++i) {
        auto *item = new ZTSCSubButton(i, this);
        item->setCanRepeatedSelection(trackingMode == SelectAny);
        item->addTarget(this, &ZTSegmentedControl::itemButtonClicked);
        item->show();
        m_items.append(item);
    }
    layoutItems();
}

void ZTSegmentedControl::applySegmentLooks()
{
    for (ZTSCSubButton *item : std::as_const(m_items)) {
        // Without an explicit normal title colour, the normal and hover titles take the tint.
        item->setTitleColor(m_normalTitleColor.isValid() ? m_normalTitleColor : m_tintColor, ZTButtonStateNormal);
        item->setTitleColor(m_normalTitleColor.isValid() ? m_normalTitleColor : m_tintColor, ZTButtonStateHover);
        // Momentary segments show white on tint only while pressed; the others keep that look
        // while selected and show a faint dark press (alpha 13) unless a highlighted colour is
        // set.
        if (m_trackingMode == Momentary) {
            item->setTitleColor(Qt::white, ZTButtonStatePressed);
            item->setBackgroundColor(m_tintColor, ZTButtonStatePressed);
        } else {
            item->setTitleColor(Qt::white, ZTButtonStateSelected);
            item->setBackgroundColor(m_tintColor, ZTButtonStateSelected);
            item->setBackgroundColor(m_highlightedColor.isValid() ? m_highlightedColor : QColor(0, 0, 0, 13),
                                     ZTButtonStatePressed);
        }
    }
    update();
}

bool ZTSegmentedControl::setLabels(const QStringList &labels, int trackingMode, const QColor &tint)
{
    // An empty list returns false and leaves the current segments as they were.
    if (labels.isEmpty())
        return false;
    rebuild(int(labels.size()), trackingMode);
    m_tintColor = tint;
    for (int i = 0; i < labels.size(); ++i) {
        m_items[i]->setImagePosition(ZTButton::NoImage);
        m_items[i]->setTitle(labels.at(i));
        m_items[i]->setTitle(labels.at(i), ZTButtonStateNormal);
    }
    applySegmentLooks();
    return true;
}

bool ZTSegmentedControl::setImages(const QList<QIcon> &images, const QList<QIcon> &alternateImages,
                                   int trackingMode, const QColor &tint)
{
    // Both lists must be non-empty and of equal length; each segment gets its alternate icon for
    // the press or selected state through setImage.
    if (images.isEmpty() || images.size() != alternateImages.size())
        return false;
    rebuild(int(images.size()), trackingMode);
    m_tintColor = tint;
    for (int i = 0; i < images.size(); ++i) {
        m_items[i]->setImagePosition(ZTButton::ImageOnly);
        setImage(images.at(i), alternateImages.at(i), i);
    }
    applySegmentLooks();
    return true;
}

bool ZTSegmentedControl::setImageItemsWithToolTips(const QStringList &toolTips, int trackingMode)
{
    // These builders apply no colours; the state looks arrive with the next setTintColor,
    // setHighlightedColor or style call.
    if (toolTips.isEmpty())
        return false;
    rebuild(int(toolTips.size()), trackingMode);
    for (int i = 0; i < toolTips.size(); ++i) {
        m_items[i]->setImagePosition(ZTButton::ImageOnly);
        m_items[i]->setToolTip(toolTips.at(i));
    }
    return true;
}

bool ZTSegmentedControl::setImageItemsWithCount(int count, int trackingMode)
{
    if (count <= 0)
        return false;
    rebuild(count, trackingMode);
    for (ZTSCSubButton *item : std::as_const(m_items))
        item->setImagePosition(ZTButton::ImageOnly);
    return true;
}

void ZTSegmentedControl::setLabel(const QString &label, int segment)
{
    if (!isValid(segment))
        return;
    m_items[segment]->setTitle(label);
    m_items[segment]->setTitle(label, ZTButtonStateNormal);
}

void ZTSegmentedControl::setImage(const QIcon &image, const QIcon &alternateImage, int segment)
{
    // A segment needs both icons; if either is null, the segment is left unchanged.
    if (!isValid(segment) || image.isNull() || alternateImage.isNull())
        return;
    ZTSCSubButton *item = m_items[segment];
    item->setImage(image, ZTButtonStateNormal);
    item->setImage(image, ZTButtonStateHover);
    item->setImage(alternateImage, m_trackingMode == Momentary ? ZTButtonStatePressed : ZTButtonStateSelected);
}

void ZTSegmentedControl::setTooltipsWithLocalizableKeys(const QStringList &keys)
{
    // Extra keys or extra segments are ignored.
    for (int i = 0; i < keys.size() && i < m_items.size(); ++i)
        m_items[i]->setToolTip(ZTLocalizedString(keys.at(i)));
}

void ZTSegmentedControl::setSelectedSegment(int index)
{
    // Outside SelectAny the former segment is cleared first, so selecting 2 after 1 leaves only 2
    // selected.
    if (m_trackingMode != SelectAny && isValid(m_selectedSegment))
        m_items[m_selectedSegment]->setSelected(false);
    m_selectedSegment = index < 0 ? kNoSegment : index;
    if (isValid(index)) {
        ZTSCSubButton *item = m_items[index];
        // SelectAny toggles the segment and leaves the others alone: selecting 1 twice deselects
        // it.
        item->setSelected(m_trackingMode == SelectAny ? !item->isSelected() : true);
    }
    update();
}

void ZTSegmentedControl::setSelected(bool selected, int segment)
{
    // Only SelectAny allows segments to be set one by one; the other modes ignore this call.
    if (m_trackingMode != SelectAny || !isValid(segment))
        return;
    m_items[segment]->setSelected(selected);
    update();
}

bool ZTSegmentedControl::isSelectedForSegment(int segment) const
{
    if (m_trackingMode == Momentary || !isValid(segment))
        return false;
    return m_items[segment]->isSelected();
}

void ZTSegmentedControl::itemButtonClicked(ZTButton *sender)
{
    const int tag = static_cast<ZTSCSubButton *>(sender)->tag();
    // In SelectOne, a click on the segment already selected neither selects again nor emits.
    if (m_trackingMode == SelectOne && m_selectedSegment == tag)
        return;
    setSelectedSegment(tag);
    // A receiver of actionTriggered may delete the control; the guard then stops the reset from
    // touching it.
    QPointer<ZTSegmentedControl> guard(this);
    emit actionTriggered(this);
    // Momentary clears its selection only after the signal, so m_selectedSegment still holds the
    // clicked segment while receivers run.
    if (guard && m_trackingMode == Momentary)
        setSelectedSegment(kNoSegment);
}

void ZTSegmentedControl::setTrackingMode(int mode)
{
    m_trackingMode = mode;
    for (ZTSCSubButton *item : std::as_const(m_items))
        item->setCanRepeatedSelection(mode == SelectAny);
}

void ZTSegmentedControl::setTintColor(const QColor &tint)
{
    m_tintColor = tint;
    applySegmentLooks();
}

void ZTSegmentedControl::setHighlightedColor(const QColor &color)
{
    m_highlightedColor = color;
    applySegmentLooks();
}

void ZTSegmentedControl::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    update();
}

void ZTSegmentedControl::setHasBorder(bool has)
{
    m_hasBorder = has;
    update();
}

void ZTSegmentedControl::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void ZTSegmentedControl::setUpLightModeStyleWithTintColor(const QColor &tint)
{
    // Clearing the explicit colours makes the title, separator and border all fall back to the
    // tint.
    m_normalTitleColor = QColor();
    m_separatorColor = QColor();
    m_borderColor = QColor();
    m_hasBorder = true;
    setBackgroundColor(Qt::transparent);
    setTintColor(tint);
}

void ZTSegmentedControl::setUpDarkModeStyle()
{
    // Outlined on the page's own ground, as in light: filled grey blocks
    // without an edge hid both the control and the grey icons on it. The
    // grey keeps 3:1 on every dark ground up to #3A3A3C.
    m_normalTitleColor = Qt::white;
    m_separatorColor = QColor::fromRgb(kDarkOutline);
    m_borderColor = QColor::fromRgb(kDarkOutline);
    m_hasBorder = true;
    setBackgroundColor(Qt::transparent);
    setTintColor(ZTAppearance::controlAccentColor());
}

void ZTSegmentedControl::setUpDarkModeStyleWithTintColor(const QColor &tint)
{
    // The dark style sets the accent tint first; the given tint then replaces it, and the looks
    // are applied again.
    setUpDarkModeStyle();
    setTintColor(tint);
}

QRectF ZTSegmentedControl::segmentFrame(int index, int count, QSizeF size)
{
    if (count <= 0)
        return {};
    // Width 100 and count 3 give segments 33.33 wide, the second starting at 33.33.
    const double w = size.width() / count;
    return {index * w, 0, w, size.height()};
}

QList<double> ZTSegmentedControl::separatorPositions(int count, double width)
{
    QList<double> positions;
    if (count < 2)
        return positions;
    // Example: width 100 and count 3 give a step of 34 and lines at 34 and 68; fewer than two
    // segments get no lines.
    const double s = std::ceil(width / count);
    for (int i = 1; i < count; ++i)
        positions.append(std::floor(i * s));
    return positions;
}

void ZTSegmentedControl::layoutItems()
{
    for (int i = 0; i < m_items.size(); ++i) {
        const QRectF f = segmentFrame(i, int(m_items.size()), QSizeF(size()));
        // Whole pixels without gaps: each segment ends where the next begins.
        const int left = int(std::round(f.left()));
        const int right = int(std::round(f.right()));
        // With width 100 and 3 segments the rounded edges are 0, 33, 67 and 100, so the widths are
        // 33, 34 and 33.
        m_items[i]->setGeometry(left, 0, right - left, height());
    }
    update();
}

void ZTSegmentedControl::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    layoutItems();
}

void ZTSegmentedControl::paintEvent(QPaintEvent *event)
{
    // ZTView's own painting runs first; the outline and separators are drawn over it.
    ZTView::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hasBorder) {
        painter.setPen(QPen(m_borderColor.isValid() ? m_borderColor : m_tintColor, 1));
        painter.setBrush(Qt::NoBrush);
        // Inset by half a pixel, so the 1 px outline falls inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_cornerRadius, m_cornerRadius);
    }
    // Separators are drawn without antialiasing, so each stays one pixel wide.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_separatorColor.isValid() ? m_separatorColor : m_tintColor, 1));
    for (double x : separatorPositions(int(m_items.size()), width()))
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}
