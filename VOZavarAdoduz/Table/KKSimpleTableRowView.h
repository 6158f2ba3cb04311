#pragma once

#include "Table/KKSimpleTableRowLayout.h"

#include <QPointer>
#include <QWidget>

class KKImageView;
class KKSimpleTableView;
class KKSimpleTableViewCell;

// The row of a simple table: places the row's cell beside an optional
// checkmark or sort handle, and draws the background, the separators and the
// selection background from the table's settings, read at the time of use.
class KKSimpleTableRowView : public QWidget
{
    Q_OBJECT
public:
    explicit KKSimpleTableRowView(KKSimpleTableView *table, QWidget *parent = nullptr);

    KKSimpleTableView *tableView() const { return m_table; }

    // The cell shown (column 0): reparented into the row.
    void setCell(QWidget *cell);
    QWidget *cell() const { return m_cell; }
    QWidget *takeCell();
    KKSimpleTableViewCell *simpleTableViewCell() const;

    // The row shown, as the table last placed it (0 without a table).
    int rowIndex() const { return m_table ? m_row : 0; }
    void setRowIndex(int row) { m_row = row; }
    bool isFooterView() const;
    bool isDisplayCheckmark() const;

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setNextRowSelected(bool selected);
    bool isNextRowSelected() const { return m_nextRowSelected; }
    bool isEmphasized() const;
    // 0 normal; 1 emphasized (a selected row in the accent colour): what cells
    // pick their text colour by. Always 0 when the table asks for it.
    int interiorBackgroundStyle() const;
    QColor defaultBackgroundColor() const;

    KKImageView *checkmarkImageView(); // made on first use
    KKImageView *existingCheckmarkImageView() const { return m_checkmark; }
    KKImageView *sortImageView();      // made on first use
    KKImageView *existingSortImageView() const { return m_sort; }

    void layoutRowViewSubviews();
    void updateSelectionImageIfNeeded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    KKSimpleTableRowLayout::Input layoutInput();
    void drawBackground(class QPainter &painter);
    void drawSelection(class QPainter &painter);
    void drawSeparators(class QPainter &painter);

    QPointer<KKSimpleTableView> m_table;
    QPointer<QWidget> m_cell;
    KKImageView *m_checkmark = nullptr;
    KKImageView *m_sort = nullptr;
    int m_row = 0;
    bool m_selected = false;
    bool m_nextRowSelected = false;
};
