/*
 * Row widget that holds one cell inside the simple table's row list and adds a checkmark or
 * sort-handle image view beside it. Geometry comes from KKSimpleTableRowLayout, fed each time
 * layout runs with the table's settings and the delegate's answers for this row, so setting
 * changes show after the next layout or repaint. The table pushes selection state in; that swaps
 * the checkmark image, repaints the row and notifies a simple table cell. Painting goes
 * background, then selection, then separators, so separators stay above a selection fill.
 */
#include "Table/KKSimpleTableRowView.h"

#include "Appearance/KKSystemColors.h"
#include "Image/KKImageView.h"
#include "Table/KKPrivateSimpleTableView.h"
#include "Table/KKSimpleTableView.h"
#include "Table/KKSimpleTableViewCell.h"

#include <QPainter>
#include <QPainterPath>

KKSimpleTableRowView::KKSimpleTableRowView(KKSimpleTableView *table, QWidget *parent)
    : QWidget(parent)
    , m_table(table)
{
    // Rows are not opaque: any area no background colour fills shows what lies behind.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void KKSimpleTableRowView::setCell(QWidget *cell)
{
    if (m_cell == cell)
        return;
    // Only a previous cell still parented here is hidden; one already moved to another row is left
    // as it is.
    if (m_cell && m_cell->parentWidget() == this)
        m_cell->hide();
    m_cell = cell;
    if (!cell)
        return;
    if (cell->parentWidget() != this)
        cell->setParent(this);
    // Layout runs before the cell is shown, so it never appears at a stale geometry.
    layoutRowViewSubviews();
    cell->show();
    // Simple table cells are told which row view now holds them.
    if (auto *simple = qobject_cast<KKSimpleTableViewCell *>(cell))
        simple->rowViewDidChange(this);
}

QWidget *KKSimpleTableRowView::takeCell()
{
    // Hands the cell back without hiding or reparenting it; the caller decides where it goes next.
    QWidget *cell = m_cell;
    m_cell = nullptr;
    return cell;
}

KKSimpleTableViewCell *KKSimpleTableRowView::simpleTableViewCell() const
{
    return qobject_cast<KKSimpleTableViewCell *>(m_cell.data());
}

bool KKSimpleTableRowView::isFooterView() const
{
    // The footer is recognised by identity with the table's footer view, not by row index.
    return m_table && m_cell && m_cell == m_table->footerView();
}

bool KKSimpleTableRowView::isDisplayCheckmark() const
{
    return m_table && (m_table->selectionStyle() == 2 || m_table->selectionStyle() == 3);
}

void KKSimpleTableRowView::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // Only an existing checkmark view is updated; layout creates it when it is needed.
    if (isDisplayCheckmark() && m_table->allowsSelection() && m_checkmark)
        m_checkmark->setImage(selected ? m_table->selectedImage() : m_table->unselectedImage());
    update();
    if (auto *cell = simpleTableViewCell())
        cell->selectionDidChange();
}

void KKSimpleTableRowView::setNextRowSelected(bool selected)
{
    if (m_nextRowSelected == selected)
        return;
    m_nextRowSelected = selected;
    // Repaints only when separators are drawn, since the flag only suppresses this row's bottom
    // separator.
    if (m_table && m_table->separatorStyle() != 0)
        update();
}

bool KKSimpleTableRowView::isEmphasized() const
{
    if (!m_table)
        return false;
    // Either the table forces emphasis or the inner list reports it.
    return m_table->alwaysEmphasizedSelectionBackground() || m_table->tableView()->isEmphasized();
}

int KKSimpleTableRowView::interiorBackgroundStyle() const
{
    // A table with a non-zero interior style forces 0 for every row, selected or not.
    if (m_table && m_table->interiorBackgroundStyle() != 0)
        return 0;
    return m_selected && isEmphasized() ? 1 : 0;
}

