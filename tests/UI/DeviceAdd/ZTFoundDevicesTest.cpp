/*
 * Checks the static helpers the add-device screen uses for discovered servers. The found list
 * mirrors the running device manager's own list, the help shows for only one discovery status, and
 * deviceToAdd accepts only a device model that has not been added yet. Each test builds its own
 * ZTDeviceSessionFixture and asserts it is ready, because list, nothingFound and deviceToAdd read
 * the manager that startManager brings up. The last test needs no session: it checks that
 * setHelpTexts fills eight labels with distinct, localized texts.
 */
#include "Device/Add/ZTFoundDevices.h"

#include "Service/Manager/ZTDeviceManager.h"
#include "support/Service/ZTDeviceSessionFixture.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QSet>
#include <QVariant>

namespace {

TEST(ZTFoundDevicesTest, WithoutAManagerNothingIsFoundAndNoHelpShows)
{
    ZTDeviceSessionFixture session;
    ASSERT_TRUE(session.isReady());
    EXPECT_TRUE(ZTFoundDevices::list().isEmpty());
    // With no manager started there is no status to read, so nothingFound must report false rather
    // than show help.
    EXPECT_FALSE(ZTFoundDevices::nothingFound()) << "no discovery ran, so it reported nothing";
}

TEST(ZTFoundDevicesTest, OnlyTheNothingAnsweredStatusShowsTheHelp)
{
    ZTDeviceSessionFixture session;
    ASSERT_TRUE(session.isReady());
    const ZTDeviceManagerPtr manager = session.startManager();
    const struct
    {
        int status;
        bool help;
    } cases[] = {{0, false}, {int(ZTFoundDevices::kNothingFound), true}, {2, false}};
    for (const auto &c : cases) {
        manager->setFindDeviceStatus(c.status);
        EXPECT_EQ(ZTFoundDevices::nothingFound(), c.help) << c.status;
    }
}

TEST(ZTFoundDevicesTest, TheListIsTheManagersAndOnlyANewServerMayBeAdded)
{
    ZTDeviceSessionFixture session;
    ASSERT_TRUE(session.isReady());
    const ZTDeviceManagerPtr manager = session.startManager();
    auto found = std::make_shared<ZTDeviceModel>();
    // The test appends to the manager's own list with no copy step, which shows that list() reads
    // the live list on each call.
    manager->foundDevicesList().append(found);
    EXPECT_EQ(ZTFoundDevices::list(), QList<ZTDeviceModelPtr>({found}));

    EXPECT_EQ(ZTFoundDevices::deviceToAdd(QVariant::fromValue(found)), found);
    // An empty variant gives nullptr, and so does a variant that holds a string instead of a
    // device model.
    EXPECT_EQ(ZTFoundDevices::deviceToAdd(QVariant()), nullptr);
    EXPECT_EQ(ZTFoundDevices::deviceToAdd(QVariant(QStringLiteral("00A1B2C3"))), nullptr);
    auto added = std::make_shared<ZTDeviceModel>();
    // Giving the model a database ID makes isAdded true, so a server that is already saved is
    // refused.
    added->setDBID(3);
    ASSERT_TRUE(added->isAdded());
    EXPECT_EQ(ZTFoundDevices::deviceToAdd(QVariant::fromValue(added)), nullptr) << "already among the servers";
}

TEST(ZTFoundDevicesTest, EveryHelpLabelGetsItsOwnText)
{
    QLabel labels[8];
    ZTFoundDevices::setHelpTexts({&labels[0], &labels[1], &labels[2], &labels[3], &labels[4], &labels[5], &labels[6],
                                  &labels[7]});
    QSet<QString> texts;
    for (const QLabel &label : labels) {
        EXPECT_FALSE(label.text().isEmpty());
        // A text that still starts with text_ would mean the localization key was shown
        // untranslated.
        EXPECT_FALSE(label.text().startsWith(QStringLiteral("text_"))) << label.text().toStdString();
        texts.insert(label.text());
    }
    // Eight distinct strings mean no two labels share a text.
    EXPECT_EQ(texts.size(), 8);
    EXPECT_FALSE(ZTFoundDevices::useAssignText().startsWith(QStringLiteral("text_")));
}

} // namespace
