// A start on a database file that cannot be read: the user is told, and may
// keep the damaged store aside and go on with a fresh one, or quit.
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Window/ZTWindowController.h"
#include "Database/ZTDAO.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Model/User/ZTUserModel.h"
#include "Shell/ZTInitalWindowController.h"
#include "ZTShellDoubles.h"
#include "support/ZTTestWait.h"
#include "support/ZTTestTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct DamagedStoreCase
{
    const char *label;
    bool startFresh;
};

void PrintTo(const DamagedStoreCase &c, std::ostream *out)
{
    *out << c.label;
}

class ZTDamagedStoreStartTest : public ::testing::TestWithParam<DamagedStoreCase>
{
protected:
    void TearDown() override
    {
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        ZTWindowController::setQuitFunction({});
    }
};

} // namespace

TEST_P(ZTDamagedStoreStartTest, AGarbageDatabaseIsToldAndOffersAFreshStore)
{
    const DamagedStoreCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zantro.db"));
    const QByteArray garbage(4096, '\x5a');
    ASSERT_TRUE(ZTWriteToFile(garbage, path));
    ZTDAO dao(path, {{QStringLiteral("User"), &ZTUserModel::initTable}}, {&ZTUserModel::loadUserList});
    ZTDAO::useInstance(&dao);
    dao.initialization();
    ASSERT_TRUE(ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, 10000));
    ZTShellScreens screens;
    int quits = 0;
    ZTWindowController::setQuitFunction([&] { ++quits; });

    QPointer<ZTInitalWindowController> router =
        AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<ZTInitalWindowController>(false);
    ZTDrainEvents();
    EXPECT_TRUE(screens.named("MVLoginWindowController").isEmpty()) << "no empty login over a store it cannot read";
    ASSERT_EQ(ZTAlertCenter::shared().count(), 1);
    const QString told = ZTAlertCenter::shared().topText();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path))) << told.toStdString();
    EXPECT_TRUE(told.contains(dao.openError())) << told.toStdString();

    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(c.startFresh));
    if (c.startFresh) {
        ASSERT_TRUE(ZTWaitUntil([&] { return !screens.named("MVLoginWindowController").isEmpty(); }, 10000));
        EXPECT_TRUE(router.isNull()) << "it routed once the fresh store was ready";
        EXPECT_TRUE(dao.openError().isNull());
        const QStringList aside =
            QDir(dir.path()).entryList({QStringLiteral("Zantro.db.damaged-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(ZTTestTools::readFile(dir.filePath(aside.first() + QStringLiteral("/Zantro.db"))), garbage);
        EXPECT_EQ(quits, 0);
    } else {
        ZTDrainEvents();
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(screens.named("MVLoginWindowController").isEmpty());
        EXPECT_EQ(ZTTestTools::readFile(path), garbage) << "nothing is changed without the user's word";
        if (router)
            router->closeController();
    }
    ZTDrainEvents();
    dao.close();
    ZTDAO::useInstance(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, ZTDamagedStoreStartTest,
                         ::testing::Values(DamagedStoreCase{"StartFresh", true}, DamagedStoreCase{"Quit", false}),
                         [](const ::testing::TestParamInfo<DamagedStoreCase> &info) {
                             return std::string(info.param.label);
                         });