QColor KKSimpleTableRowView::defaultBackgroundColor() const
{
    return isEmphasized() ? KKSystemColors::systemSelectedContentBackgroundColor()
                          : KKSystemColors::systemUnemphasizedSelectedContentBackgroundColor();
}

KKImageView *KKSimpleTableRowView::checkmarkImageView()
{
    if (!m_checkmark) {
        m_checkmark = new KKImageView(this);
        m_checkmark->show();
    }
    return m_checkmark;
}

KKImageView *KKSimpleTableRowView::sortImageView()
{
    if (!m_sort) {
        m_sort = new KKImageView(this);
        // The handle image is set once, at creation; without a table it is a null image.
        m_sort->setImage(m_table ? m_table->sortImage() : QImage());
        m_sort->show();
    }
    return m_sort;
}

KKSimpleTableRowLayout::Input KKSimpleTableRowView::layoutInput()
{
    KKSimpleTableRowLayout::Input input;
    input.row = QSizeF(size());
    if (!m_table)
        return input;
    input.footer = isFooterView();
    const int row = rowIndex();
    const KKSimpleTableViewDelegate *d = m_table->delegate();
    // A missing delegate or missing callback counts as yes, for selecting and for moving alike.
    input.selectable = !(d && d->canSelectRow) || d->canSelectRow(m_table, row);
    input.movable = !(d && d->canMoveRow) || d->canMoveRow(m_table, row);
    input.selectionStyle = m_table->selectionStyle();
    input.allowsSelection = m_table->allowsSelection();
    input.checkmarkMargin = m_table->checkmarkMargin();
    input.checkmarkSize = m_table->checkmarkSize();
    input.dragSortStyle = m_table->dragSortStyle();
    return input;
}

void KKSimpleTableRowView::layoutRowViewSubviews()
{
    KKSimpleTableRowLayout::Input input = layoutInput();
    // These are the same conditions as the layout's checkmark branch, so the view is created only
    // when it will be shown.
    const bool checkmarks = m_table && isDisplayCheckmark() && input.allowsSelection && !input.footer && input.selectable;
    if (checkmarks) {
        KKImageView *view = checkmarkImageView();
        // An empty checkmark view first gets the image for the current state, so that its
        // intrinsic size can be measured.
        if (view->image().isNull())
            view->setImage(m_selected ? m_table->selectedImage() : m_table->unselectedImage());
        input.checkmarkImageSize = QSizeF(view->intrinsicSize());
    } else if (m_table && m_table->dragSortStyle() == 2 && !input.footer && input.movable) {
        input.sortImageSize = QSizeF(sortImageView()->intrinsicSize());
    }
    const auto frames = KKSimpleTableRowLayout::layout(input);
    if (m_checkmark) {
        m_checkmark->setVisible(frames.showCheckmark);
        if (frames.showCheckmark)
            m_checkmark->setGeometry(frames.checkmark.toRect());
    }
    // The sort view is left alone while a checkmark shows. With a drag style other than 2 it is
    // deleted rather than hidden, and created again on demand.
    if (!frames.showCheckmark) {
        if (frames.dropSortHandle) {
            delete m_sort;
            m_sort = nullptr;
        } else if (m_sort) {
            m_sort->setVisible(frames.showSortHandle);
            if (frames.showSortHandle)
                m_sort->setGeometry(frames.sortHandle.toRect());
        }
    }
    if (m_cell)
        m_cell->setGeometry(frames.cell.toRect());
}

void KKSimpleTableRowView::updateSelectionImageIfNeeded()
{
    // Swapping the image can change the checkmark's size; layout runs again only when it did.
    if (m_table && isDisplayCheckmark() && m_table->allowsSelection()) {
        KKImageView *view = checkmarkImageView();
        const QSize before = view->intrinsicSize();
        view->setImage(m_selected ? m_table->selectedImage() : m_table->unselectedImage());
        if (view->intrinsicSize() != before)
            layoutRowViewSubviews();
        return;
    }
    // When checkmarks no longer apply, the view is deleted and layout widens the cell into the
    // freed space.
    if (m_checkmark) {
        delete m_checkmark;
        m_checkmark = nullptr;
        layoutRowViewSubviews();
    }
}

void KKSimpleTableRowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Every size change recomputes all frames from the new row size.
    layoutRowViewSubviews();
}

void KKSimpleTableRowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawBackground(painter);
    if (m_selected)
        drawSelection(painter);
    drawSeparators(painter);
}

void KKSimpleTableRowView::drawBackground(QPainter &painter)
{
    if (!m_table || isFooterView())
        return;
    QColor color;
    // The delegate's per-row colour wins. An invalid answer falls back to the table's cell
    // background, and if that is invalid too nothing is painted.
    if (const auto *d = m_table->delegate(); d && d->backgroundColorForRow)
        color = d->backgroundColorForRow(m_table, rowIndex());
    if (!color.isValid())
        color = m_table->cellBackgroundColor();
    if (color.isValid())
        painter.fillRect(QRectF(0, 0, width(), height()), color);
}

void KKSimpleTableRowView::drawSelection(QPainter &painter)
{
    if (isFooterView() || width() == 0 || height() == 0)
        return;
    const QRectF rect(0, 0, width(), height());
    const QColor color = m_table ? m_table->selectionBackgroundColor() : QColor();
    const QImage image = m_table ? m_table->selectionBackgroundImage() : QImage();
    // Without a custom colour or image, or when the row is not emphasized, the system
    // selected-content colour fills the whole row.
    if ((!color.isValid() && image.isNull()) || !isEmphasized()) {
        painter.fillRect(rect, defaultBackgroundColor());
        return;
    }
    // A custom colour takes precedence over an image; it is inset and, with a positive radius,
    // rounded and antialiased.
    if (color.isValid()) {
        const QMarginsF inset = m_table->selectionBackgroundInset();
        const QRectF fill = rect.marginsRemoved(inset);
        const double radius = m_table->selectionBackgroundCornerRadius();
        if (radius > 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(fill, radius, radius);
            painter.fillPath(path, color);
        } else {
            painter.fillRect(fill, color);
        }
        return;
    }
    // Logical size is the pixel size divided by the device pixel ratio: 200x100 at ratio 2 gives
    // 100x50.
    const QSizeF imageSize = QSizeF(image.size()) / image.devicePixelRatio();
    const QRectF target = KKSimpleTableRowLayout::selectionImageRect(rect.size(), imageSize);
    if (!target.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    }
}

void KKSimpleTableRowView::drawSeparators(QPainter &painter)
{
    if (!m_table)
        return;
    KKSimpleTableRowLayout::SeparatorInput input;
    input.row = QSizeF(size());
    input.style = m_table->separatorStyle();
    const QColor color = m_table->separatorColor();
    input.hasColor = color.isValid();
    input.lineWidth = m_table->separatorLineWidth();
    input.selected = m_selected;
    input.nextRowSelected = m_nextRowSelected;
    input.drawIgnoringSelection = m_table->drawSeparatorIgnoreSelected();
    input.footer = isFooterView();
    input.rowIndex = rowIndex();
    input.numberOfRows = m_table->numberOfRows();
    if (const auto *cell = simpleTableViewCell()) {
        input.hasCellInset = true;
        // The cell's inset overrides the table's; the table inset is always passed as the
        // fallback.
        input.cellInset = cell->separatorInset();
    }
    input.tableInset = m_table->separatorInset();
    const auto lines = KKSimpleTableRowLayout::separators(input);
    if (lines.empty())
        return;
    // Antialiasing is off so the filled bands stay on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto &line : lines) {
        // A 1 px stroke centred half a pixel inside the row fills exactly one
        // pixel row; wider strokes are filled as rectangles for the same reason.
        const double y = line.line.y1();
        const QRectF band(line.line.x1(), y - line.width / 2, line.line.x2() - line.line.x1(), line.width);
        painter.fillRect(band, color);
    }
}
