/*
 * One row of a simple outline as a widget: it holds the row's cell widget and an optional
 * checkmark image, and paints background, selection, separators and the disclosure chevron itself.
 * It learns what it shows by asking its outline for the position of its flat row, feeds that into
 * KKSimpleOutlineRowLayout and applies the resulting frames. Layout runs on resize, on a new cell
 * and when the checkmark image changes size; a selection change swaps the checkmark image and
 * repaints.
 */
#include "Outline/KKSimpleOutlineRowView.h"

#include "Appearance/KKSystemColors.h"
#include "Image/KKImageView.h"
#include "Outline/KKPrivateOutlineView.h"
#include "Outline/KKSimpleOutlineView.h"
#include "Table/KKSimpleTableViewCell.h"

#include <QPainter>
#include <QPainterPath>

namespace L = KKSimpleOutlineRowLayout;
using Kind = KKSimpleOutlineItemTree::Kind;

KKSimpleOutlineRowView::KKSimpleOutlineRowView(KKSimpleOutlineView *outline, QWidget *parent)
    : QWidget(parent)
    , m_outline(outline)
{
}

KKSimpleOutlineView *KKSimpleOutlineRowView::simpleOutlineView() const
{
    return m_outline;
}

int KKSimpleOutlineRowView::rowIndex() const
{
    // Without an outline the stored row means nothing, so -1 is answered.
    return m_outline ? m_row : -1;
}

void KKSimpleOutlineRowView::setCell(QWidget *cell)
{
    // The same cell again only gets its frame recomputed.
    if (m_cell == cell) {
        layoutRowViewSubviews();
        return;
    }
    // The old cell is hidden only when it is a child of this row; it is not deleted or reparented
    // here.
    if (m_cell && m_cell->parentWidget() == this)
        m_cell->hide();
    m_cell = cell;
    if (!cell) {
        layoutRowViewSubviews();
        return;
    }
    if (cell->parentWidget() != this)
        cell->setParent(this);
    // Frames are set before showing so the cell first appears at its laid-out place; then a table
    // cell is told which row view now holds it.
    layoutRowViewSubviews();
    cell->show();
    if (auto *simple = qobject_cast<KKSimpleTableViewCell *>(cell))
        simple->outlineRowViewDidChange(this);
}

QWidget *KKSimpleOutlineRowView::takeCell()
{
    // Hands the cell back as it is: it stays a child of this row and stays visible.
    QWidget *cell = m_cell;
    m_cell = nullptr;
    return cell;
}

KKSimpleTableViewCell *KKSimpleOutlineRowView::simpleTableViewCell() const
{
    return qobject_cast<KKSimpleTableViewCell *>(m_cell.data());
}

KKSimpleOutlineItemTree::Position KKSimpleOutlineRowView::position() const
{
    return m_outline ? m_outline->positionOfRow(m_row) : KKSimpleOutlineItemTree::Position{};
}

bool KKSimpleOutlineRowView::isHeader() const
{
    return position().kind == Kind::Header;
}

bool KKSimpleOutlineRowView::isFooterView() const
{
    if (!m_outline)
        return false;
    if (QWidget *footer = m_outline->footerView())
        return m_cell == footer;
    return !m_cell; // with no footer view, a row without a view counts as one
}

bool KKSimpleOutlineRowView::isFirstRowOfSection() const
{
    const auto p = position();
    return p.kind == Kind::Row && p.row == 0;
}

bool KKSimpleOutlineRowView::isLastRowOfSection() const
{
    const auto p = position();
    // Only a Kind::Row reaches the outline call, and a row view without an outline answers
    // Kind::None, so the pointer is never dereferenced empty.
    return p.kind == Kind::Row && p.row == m_outline->numberOfRowsInSection(p.section) - 1;
}

bool KKSimpleOutlineRowView::isDisplayCheckmark() const
{
    return m_outline && m_outline->selectionStyle() == 2;
}

L::Kind KKSimpleOutlineRowView::kind() const
{
    // The footer is decided by the cell rather than the position, and checked first so it is never
    // taken for a data row.
    if (isFooterView())
        return L::Kind::Footer;
    return isHeader() ? L::Kind::Header : L::Kind::Row;
}

void KKSimpleOutlineRowView::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // The image is swapped only when checkmarks are in use and the view already exists; otherwise
    // layout creates it later.
    if (isDisplayCheckmark() && m_outline->allowsSelection() && m_checkmark)
        m_checkmark->setImage(selected ? m_outline->selectedImage() : m_outline->unselectedImage());
    update();
    if (auto *cell = simpleTableViewCell())
        cell->outlineRowViewDidChange(this);
}

