/*
 * Shows the current account's name in three screens: the login list cell, the profile window and
 * the older profile window. The account's nickname holds markup. Each name label's tool tip is
 * read back through ZTShownToolTip and compared with the raw nickname.
 */
#include "ZTAccountScreensFixture.h"

#include "Account/MVUserInfoWindowController.h"
#include "Account/MVUserListTableViewCell.h"
#include "Account/ZTUserWinCtrl.h"
#include "support/ZTShownToolTip.h"

#include <QLabel>

namespace {

// A cloud nickname is outside text: every tool tip that carries it shows it
// as written, never as markup that loads a local picture.
class ZTAccountToolTipsTest : public ZTAccountScreensFixture
{
protected:
    void TearDown() override
    {
        m_db.dao().setUser(nullptr);
        ZTAccountScreensFixture::TearDown();
    }

    // Stores a cloud account with the markup nickname and creates its directories.
    ZTUserModelPtr markupUser()
    {
        auto user = ZTUserModel::newUser();
        user->setType(ZTUserModel::TypeCloud);
        user->setName(kNickname);
        user->setEmail(QStringLiteral("desk@example.com"));
        EXPECT_TRUE(user->insert());
        user->initUserDirectorys();
        return user;
    }

    const QString kNickname = QStringLiteral("<img src=\"file:///tmp/secret.png\">Ann & <b>Bo</b>");
};

TEST_F(ZTAccountToolTipsTest, AMarkupNicknameReadsBackFromEveryToolTipAsWritten)
{
    const ZTUserModelPtr user = markupUser();
    // Both profile windows are built with no account argument, so the account is made current
    // first.
    m_db.dao().setUser(user);

    auto *cell = KKMake<MVUserListTableViewCell>();
    cell->resize(230, 50);
    cell->setUser(user);
    EXPECT_EQ(ZTShownToolTip(cell->nameLabel()->toolTip()), kNickname) << "login list";
    delete cell;

    auto *profile = KKMake<MVUserInfoWindowController>();
    profile->show();
    drain();
    EXPECT_EQ(ZTShownToolTip(profile->nameLabel()->toolTip()), kNickname) << "profile window";
    // Closed and drained before the next window opens.
    profile->closeController();
    drain();

    auto *older = KKMake<ZTUserWinCtrl>();
    older->showWindow();
    drain();
    EXPECT_EQ(ZTShownToolTip(older->nicknameLabel()->toolTip()), kNickname) << "older profile window";
    delete older;
}

} // namespace
