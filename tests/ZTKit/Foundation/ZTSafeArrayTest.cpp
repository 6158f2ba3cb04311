/*
 * Checks the ZTArray helpers on Qt lists: bounds-checked reads that return std::optional, inserts,
 * appends and replacements that ignore null values and bad indexes, move-to-front by value, and a
 * stable bubble sort.
 */
#include "Foundation/ZTSafeArray.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <limits>

namespace {

using Letters = QList<QString>;

TEST(ZTSafeArrayTest, ObjectAtIndexIsBoundsChecked)
{
    const Letters list{"a", "b"};
    EXPECT_EQ(ZTArray::objectAtIndex(list, 1), std::optional<QString>("b"));
    EXPECT_FALSE(ZTArray::objectAtIndex(list, 2));
    EXPECT_FALSE(ZTArray::objectAtIndex(list, -1));
    EXPECT_FALSE(ZTArray::objectAtIndex(list, std::numeric_limits<qsizetype>::max()));
}

TEST(ZTSafeArrayTest, InsertAddAndReplaceIgnoreNilAndBadIndexes)
{
    QVariantList list{1, 2};
    // Index 2 equals the size, so the value is appended; 99 is past the end and is ignored, and a
    // null QVariant is refused wherever it goes.
    ZTArray::insertObject(list, QVariant(3), 2);
    ZTArray::insertObject(list, QVariant(4), 99);
    ZTArray::insertObject(list, QVariant(), 0);
    ZTArray::addObject(list, QVariant());
    // Index 4 is past the last index, 3, so nothing changes.
    ZTArray::replaceObjectAtIndex(list, 4, QVariant(9));
    ZTArray::replaceObjectAtIndex(list, 0, QVariant());
    ZTArray::replaceObjectAtIndex(list, 1, QVariant(20));
    EXPECT_EQ(list, (QVariantList{1, 20, 3, 4}));

    int value = 1;
    QList<int *> pointers;
    // A null pointer counts as nil and is not added.
    ZTArray::addObject(pointers, static_cast<int *>(nullptr));
    ZTArray::addObject(pointers, &value);
    EXPECT_EQ(pointers.size(), 1);
}

TEST(ZTSafeArrayTest, SetTopMovesObjectsToTheFront)
{
    Letters list{"a", "b", "a", "c"};
    // Both "a" entries collapse into one at the front, and a value that is not in the list, such
    // as "x", is not added.
    ZTArray::setTopObject(list, QString("a"));
    EXPECT_EQ(list, (Letters{"a", "b", "c"}));
    ZTArray::setTopObject(list, QString("x"));
    EXPECT_EQ(list, (Letters{"a", "b", "c"}));

    Letters many{"a", "b", "c"};
    // Given values go to the front in their own order, whether or not they were already present,
    // and the rest keep their order behind them.
    ZTArray::setTopObjects(many, Letters{"c", "x"});
    EXPECT_EQ(many, (Letters{"c", "x", "a", "b"}));
}

TEST(ZTSafeArrayTest, BubbleSortIsStable)
{
    QList<std::pair<int, char>> list{{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}};
    // The predicate tells when left belongs after right; equal keys keep their input order, 'b'
    // before 'e' and 'a' before 'c'.
    ZTArray::bubbleSort<std::pair<int, char>>(
        list, [](const auto &left, const auto &right) { return left.first > right.first; });
    const QList<std::pair<int, char>> sorted{{1, 'b'}, {1, 'e'}, {2, 'd'}, {3, 'a'}, {3, 'c'}};
    EXPECT_EQ(list, sorted);

    QList<int> one{5};
    // A one-element list is left as it is even without a predicate.
    ZTArray::bubbleSort<int>(one, nullptr);
    EXPECT_EQ(one, QList<int>{5});
}

} // namespace