void KKSimpleOutlineRowView::setNextRowSelected(bool selected)
{
    if (m_nextRowSelected == selected)
        return;
    m_nextRowSelected = selected;
    // The next row's selection changes only separator lines, so with separators off no repaint is
    // needed.
    if (m_outline && m_outline->separatorStyle() != 0)
        update();
}

bool KKSimpleOutlineRowView::isEmphasized() const
{
    if (!m_outline)
        return false;
    return m_outline->alwaysEmphasizedSelectionBackground() || m_outline->outlineView()->isEmphasized();
}

int KKSimpleOutlineRowView::interiorBackgroundStyle() const
{
    // Any non-zero outline style turns the row's own style off; otherwise 1 marks a selected row
    // in an emphasized view.
    if (m_outline && m_outline->interiorBackgroundStyle() != 0)
        return 0;
    return m_selected && isEmphasized() ? 1 : 0;
}

QColor KKSimpleOutlineRowView::defaultBackgroundColor() const
{
    return isEmphasized() ? KKSystemColors::systemSelectedContentBackgroundColor()
                          : KKSystemColors::systemUnemphasizedSelectedContentBackgroundColor();
}

KKImageView *KKSimpleOutlineRowView::checkmarkImageView()
{
    // Created on first use as a child, so rows without checkmarks carry no image view.
    if (!m_checkmark) {
        m_checkmark = new KKImageView(this);
        m_checkmark->show();
    }
    return m_checkmark;
}

void KKSimpleOutlineRowView::layoutRowViewSubviews()
{
    L::Input input;
    input.row = QSizeF(size());
    input.kind = kind();
    input.checkmarks = m_outline && isDisplayCheckmark() && m_outline->allowsSelection();
    if (input.checkmarks && input.kind == L::Kind::Row) {
        KKImageView *view = checkmarkImageView();
        // An image is set first when none is, so the intrinsic size used for the frames is the
        // real one.
        if (view->image().isNull())
            view->setImage(m_selected ? m_outline->selectedImage() : m_outline->unselectedImage());
        input.checkmarkImageSize = QSizeF(view->intrinsicSize());
    }
    const auto p = position();
    // The outline is asked only for a header, and a header is only found while an outline exists.
    input.disclosure = p.kind == Kind::Header && m_outline->showsOutlineCellForSection(p.section);
    const L::Frames frames = L::layout(input);
    if (m_checkmark) {
        m_checkmark->setVisible(frames.showCheckmark);
        if (frames.showCheckmark)
            m_checkmark->setGeometry(frames.checkmark.toRect());
    }
    // The chevron is painted by this row, not a child widget, so a moved or dropped triangle needs
    // a repaint.
    if (m_disclosure != frames.disclosure) {
        m_disclosure = frames.disclosure;
        update();
    }
    if (m_cell)
        m_cell->setGeometry(frames.cell.toRect());
}

void KKSimpleOutlineRowView::updateSelectionImageIfNeeded()
{
    if (m_outline && isDisplayCheckmark() && m_outline->allowsSelection()) {
        if (kind() != L::Kind::Row)
            return;
        KKImageView *view = checkmarkImageView();
        const QSize before = view->intrinsicSize();
        view->setImage(m_selected ? m_outline->selectedImage() : m_outline->unselectedImage());
        // Re-layout only when the new image differs in size; a same-size swap just shows the new
        // image.
        if (view->intrinsicSize() != before)
            layoutRowViewSubviews();
        return;
    }
    // Checkmarks no longer apply: the view is deleted and the re-layout gives the cell its full
    // width back.
    if (m_checkmark) {
        delete m_checkmark;
        m_checkmark = nullptr;
        layoutRowViewSubviews();
    }
}

void KKSimpleOutlineRowView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutRowViewSubviews();
}

void KKSimpleOutlineRowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Order matters: selection over background, separators over selection, chevron on top.
    drawBackground(painter);
    if (m_selected)
        drawSelection(painter);
    drawSeparators(painter);
    drawDisclosure(painter);
}

void KKSimpleOutlineRowView::drawBackground(QPainter &painter)
{
    if (!m_outline || isFooterView())
        return;
    const QColor color = isHeader() ? m_outline->headerBackgroundColor() : m_outline->cellBackgroundColor();
    if (color.isValid())
        painter.fillRect(QRectF(0, 0, width(), height()), color);
    else if (isHeader() && m_outline->style() == 0)
        // A floating header covers the rows scrolling under it.
        painter.fillRect(rect(), m_outline->outlineView()->viewport()->palette().color(QPalette::Base));
}

