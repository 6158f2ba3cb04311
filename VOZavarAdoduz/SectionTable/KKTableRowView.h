#pragma once

#include "List/KKIndexPath.h"

#include <QPointer>
#include <QWidget>

class KKImageView;
class KKTableView;
class KKTableViewCell;

// The row view of every row of a sectioned table: holds the row's cell,
// the checkmark at the left in the checkmark look and the sort handle at the
// right in sort style 2 (KKTableRowViewLayout), draws the separators and the
// selection background (colour, two-colour gradient or image while
// emphasized; the system's selection colours otherwise).
class KKTableRowView : public QWidget
{
    Q_OBJECT
public:
    explicit KKTableRowView(KKTableView *table);

    KKTableView *tableView() const { return m_table; }
    int rowIndex() const { return m_rowIndex; }
    void setRowIndex(int row) { m_rowIndex = row; }
    KKIndexPath rowIndexPath() const { return m_rowIndexPath; }
    void setRowIndexPath(const KKIndexPath &path) { m_rowIndexPath = path; }
    bool floatingRowStyle() const { return m_floatingRowStyle; }
    void setFloatingRowStyle(bool floating) { m_floatingRowStyle = floating; }
    bool isGroupRowStyle() const { return m_floatingRowStyle; }

    QWidget *tableCellView() const { return m_cell; }
    KKTableViewCell *kktableViewCell() const;
    void setCell(QWidget *cell);
    QWidget *takeCell();

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isNextRowSelected() const { return m_nextRowSelected; }
    void setNextRowSelected(bool selected);
    bool isEmphasized() const;
    // 1 (emphasized) for a selected row on an emphasized background, else 0
    // (normal); 0 always when the table asks for the normal style.
    int interiorBackgroundStyle() const;
    // The table's background style changed: the cell picks its colours again.
    void backgroundStyleChanged();
    QColor defaultBackgroundColor() const;

    KKImageView *checkmarkImageView() const { return m_checkmark; }
    KKImageView *sortingImageView() const { return m_sorting; }
    void layoutRowViewSubviews();
    void updateSelectionImageIfNeeded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawSelection(class QPainter &painter);
    void drawSeparators(class QPainter &painter);

    QPointer<KKTableView> m_table;
    QPointer<QWidget> m_cell;
    KKImageView *m_checkmark = nullptr;
    KKImageView *m_sorting = nullptr;
    int m_rowIndex = -1;
    KKIndexPath m_rowIndexPath{0, -1};
    bool m_floatingRowStyle = false;
    bool m_selected = false;
    bool m_nextRowSelected = false;
};
