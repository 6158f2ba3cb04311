#pragma once

#include "List/KKRowListView.h"
#include "Outline/KKSimpleOutlineView.h"
#include "Table/KKSimpleTableView.h"
#include "Table/KKSimpleTableViewCell.h"

// The base cell of the newer lists (the kit's simple tables and outlines):
// builds with the template hooks, refreshes its texts and colours by itself,
// and is reused under its class name.
class MVTableViewCell : public KKSimpleTableViewCell
{
    Q_OBJECT
public:
    explicit MVTableViewCell(QWidget *parent = nullptr)
        : KKSimpleTableViewCell(parent)
    {
    }

    // The class name: the identifier cells of class T are reused under.
    template <class T>
    static QString identifierOf()
    {
        return QString::fromLatin1(T::staticMetaObject.className());
    }

    // A cell of class T for the table: a reused one, else a new built one
    // carrying the identifier. Null when no table is given.
    template <class T>
    static T *cellWithTableView(KKSimpleTableView *table)
    {
        if (!table)
            return nullptr;
        return cellFrom<T>(table->dequeueReusableCellWithIdentifier(identifierOf<T>()));
    }
    template <class T>
    static T *cellWithOutlineView(KKSimpleOutlineView *outline)
    {
        if (!outline)
            return nullptr;
        return cellFrom<T>(outline->dequeueReusableCellWithIdentifier(identifierOf<T>()));
    }
    // A bare list engine: its reuse queue.
    template <class T>
    static T *cellWithTableView(KKRowListView *list)
    {
        if (!list)
            return nullptr;
        return cellFrom<T>(list->dequeueReusableWidget(identifierOf<T>()));
    }

private:
    template <class T>
    static T *cellFrom(QWidget *reused)
    {
        if (auto *cell = qobject_cast<T *>(reused))
            return cell;
        delete reused; // not of this class: a stray in the queue
        auto *cell = KKMake<T>();
        cell->setReuseIdentifier(identifierOf<T>());
        return cell;
    }
};
