/*
 * Checks the row content built from one device record for the device list, and how showIn spreads
 * it over five labels. ofDevice takes the name, product ID, address, connection state and status
 * reason from the record, and adds an address tooltip only for long addresses. A null device gives
 * a value equal to a default-constructed one. userText appends the account's role in parentheses
 * only when there is one, and askDelete posts a delete notification only for a real device.
 */
#include "Device/ZTDeviceRowContent.h"

#include "Device/MVDeviceNotifications.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "support/ZTShownToolTip.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QWidget>
#include <memory>

namespace {

// Every record has the same ID, name and user; only status and address differ, and setStatus sets
// them together.
ZTDeviceModelPtr rowContentDevice(quint64 status, const QString &address)
{
    auto device = std::make_shared<ZTDeviceModel>();
    device->setHexID(QStringLiteral("0A0B0C0D"));
    device->setName(QStringLiteral("Back Office"));
    device->setUserName(QStringLiteral("clerk"));
    device->setStatus(status, address);
    return device;
}

} // namespace

TEST(ZTDeviceRowContentTest, AReasonOnlyWhileNotConnectedAndATipOnlyForLongAddresses)
{
    // Statuses 2 and 3 count as connected and 5 does not; only the long IPv6 address earns a
    // tooltip.
    const struct
    {
        quint64 status;
        const char *address;
        bool connected;
        bool tip;
    } cases[] = {
        {2, "192.168.1.20", true, false},
        {3, "fd00::1234:5678:9abc", true, true},
        {5, "192.168.1.20", false, false},
    };
    for (const auto &c : cases) {
        const ZTDeviceModelPtr device = rowContentDevice(c.status, QString::fromLatin1(c.address));
        const ZTDeviceRowContent content = ZTDeviceRowContent::ofDevice(device);
        EXPECT_EQ(content.name, QStringLiteral("Back Office"));
        EXPECT_EQ(content.productID, device->productID());
        EXPECT_EQ(content.address, device->getAnyIPAddress()) << c.status;
        EXPECT_EQ(content.connected, c.connected) << c.status;
        // The reason is copied in every state; showIn decides whether it shows.
        EXPECT_EQ(content.reason, device->getStatusString()) << c.status;
        EXPECT_EQ(content.addressTip.isEmpty(), !c.tip) << c.address;
    }
    EXPECT_EQ(ZTDeviceRowContent::ofDevice(nullptr), ZTDeviceRowContent());
}

TEST(ZTDeviceRowContentTest, TheAccountShowsItsRoleOnlyWhenItHasOne)
{
    const ZTDeviceModelPtr device = rowContentDevice(2, QStringLiteral("192.168.1.20"));
    // Permission 1 has no role text, so the user reads as the bare name.
    device->setUserPermission(1);
    ASSERT_TRUE(device->getUserTypeString().isEmpty());
    EXPECT_EQ(ZTDeviceRowContent::userText(*device), QStringLiteral("clerk"));
    device->setUserPermission(12);
    ASSERT_FALSE(device->getUserTypeString().isEmpty());
    // The role follows the name without a space, inside parentheses.
    EXPECT_EQ(ZTDeviceRowContent::userText(*device), QStringLiteral("clerk(%1)").arg(device->getUserTypeString()));
}

TEST(ZTDeviceRowContentTest, TheReasonLabelIsHiddenWhileConnectedAndReadWhole)
{
    QWidget row;
    QLabel name(&row), id(&row), ip(&row), user(&row), reason(&row);
    const ZTDeviceModelPtr device = rowContentDevice(5, QStringLiteral("192.168.1.20"));
    ZTDeviceRowContent::ofDevice(device).showIn(&name, &id, &ip, &user, &reason);
    // While not connected the reason is visible, and its full text is also the tooltip and the
    // accessible name, so a clipped label still reads whole.
    EXPECT_FALSE(reason.isHidden());
    EXPECT_EQ(reason.text(), device->getStatusString());
    EXPECT_EQ(reason.toolTip(), device->getStatusString());
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&reason);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), device->getStatusString());
    device->setStatus(2, QStringLiteral("192.168.1.20"));
    ZTDeviceRowContent::ofDevice(device).showIn(&name, &id, &ip, &user, &reason);
    // With the same labels reused after reconnecting, the reason label is hidden again, and the
    // short IPv4 address gets no tooltip.
    EXPECT_TRUE(reason.isHidden());
    EXPECT_EQ(name.text(), QStringLiteral("Back Office"));
    EXPECT_EQ(ip.text(), QStringLiteral("192.168.1.20"));
    EXPECT_TRUE(ip.toolTip().isEmpty());
}

TEST(ZTDeviceRowContentTest, AnAddressFromTheCloudReadsAsPlainTextInItsToolTip)
{
    // A server known only by the address the cloud keeps for it: whatever
    // that record holds shows as it stands, never as a picture or markup.
    const QString addresses[] = {
        QStringLiteral("<img src=\"file:///etc/merova-probe.png\">"),
        QStringLiteral("<b>203.0.113.200</b> &amp; more"),
    };
    for (const QString &address : addresses) {
        // No local address, so the remote address is the one the row shows.
        const ZTDeviceModelPtr device = rowContentDevice(5, QString());
        device->setRemoteIPv4Address(address);
        QWidget row;
        QLabel name(&row), id(&row), ip(&row), user(&row), reason(&row);
        ZTDeviceRowContent::ofDevice(device).showIn(&name, &id, &ip, &user, &reason);
        EXPECT_EQ(ip.text(), address);
        // ZTShownToolTip gives the tooltip as the user would see it, which must equal the raw
        // address text.
        EXPECT_EQ(ZTShownToolTip(ip.toolTip()), address);
    }
}

TEST(ZTDeviceRowContentTest, DeletingAsksOnceForThatServerAndNothingWithoutOne)
{
    QObject observer;
    QList<ZTDeviceModelPtr> asked;
    ZTObject::observeNotification(&observer, kZTDeviceDeleteNotification,
                                  [&](const ZTNotification &note) { asked << note.object.value<ZTDeviceModelPtr>(); });
    const ZTDeviceModelPtr device = rowContentDevice(2, QStringLiteral("192.168.1.20"));
    ZTDeviceRowContent::askDelete(device);
    // The null call posts nothing, so exactly one notification arrives, for the device.
    ZTDeviceRowContent::askDelete(nullptr);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), device);
}
