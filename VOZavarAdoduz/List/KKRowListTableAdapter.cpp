/*
 * Holds the look, selection and drag-move rules shared by tables built on the row-list engine,
 * while each table supplies its row views through the pure hooks. Look setters store a value, then
 * call a hook that redraws, relays out or refreshes the checkmarks of the row views now on screen.
 * Background setters rebuild the viewport's palette in applyBackground. Selection calls forward to
 * the engine's KKRowListView, and the default checkmark images are drawn lazily, cached, and
 * dropped by forgetDrawnCheckmarks.
 */
#include "List/KKRowListTableAdapter.h"

#include "Appearance/KKIndicatorOutline.h"
#include "Appearance/KKSystemColors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>

KKRowListTableAdapter::KKRowListTableAdapter(bool allowsEmptySelection)
    : m_allowsEmptySelection(allowsEmptySelection)
{
}

// --- look ----------------------------------------------------------------------------

void KKRowListTableAdapter::applyBackground()
{
    QWidget *viewport = rowList()->viewport();
    QPalette palette = viewport->palette();
    // Later steps win: a source list replaces the control colour, and a valid solid colour
    // replaces both.
    QColor background = KKSystemColors::controlBackgroundColor();
    if (m_sourceListStyle)
        background = QApplication::palette().color(QPalette::Window);
    if (m_solidBackgroundColor.isValid())
        background = m_solidBackgroundColor;
    // A translucent list keeps its palette colours but no longer fills, so the parent shows
    // through.
    viewport->setAutoFillBackground(!m_translucent);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Window, background);
    // Base and Window get the same colour, so the fill looks the same whichever role is painted.
    viewport->setBackgroundRole(QPalette::Base);
    viewport->setPalette(palette);
}

void KKRowListTableAdapter::setSourceListStyle(bool sourceList)
{
    m_sourceListStyle = sourceList;
    applyBackground();
}

void KKRowListTableAdapter::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    if (translucent)
        m_sourceListStyle = false;
    applyBackground();
}

void KKRowListTableAdapter::setSolidBackgroundColor(const QColor &color)
{
    m_solidBackgroundColor = color;
    applyBackground();
}



QColor KKRowListTableAdapter::separatorColor() const
{
    return m_separatorColor.value_or(KKSystemColors::separatorColor());
}

void KKRowListTableAdapter::setSeparatorInset(const QMarginsF &inset)
{
    m_separatorInset = inset;
    separatorInsetChanged();
}





void KKRowListTableAdapter::setInteriorBackgroundStyle(int style)
{
    if (style == m_interiorBackgroundStyle)
        return;
    m_interiorBackgroundStyle = style;
    interiorBackgroundStyleChanged();
}

// --- updates ---------------------------------------------------------------------------

void KKRowListTableAdapter::beginUpdates()
{
    m_hasUncommittedUpdates = true;
    rowList()->beginUpdates();
}

void KKRowListTableAdapter::endUpdates()
{
    m_hasUncommittedUpdates = false;
    rowList()->endUpdates();
}

// --- selection -------------------------------------------------------------------------

void KKRowListTableAdapter::setSelectionStyle(int style)
{
    m_selectionStyle = style;
    selectionStyleChanged();
}

void KKRowListTableAdapter::selectionStyleChanged()
{
    // Style 2 relays out the rows only while selection is allowed; any other style just refreshes
    // the checkmarks.
    if (m_selectionStyle != 2)
        refreshCheckmarks();
    else if (m_allowsSelection)
        relayoutRowViews(true);
}

void KKRowListTableAdapter::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    if (!allows && rowList()->numberOfSelectedRows() > 0)
        rowList()->deselectAll();
    relayoutRowViews(true);
}

void KKRowListTableAdapter::setAllowsMultipleSelection(bool allows)
{
    rowList()->setAllowsMultipleSelection(allows);
}

bool KKRowListTableAdapter::allowsMultipleSelection() const
{
    return rowList()->allowsMultipleSelection();
}

int KKRowListTableAdapter::numberOfSelectedRows() const
{
    return rowList()->numberOfSelectedRows();
}

bool KKRowListTableAdapter::engineHandlesPress(KKRowListView *list, int row, const QMouseEvent *event) const
{
    // In style 1, or with Shift held, the engine always runs its click selection.
    if (m_selectionStyle == 1 || (event && (event->modifiers() & Qt::ShiftModifier)))
        return true;
    if (row < 0 || !list->isRowSelected(row))
        return true;
    // A press on a selected row goes to the engine only when it is the sole selected row and the
    // list may not be emptied; otherwise the table deselects it.
    return !m_allowsEmptySelection && list->numberOfSelectedRows() == 1;
}

