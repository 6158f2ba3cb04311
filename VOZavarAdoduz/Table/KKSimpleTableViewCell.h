#pragma once

#include "Base/KKTemplateView.h"

#include <QMarginsF>

class KKRowListView;
class KKSimpleOutlineRowView;
class KKSimpleTableRowView;

// The base of the cells of simple tables and simple outlines (and of the
// newer screens' table cells): knows its row view, hears when its row's
// selection changes, carries its own separator insets and can select or
// deselect its own row.
class KKSimpleTableViewCell : public KKTemplateView
{
    Q_OBJECT
public:
    explicit KKSimpleTableViewCell(QWidget *parent = nullptr);

    // All -1: not set, the table's inset applies.
    void setSeparatorInset(const QMarginsF &inset) { m_separatorInset = inset; }
    QMarginsF separatorInset() const { return m_separatorInset; }

    QString reuseIdentifier() const;
    void setReuseIdentifier(const QString &identifier);

    // The row view holding the cell, or null.
    KKSimpleTableRowView *tableRowView() const;
    // The row view's selected state (false outside a row view).
    virtual bool isSelected() const;
    // Selects (extending when the table allows several) or deselects the
    // cell's own row; nothing outside a table.
    void setSelected(bool selected);
    // The list engine the cell sits in (up to 50 ancestors), or null.
    KKRowListView *getTableView() const;

    // The row view moved the cell in (or out, with null): one
    // selectionDidChange when the cell's view of its state is off.
    void rowViewDidChange(KKSimpleTableRowView *rowView);
    // The same for the row of a simple outline (moved in, or selection changed).
    void outlineRowViewDidChange(KKSimpleOutlineRowView *rowView);

protected:
    friend class KKSimpleTableRowView;
    friend class KKSimpleOutlineRowView;
    // The row's selected state changed; subclasses restyle here.
    virtual void selectionDidChange() {}

private:
    QMarginsF m_separatorInset{-1, -1, -1, -1};
};