void KKSimpleOutlineRowView::drawSelection(QPainter &painter)
{
    if (isFooterView() || width() == 0 || height() == 0)
        return;
    const QSizeF row(width(), height());
    const QMarginsF inset = m_outline ? m_outline->selectionBackgroundInset() : QMarginsF();
    const double radius = m_outline ? m_outline->selectionBackgroundCornerRadius() : 0;
    const QRectF fill = L::selectionRect(row, inset);
    const QColor custom = m_outline ? m_outline->selectionBackgroundColor() : QColor();
    const QImage image = m_outline ? m_outline->selectionBackgroundImage() : QImage();
    QColor color = defaultBackgroundColor();
    // A custom colour or image applies only while emphasized; otherwise the default unemphasized
    // colour fills the row.
    if ((custom.isValid() || !image.isNull()) && isEmphasized()) {
        if (!custom.isValid()) {
            // Sized in device-independent pixels: a 200x88 image at ratio 2 counts as 100x44. The
            // image ignores the inset and corner radius, and no fill is drawn under it.
            const QSizeF imageSize = QSizeF(image.size()) / image.devicePixelRatio();
            const QRectF target = KKSimpleTableRowLayout::selectionImageRect(row, imageSize);
            if (!target.isEmpty()) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(target, image);
            }
            return;
        }
        color = custom;
    }
    if (radius > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(fill, radius, radius);
        painter.fillPath(path, color);
        // Turned off again so the separators drawn next stay pixel-aligned.
        painter.setRenderHint(QPainter::Antialiasing, false);
    } else {
        painter.fillRect(fill, color);
    }
}

void KKSimpleOutlineRowView::drawSeparators(QPainter &painter)
{
    if (!m_outline)
        return;
    L::SeparatorInput input;
    input.row = QSizeF(size());
    input.kind = kind();
    input.style = m_outline->separatorStyle();
    // The colours stay here; the layout only learns which exist and answers a role per line.
    const QColor color = m_outline->separatorColor();
    input.hasColor = color.isValid();
    input.lineWidth = m_outline->separatorLineWidth();
    input.selected = m_selected;
    input.nextRowSelected = m_nextRowSelected;
    input.firstRowOfSection = isFirstRowOfSection();
    input.lastRowOfSection = isLastRowOfSection();
    if (const auto *cell = simpleTableViewCell())
        input.cellInset = cell->separatorInset();
    input.outlineInset = m_outline->separatorInset();
    const QColor top = m_outline->headerTopSeparatorColor();
    const QColor bottom = m_outline->headerBottomSeparatorColor();
    input.hasHeaderTopColor = top.isValid();
    input.hasHeaderBottomColor = bottom.isValid();
    input.headerTopInset = m_outline->headerTopSeparatorInset();
    input.headerBottomInset = m_outline->headerBottomSeparatorInset();
    const auto lines = L::separators(input);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto &[line, role] : lines) {
        const QColor stroke = role == L::LineColor::HeaderTop ? top : role == L::LineColor::HeaderBottom ? bottom : color;
        // Filled as a band so a 1 px stroke covers exactly one pixel row.
        const double y = line.line.y1();
        // With lineWidth 0.5 a bottom line has y1 at height minus 0.5 and width 1, so the band
        // covers height minus 1 to height.
        painter.fillRect(QRectF(line.line.x1(), y - line.width / 2, line.line.x2() - line.line.x1(), line.width),
                         stroke);
    }
}

void KKSimpleOutlineRowView::drawDisclosure(QPainter &painter)
{
    if (m_disclosure.isEmpty() || !m_outline)
        return;
    // A chevron: pointing down while the section is open, right while closed.
    const bool open = m_outline->isSectionExpanded(position().section);
    const QPointF c = m_disclosure.center();
    // Half the chevron's span: open, it runs from 3.5 left of the centre to 3.5 right and from
    // 1.75 above to 1.75 below.
    const double s = 3.5;
    QPainterPath path;
    if (open) {
        path.moveTo(c.x() - s, c.y() - s / 2);
        path.lineTo(c.x(), c.y() + s / 2);
        path.lineTo(c.x() + s, c.y() - s / 2);
    } else {
        path.moveTo(c.x() - s / 2, c.y() - s);
        path.lineTo(c.x() + s / 2, c.y());
        path.lineTo(c.x() - s / 2, c.y() + s);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(KKSystemColors::secondaryLabelColor(), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}
