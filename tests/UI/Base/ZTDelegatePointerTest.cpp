/*
 * Tests ZTDelegatePointer, which holds a delegate of an interface type. A delegate that is also a
 * QObject is dropped automatically when it is deleted. A plain delegate is kept as given until it
 * is replaced or cleared with null. Listener is the interface, and ObjectListener mixes QObject
 * into it.
 */
#include "Base/Controller/ZTDelegatePointer.h"

#include <QObject>
#include <gtest/gtest.h>

namespace ZTDelegatePointerTestSupport {

class Listener
{
public:
    virtual ~Listener() = default;
};

class ObjectListener : public QObject, public Listener
{
};

} // namespace ZTDelegatePointerTestSupport

using namespace ZTDelegatePointerTestSupport;

TEST(ZTDelegatePointerTest, AnObjectDelegateIsForgottenOnceItIsGone)
{
    ZTDelegatePointer<Listener> pointer;
    EXPECT_EQ(pointer.get(), nullptr);
    auto *object = new ObjectListener;
    pointer.set(object);
    EXPECT_EQ(pointer.get(), static_cast<Listener *>(object));
    // Deleting the object clears the pointer without any call on it.
    delete object;
    EXPECT_EQ(pointer.get(), nullptr);
}

TEST(ZTDelegatePointerTest, APlainDelegateIsKeptAsGivenAndCanBeCleared)
{
    ZTDelegatePointer<Listener> pointer;
    Listener plain;
    pointer.set(&plain);
    EXPECT_EQ(pointer.get(), &plain);
    // A later object delegate replaces it, and a null clears it.
    ObjectListener object;
    pointer.set(&object);
    EXPECT_EQ(pointer.get(), static_cast<Listener *>(&object));
    pointer.set(nullptr);
    EXPECT_EQ(pointer.get(), nullptr);
}
