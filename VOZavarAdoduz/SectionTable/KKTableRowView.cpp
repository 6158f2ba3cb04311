/*
 * Draws one flat row of a sectioned table and lays out its cell, a checkmark image and a sort
 * handle inside it. The row keeps its own selection state and whether the next row is selected. It
 * reads each style, image and colour from the owning table during layout and paint, so a change in
 * the table shows here only after the next relayout or repaint. Frames come from
 * KKTableRowViewLayout, fed a plain input each time, and the row then creates, hides or deletes
 * its image views to match. The cell is made a child widget, and its context menu events reach
 * this row first.
 */
#include "SectionTable/KKTableRowView.h"

#include "Appearance/KKSystemColors.h"
#include "Image/KKImageView.h"
#include "SectionTable/KKPrivateTableView.h"
#include "SectionTable/KKTableRowViewLayout.h"
#include "SectionTable/KKTableView.h"
#include "SectionTable/KKTableViewCell.h"
#include "Table/KKSimpleTableRowLayout.h"

#include <QContextMenuEvent>
#include <QLinearGradient>
#include <QPainter>

KKTableRowView::KKTableRowView(KKTableView *table)
    : QWidget(nullptr)
    , m_table(table)
{
    // Off because paintEvent paints everything the row shows itself: the selection, the separators
    // and, for a floating row, the window colour.
    setAutoFillBackground(false);
}

KKTableViewCell *KKTableRowView::kktableViewCell() const
{
    return qobject_cast<KKTableViewCell *>(m_cell.data());
}

void KKTableRowView::setCell(QWidget *cell)
{
    // Only the filter leaves the old cell; setCell neither deletes nor reparents that widget.
    if (m_cell && m_cell != cell)
        m_cell->removeEventFilter(this);
    m_cell = cell;
    if (cell) {
        cell->setParent(this);
        // Context clicks pass here first, so the table can put its own menu
        // in place of the cell's.
        cell->installEventFilter(this);
        cell->show();
    }
    layoutRowViewSubviews();
}

QWidget *KKTableRowView::takeCell()
{
    // The cell keeps this row view as its parent; only the pointer and the event filter are
    // dropped.
    QWidget *cell = m_cell;
    if (cell)
        cell->removeEventFilter(this);
    m_cell = nullptr;
    return cell;
}

bool KKTableRowView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu && watched == m_cell && m_table && !m_table->isUseCellMenuIfExists()) {
        // Handled here whatever the table has: the cell's menu is off.
        m_table->popUpMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        // Returning true stops the event here, so the cell's own menu never opens.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int KKTableRowView::interiorBackgroundStyle() const
{
    // Any non-zero table interior style overrides the row and answers 0; otherwise the answer is 1
    // only for a selected row in an emphasized table.
    if (m_table && m_table->interiorBackgroundStyle() != 0)
        return 0;
    return m_selected && isEmphasized() ? 1 : 0;
}

void KKTableRowView::backgroundStyleChanged()
{
    if (KKTableViewCell *cell = kktableViewCell())
        cell->backgroundStyleChanged();
}

void KKTableRowView::setSelected(bool selected)
{
    const bool changed = selected != m_selected;
    m_selected = selected;
    // On a real change, the checkmark image is swapped before the cell is told and the row
    // repaints.
    if (changed) {
        updateSelectionImageIfNeeded();
        if (auto *cell = kktableViewCell())
            cell->selectionStateChanged();
        update();
    }
}

void KKTableRowView::setNextRowSelected(bool selected)
{
    if (selected == m_nextRowSelected)
        return;
    m_nextRowSelected = selected;
    // The flag is read only by drawSeparators, so a repaint is requested only when the table's
    // separator style is not 0.
    if (m_table && m_table->separatorStyle() != 0)
        update();
}

bool KKTableRowView::isEmphasized() const
{
    if (!m_table)
        return false;
    return m_table->alwaysEmphasizedSelectionBackground() || m_table->tableView()->isEmphasized();
}

QColor KKTableRowView::defaultBackgroundColor() const
{
    return isEmphasized() ? KKSystemColors::systemSelectedContentBackgroundColor()
                          : KKSystemColors::systemUnemphasizedSelectedContentBackgroundColor();
}

void KKTableRowView::updateSelectionImageIfNeeded()
{
    // A checkmark is kept only while the table uses selection style 2 and allows selection. The
    // row relays out only when the new image's size differs, since an image of the same size keeps
    // the same frames.
    if (m_table && m_table->selectionStyle() == 2 && m_table->allowsSelection()) {
        if (!m_checkmark)
            m_checkmark = new KKImageView(this);
        const QSize before = m_checkmark->intrinsicSize();
        m_checkmark->setImage(m_selected ? m_table->selectedImage() : m_table->unselectedImage());
        if (m_checkmark->intrinsicSize() != before)
            layoutRowViewSubviews();
    } else if (m_checkmark) {
        delete m_checkmark;
        m_checkmark = nullptr;
        layoutRowViewSubviews();
    }
}

void KKTableRowView::layoutRowViewSubviews()
{
    KKTableRowViewLayout::Input in;
    in.row = QSizeF(size());
    in.rowCode = m_rowIndexPath.row;
    if (m_table) {
        in.selectionStyle = m_table->selectionStyle();
        in.allowsSelection = m_table->allowsSelection();
        in.sortStyle = m_table->sortStyle();
    }
    // Image views are created here only for data rows (non-negative row code). A checkmark that
    // already exists on a header or footer gets no size in the input, and its visibility is left
    // to the layout.
    if (in.selectionStyle == 2 && in.allowsSelection && in.rowCode >= 0) {
        if (!m_checkmark) {
            m_checkmark = new KKImageView(this);
            m_checkmark->setImage(m_selected ? m_table->selectedImage() : m_table->unselectedImage());
        }
        in.checkmarkSize = QSizeF(m_checkmark->intrinsicSize());
    }
    if (in.sortStyle == 2 && in.rowCode >= 0) {
        if (!m_sorting) {
            m_sorting = new KKImageView(this);
            m_sorting->setImage(m_table->sortingImage());
        }
        in.sortImageSize = QSizeF(m_sorting->intrinsicSize());
    }
    const auto frames = KKTableRowViewLayout::layout(in);
    if (m_checkmark) {
        m_checkmark->setVisible(frames.showCheckmark);
        if (frames.showCheckmark)
            m_checkmark->setGeometry(frames.checkmark.toAlignedRect());
    }
    if (m_sorting) {
        // The sort handle is deleted as soon as the table's sort style leaves 2, whereas the
        // checkmark is deleted only by updateSelectionImageIfNeeded.
        if (in.sortStyle != 2) {
            delete m_sorting;
            m_sorting = nullptr;
        } else {
            m_sorting->setVisible(frames.showSortHandle);
            if (frames.showSortHandle)
                m_sorting->setGeometry(frames.sortHandle.toAlignedRect());
        }
    }
    if (m_cell)
        m_cell->setGeometry(frames.cell.toAlignedRect());
}

void KKTableRowView::resizeEvent(QResizeEvent *)
{
    layoutRowViewSubviews();
}

void KKTableRowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_floatingRowStyle && m_table && m_table->style() == 0)
        painter.fillRect(rect(), palette().color(QPalette::Window)); // a floating header hides the rows under it
    // Selection is painted only for data rows, so headers and footers never show it. Separators
    // are drawn last, on top of it.
    if (m_selected && m_rowIndexPath.row >= 0)
        drawSelection(painter);
    drawSeparators(painter);
}

