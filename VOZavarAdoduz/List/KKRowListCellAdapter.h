#pragma once

#include "List/KKRowListAdapter.h"
#include "List/KKRowListView.h"

#include <QHash>
#include <QString>
#include <functional>

// The glue every list on the row-list engine shares. Its rows are row views
// of one reuse identifier, each holding one cell; cells are reused under
// their own identifiers and made by factories registered per identifier.
// When a row leaves the screen its cell goes to the engine's reuse queue,
// except views the list or its delegate keeps (a footer view, a section
// header view handed in by the delegate): those go back to the list,
// hidden, and are never deleted by it.
class KKRowListCellAdapter : public KKRowListAdapter
{
public:
    // A null factory removes the identifier's entry.
    void registerCellFactory(const QString &identifier, std::function<QWidget *()> factory);
    bool hasCellFactory(const QString &identifier) const { return m_cellFactories.contains(identifier); }

    // A reused cell of the identifier, else a new one from its factory with
    // the identifier set, else null (also for an empty identifier).
    QWidget *dequeueCell(KKRowListView *list, const QString &identifier) const;
    // Only the reuse queue.
    static QWidget *dequeueReusedCell(KKRowListView *list, const QString &identifier);

    // Views the list keeps: recycling hands them back instead of queueing them.
    static void markKeptView(QWidget *view);
    static bool isKeptView(const QWidget *view);

protected:
    // A reused row view of the identifier, else a new one from `make` with
    // the identifier set.
    template <class RowView, class Make>
    static RowView *dequeueRowView(KKRowListView *list, const QString &identifier, Make make)
    {
        if (auto *rowView = qobject_cast<RowView *>(list->dequeueReusableWidget(identifier)))
            return rowView;
        RowView *rowView = make();
        KKRowListView::setReuseIdentifier(rowView, identifier);
        return rowView;
    }

    // A cell a row view let go of: a kept view back to `owner`, hidden; any
    // other to the list's reuse queue (one without an identifier is deleted).
    static void recycleCell(KKRowListView *list, QWidget *cell, QWidget *owner);

private:
    QHash<QString, std::function<QWidget *()>> m_cellFactories;
};