void KKRowListTableAdapter::addCurrentSelection(KKRowListView *list, KKIndexSet &rows) const
{
    // The proposal is widened with the rows already selected, so a click adds to the selection
    // rather than replacing it.
    if (m_selectionStyle != 1 && list->allowsMultipleSelection()) {
        const KKIndexSet &now = list->selectedRows();
        rows.insert(now.begin(), now.end());
    }
}

std::vector<std::pair<int, int>> KKRowListTableAdapter::moveSteps(const KKIndexSet &rows, int row)
{
    std::vector<std::pair<int, int>> steps;
    if (rows.empty())
        return steps;
    // The direction is taken from the first moved row alone. Moving down, each earlier move pulls
    // later rows up by one, so each source is i - o and every target is row - 1; moving up, the
    // targets count up from row. Example: rows {1, 3} before row 5 give (1, 4), (2, 4); rows {3,
    // 4} before row 1 give (3, 1), (4, 2).
    const bool down = *rows.begin() < row;
    int o = 0, t = down ? -1 : 0;
    for (int i : rows) {
        if (down) {
            steps.emplace_back(i - o, row + t);
        } else {
            steps.emplace_back(i, row + t);
            ++t;
        }
        ++o;
    }
    return steps;
}

// --- checkmarks ------------------------------------------------------------------------

void KKRowListTableAdapter::setSelectedImage(const QImage &image)
{
    m_selectedImage = image;
    refreshCheckmarks();
}

void KKRowListTableAdapter::setUnselectedImage(const QImage &image)
{
    m_unselectedImage = image;
    refreshCheckmarks();
}

QImage KKRowListTableAdapter::selectedImage()
{
    if (!m_selectedImage.isNull())
        return m_selectedImage;
    // The default is drawn once, at 20x20, in the system's selected-content colour, and cached
    // until forgotten.
    if (m_preferredSelectedImage.isNull())
        m_preferredSelectedImage = selectedImageWithFillColor(
            Qt::white, KKSystemColors::systemSelectedContentBackgroundColor(), QSizeF(20, 20));
    return m_preferredSelectedImage;
}

QImage KKRowListTableAdapter::unselectedImage()
{
    if (!m_unselectedImage.isNull())
        return m_unselectedImage;
    if (m_preferredUnselectedImage.isNull())
        // The ring is an empty check box: it keeps the outline rule of them all.
        m_preferredUnselectedImage = unselectedImageWithBorderColor(KKIndicatorOutline::color(), 1, QSizeF(20, 20));
    return m_preferredUnselectedImage;
}

void KKRowListTableAdapter::forgetDrawnCheckmarks()
{
    // Only images the caller has not set are dropped, and the checkmarks refresh only when at
    // least one default is in use.
    const bool defaults = m_selectedImage.isNull() || m_unselectedImage.isNull();
    if (m_selectedImage.isNull())
        m_preferredSelectedImage = QImage();
    if (m_unselectedImage.isNull())
        m_preferredUnselectedImage = QImage();
    if (defaults)
        refreshCheckmarks();
}

QImage KKRowListTableAdapter::selectedImageWithFillColor(const QColor &fill, const QColor &background,
                                                         const QSizeF &size)
{
    const QSize pixels = size.toSize();
    // At least 1x1, so a zero size still gives a non-null image.
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawEllipse(QRectF(QPointF(0, 0), size));
    // The tick fills the middle half of the disc.
    const double w = size.width(), h = size.height();
    const QRectF tick(0.25 * w, 0.25 * h, 0.5 * w, 0.5 * h);
    QPainterPath path;
    // For 20x20 the tick box is (5, 5, 10, 10), the path runs (5.5, 10.5), (8.8, 13.8), (14.8,
    // 6.5), and the pen width is max(1.5, 2) = 2.
    path.moveTo(tick.left() + tick.width() * 0.05, tick.top() + tick.height() * 0.55);
    path.lineTo(tick.left() + tick.width() * 0.38, tick.top() + tick.height() * 0.88);
    path.lineTo(tick.right() - tick.width() * 0.02, tick.top() + tick.height() * 0.15);
    QPen pen(fill, std::max(1.5, w / 10));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    return image;
}

QImage KKRowListTableAdapter::unselectedImageWithBorderColor(const QColor &border, double lineWidth,
                                                             const QSizeF &size)
{
    const QSize pixels = size.toSize();
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, lineWidth));
    painter.setBrush(Qt::NoBrush);
    // The ellipse is inset by half the pen width so the stroke stays inside the image; for 20x20
    // and width 1 it is (0.5, 0.5, 19, 19).
    painter.drawEllipse(QRectF(lineWidth / 2, lineWidth / 2, size.width() - lineWidth, size.height() - lineWidth));
    return image;
}
