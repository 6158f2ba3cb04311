#pragma once

#include "Outline/KKSimpleOutlineItemTree.h"
#include "Outline/KKSimpleOutlineRowLayout.h"

#include <QPointer>
#include <QWidget>

class KKImageView;
class KKSimpleOutlineView;
class KKSimpleTableViewCell;

// The row of a simple outline (header, data or footer row): places the row's
// cell beside an optional checkmark (data rows) or disclosure triangle
// (headers), and draws the background, the separators of its section and the
// selection fill from the outline's settings, read at the time of use. A
// row whose outline has gone reads every setting as off.
class KKSimpleOutlineRowView : public QWidget
{
    Q_OBJECT
public:
    explicit KKSimpleOutlineRowView(KKSimpleOutlineView *outline, QWidget *parent = nullptr);

    KKSimpleOutlineView *simpleOutlineView() const;

    void setCell(QWidget *cell);
    QWidget *cell() const { return m_cell; }
    QWidget *takeCell();
    KKSimpleTableViewCell *simpleTableViewCell() const;

    int rowIndex() const;
    void setRowIndex(int row) { m_row = row; }
    KKSimpleOutlineItemTree::Position position() const;
    bool isHeader() const;
    bool isFooterView() const;
    bool isFirstRowOfSection() const;
    bool isLastRowOfSection() const;
    bool isDisplayCheckmark() const;

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setNextRowSelected(bool selected);
    bool isNextRowSelected() const { return m_nextRowSelected; }
    bool isEmphasized() const;
    // 0 normal; 1 a selected row in the accent colour (cells pick their text
    // colour by it). Always 0 when the outline asks for it.
    int interiorBackgroundStyle() const;
    QColor defaultBackgroundColor() const;

    KKImageView *checkmarkImageView(); // made on first use
    KKImageView *existingCheckmarkImageView() const { return m_checkmark; }
    QRectF disclosureRect() const { return m_disclosure; }

    void layoutRowViewSubviews();
    void updateSelectionImageIfNeeded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    KKSimpleOutlineRowLayout::Kind kind() const;
    void drawBackground(class QPainter &painter);
    void drawSelection(class QPainter &painter);
    void drawSeparators(class QPainter &painter);
    void drawDisclosure(class QPainter &painter);

    QPointer<KKSimpleOutlineView> m_outline;
    QPointer<QWidget> m_cell;
    KKImageView *m_checkmark = nullptr;
    QRectF m_disclosure;
    int m_row = -1;
    bool m_selected = false;
    bool m_nextRowSelected = false;
};
