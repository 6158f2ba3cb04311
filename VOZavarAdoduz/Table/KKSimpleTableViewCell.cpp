/*
 * Implements the shared cell base. A cell reads its selected state from the row view that is its
 * direct parent, and finds the list engine by walking further up. It asks that engine to select or
 * deselect its row. Row views call the two did-change hooks, which turn into selectionDidChange
 * for subclasses to restyle.
 */
#include "Table/KKSimpleTableViewCell.h"

#include "List/KKRowListView.h"
#include "Outline/KKSimpleOutlineRowView.h"
#include "Table/KKSimpleTableRowView.h"
#include "Table/KKSimpleTableView.h"

KKSimpleTableViewCell::KKSimpleTableViewCell(QWidget *parent)
    : KKTemplateView(parent)
{
}

QString KKSimpleTableViewCell::reuseIdentifier() const
{
    return KKRowListView::reuseIdentifier(this);
}

void KKSimpleTableViewCell::setReuseIdentifier(const QString &identifier)
{
    KKRowListView::setReuseIdentifier(this, identifier);
}

KKSimpleTableRowView *KKSimpleTableViewCell::tableRowView() const
{
    return qobject_cast<KKSimpleTableRowView *>(parentWidget());
}

bool KKSimpleTableViewCell::isSelected() const
{
    // Outline row views are checked first, since a cell may sit in either kind of row view.
    if (const auto *outlineRow = qobject_cast<const KKSimpleOutlineRowView *>(parentWidget()))
        return outlineRow->isSelected();
    const auto *rowView = tableRowView();
    return rowView && rowView->isSelected();
}

KKRowListView *KKSimpleTableViewCell::getTableView() const
{
    // Skips the direct parent, which holds the row view, and then walks at most 50 further
    // ancestors.
    QWidget *widget = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    for (int depth = 0; widget && depth < 50; ++depth, widget = widget->parentWidget()) {
        if (auto *list = qobject_cast<KKRowListView *>(widget))
            return list;
    }
    return nullptr;
}

void KKSimpleTableViewCell::setSelected(bool selected)
{
    KKRowListView *list = getTableView();
    if (!list)
        return;
    // The engine maps the row view, which is the cell's parent, to a row rather than the cell
    // itself; a negative answer means the row was not found, and nothing changes.
    const int row = list->rowForWidget(parentWidget());
    if (row < 0)
        return;
    if (selected)
        list->selectRows({row}, list->allowsMultipleSelection());
    else
        list->deselectRow(row);
}

void KKSimpleTableViewCell::rowViewDidChange(KKSimpleTableRowView *rowView)
{
    // Restyles only when the cell's state and the row view's state differ; a null row view does
    // nothing.
    if (rowView && isSelected() != rowView->isSelected())
        selectionDidChange();
}

void KKSimpleTableViewCell::outlineRowViewDidChange(KKSimpleOutlineRowView *)
{
    // Cells restyle on every change of their row's state.
    selectionDidChange();
}
