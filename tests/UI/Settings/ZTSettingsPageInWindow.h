#pragma once

#include "ZTSettingsTestAccount.h"

#include "Base/KKTemplateView.h"
#include "Base/Window/ZTWindowController.h"
#include "Expand/Language/ZTHelper.h"

#include <QPointer>
#include <QSize>
#include <QTest>

// A settings page as the root of a window of its own, opened by the test;
// the language a test chose is set back afterwards.
template <class Page>
class ZTSettingsPageInWindow : public ZTSettingsTestAccount
{
protected:
    void TearDown() override
    {
        ZTHelper::setUserLanguage(0);
        delete window.data();
        ZTSettingsTestAccount::TearDown();
    }

    Page *openSized(QSize size)
    {
        window = KKMake<ZTWindowController>();
        page = KKMake<Page>();
        window->setRootViewController(page);
        window->resize(size);
        window->show();
        return page;
    }

    // Sign out from the page's button, refused: asked once, and the account,
    // the page and its window stay. Call it in ASSERT_NO_FATAL_FAILURE.
    void refuseSignOut()
    {
        QTest::mouseClick(page->logoutButton(), Qt::LeftButton);
        ASSERT_EQ(ZTAlertCenter::shared().count(), 1);
        EXPECT_EQ(ZTAlertCenter::shared().topText(), QStringLiteral("Sign out and switch to another account?"));
        ZTAlertCenter::shared().answerTop(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(loginWindows, 0);
        EXPECT_EQ(db.dao().user(), user);
        ASSERT_FALSE(window.isNull());
    }

    QPointer<ZTWindowController> window;
    Page *page = nullptr;
};
