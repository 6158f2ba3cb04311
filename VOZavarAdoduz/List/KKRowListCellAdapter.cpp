/*
 * Makes and recycles the cells of row views. Factories registered per identifier supply new cells
 * when the engine's reuse queue has none. A dynamic property marks views the list keeps, so
 * recycling hides them and hands them back to their owner instead of queueing them.
 */
#include "List/KKRowListCellAdapter.h"

#include <QWidget>

namespace {

// Name of the boolean dynamic property set on kept views.
const char *const kKeptView = "KKRowListKeptView";

} // namespace

void KKRowListCellAdapter::registerCellFactory(const QString &identifier, std::function<QWidget *()> factory)
{
    // Inserting under an existing identifier replaces its factory.
    if (factory)
        m_cellFactories.insert(identifier, std::move(factory));
    else
        m_cellFactories.remove(identifier);
}

QWidget *KKRowListCellAdapter::dequeueReusedCell(KKRowListView *list, const QString &identifier)
{
    if (identifier.isEmpty() || !list)
        return nullptr;
    return list->dequeueReusableWidget(identifier);
}

QWidget *KKRowListCellAdapter::dequeueCell(KKRowListView *list, const QString &identifier) const
{
    if (QWidget *cell = dequeueReusedCell(list, identifier))
        return cell;
    const auto it = m_cellFactories.constFind(identifier);
    if (identifier.isEmpty() || it == m_cellFactories.constEnd())
        return nullptr;
    QWidget *cell = (*it)();
    // Tagging the new cell lets the engine queue it for reuse later.
    if (cell)
        KKRowListView::setReuseIdentifier(cell, identifier);
    return cell;
}

void KKRowListCellAdapter::markKeptView(QWidget *view)
{
    if (view)
        view->setProperty(kKeptView, true);
}

bool KKRowListCellAdapter::isKeptView(const QWidget *view)
{
    return view && view->property(kKeptView).toBool();
}

void KKRowListCellAdapter::recycleCell(KKRowListView *list, QWidget *cell, QWidget *owner)
{
    if (!cell)
        return;
    if (isKeptView(cell)) {
        cell->hide();
        cell->setParent(owner);
        return;
    }
    list->enqueueReusableWidget(cell);
}