void KKTableRowView::drawSelection(QPainter &painter)
{
    const double w = width();
    const double h = height();
    if (w == 0 || h == 0)
        return;
    const QRectF area(0, 0, w, h);
    if (!m_table) {
        painter.fillRect(area, defaultBackgroundColor());
        return;
    }
    const QColor color = m_table->selectionBackgroundColor();
    const auto colors = m_table->selectionBackgroundColors();
    const QImage image = m_table->selectionBackgroundImage();
    // A custom background is used only while the row is emphasized; an unemphasized selection
    // falls back to the system unemphasized colour.
    const bool custom = color.isValid() || colors.size() >= 2 || !image.isNull();
    if (!custom || !isEmphasized()) {
        painter.fillRect(area, defaultBackgroundColor());
        return;
    }
    // The order of preference is a solid colour, then a left-to-right gradient of the first two
    // colours (any others are ignored), then the image.
    if (color.isValid()) {
        painter.fillRect(area, color);
    } else if (colors.size() >= 2) {
        QLinearGradient gradient(0, 0, w, 0);
        gradient.setColorAt(0, colors[0]);
        gradient.setColorAt(1, colors[1]);
        painter.fillRect(area, gradient);
    } else {
        // The image is placed at its logical size: a 200 by 40 image at ratio 2 is placed as 100
        // by 20.
        const QSizeF imageSize = QSizeF(image.size()) / image.devicePixelRatio();
        const QRectF target = KKSimpleTableRowLayout::selectionImageRect(area.size(), imageSize);
        if (!target.isEmpty()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, image);
        }
    }
}

void KKTableRowView::drawSeparators(QPainter &painter)
{
    if (!m_table)
        return;
    KKTableRowViewLayout::SeparatorInput in;
    in.row = QSizeF(size());
    in.rowCode = m_rowIndexPath.row;
    // Paths with a negative section have no section to count and pass 0.
    in.rowsInSection = m_rowIndexPath.section >= 0 ? m_table->numberOfRowsInSection(int(m_rowIndexPath.section)) : 0;
    in.grouped = m_table->style() == 1;
    in.separatorStyle = m_table->separatorStyle();
    in.hasColor = m_table->separatorColor().isValid();
    in.selected = m_selected;
    in.nextRowSelected = m_nextRowSelected;
    in.lineWidth = m_table->separatorLineWidth();
    // A table-wide inset wins. Otherwise the cell's left inset is shifted by the cell's x, so it
    // is measured from the row's left edge. With neither, the input keeps its defaults.
    if (m_table->usesCustomSeparatorInset()) {
        in.left = m_table->separatorInset().left();
        in.right = m_table->separatorInset().right();
    } else if (auto *cell = kktableViewCell()) {
        in.left = cell->separatorInset().left() + (m_cell ? m_cell->x() : 0);
        in.right = cell->separatorInset().right();
    }
    for (const QRectF &line : KKTableRowViewLayout::separators(in))
        painter.fillRect(line, m_table->separatorColor());
}
