#pragma once

#include <QList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// Bounds-checked list operations. "Nil" elements (a null pointer, an invalid
// QVariant) are never added.
namespace ZTArray {

namespace detail {
template<class T>
bool isNil(const T &value)
{
    if constexpr (std::is_pointer_v<T>)
        return value == nullptr;
    else if constexpr (std::is_same_v<T, QVariant>)
        return !value.isValid();
    else if constexpr (requires { value == nullptr; })
        return value == nullptr;
    else
        return false;
}
} // namespace detail

// The element, or nothing when the index is out of range.
template<class T>
std::optional<T> objectAtIndex(const QList<T> &list, qsizetype index)
{
    if (index < 0 || index >= list.size())
        return std::nullopt;
    return list.at(index);
}

// An index up to the size inserts there; a larger one appends.
template<class T>
void insertObject(QList<T> &list, const T &object, qsizetype index)
{
    if (detail::isNil(object) || index < 0)
        return;
    list.insert(std::min(index, list.size()), object);
}

template<class T>
void addObject(QList<T> &list, const T &object)
{
    if (!detail::isNil(object))
        list.append(object);
}

template<class T>
void replaceObjectAtIndex(QList<T> &list, qsizetype index, const T &object)
{
    if (index >= 0 && index < list.size() && !detail::isNil(object))
        list.replace(index, object);
}

// When the list holds the object: every equal element is removed and the
// object put first. Otherwise nothing changes.
template<class T>
void setTopObject(QList<T> &list, const T &object)
{
    if (!list.contains(object))
        return;
    list.removeAll(object);
    list.prepend(object);
}

// Removes every element equal to one of the objects, then puts all of them
// first in their given order (also those the list did not hold).
template<class T>
void setTopObjects(QList<T> &list, const QList<T> &objects)
{
    for (const T &object : objects)
        list.removeAll(object);
    list = objects + list;
}

// A stable bubble sort: neighbours are swapped when swap(left, right) answers true.
template<class T>
void bubbleSort(QList<T> &list, const std::function<bool(const T &, const T &)> &swap)
{
    if (!swap || list.size() < 2)
        return;
    const qsizetype n = list.size();
    for (qsizetype i = 0; i < n - 1; ++i) {
        for (qsizetype j = 0; j < n - 1 - i; ++j) {
            if (swap(list.at(j), list.at(j + 1)))
                list.swapItemsAt(j, j + 1);
        }
    }
}

} // namespace ZTArray
