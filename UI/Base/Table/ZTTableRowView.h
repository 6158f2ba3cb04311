#pragma once

#include <QPointer>
#include <QWidget>

// The row an older table puts each of its cells in: the cell fills it, with
// no inset.
class ZTTableRowView : public QWidget
{
    Q_OBJECT
public:
    explicit ZTTableRowView(QWidget *parent = nullptr);

    void setCell(QWidget *cell);
    QWidget *cell() const { return m_cell; }
    QWidget *takeCell();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_cell;
};
