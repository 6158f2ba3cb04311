#pragma once

#include "../Account/ZTAccountScreensFixture.h"

#include "Account/ZTAccountPushView.h"
#include "Base/Alert/ZTAlertClock.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/ZTView.h"
#include "Base/Navigation/MVNavigationController.h"
#include "Base/TextField/MVTextField.h"
#include "HUD/KKProgressHUD.h"

#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

// The account fixture plus a navigation stack in a window to push the pages
// on, the HUDs' delayed hides run when the test says so, and a phone number
// or e-mail address verified at the cloud double the way the verification
// step leaves it.
class ZTAccountMoreFixture : public ZTAccountScreensFixture
{
protected:
    void SetUp() override
    {
        ZTAccountScreensFixture::SetUp();
        KKProgressHUD::setScheduler([this](int ms, std::function<void()> fn) {
            pendingHUDs.emplace_back(ms, std::move(fn));
        });
        ZTAlertClock::useManualClock();
    }

    void TearDown() override
    {
        delete m_stack.data();
        delete m_olderHost.data();
        ZTAlertClock::useRealClock();
        KKProgressHUD::setScheduler({});
        pendingHUDs.clear();
        ZTAccountScreensFixture::TearDown();
    }

    KKNavigationController *stack()
    {
        if (!m_stack) {
            m_root = KKMake<KKPage>();
            m_stack = KKMake<MVNavigationController>(m_root.data());
            m_stack->resize(450, 400);
            m_stack->show();
            m_stack->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_stack));
        }
        return m_stack;
    }

    template<class Page>
    Page *push(Page *page)
    {
        stack()->pushViewController(page, false);
        drain();
        return page;
    }

    // A pane of the older screens in a window, to push their pages on.
    ZTView *olderHost()
    {
        if (!m_olderHost) {
            m_olderHost = KKMake<ZTView>();
            m_olderHost->resize(470, 440);
            m_olderHost->show();
            m_olderHost->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_olderHost));
        }
        return m_olderHost;
    }

    template<class Page>
    Page *pushOlder(Page *page)
    {
        ZTAccountPushView::push(page, olderHost());
        drain();
        return page;
    }

    bool isOnOlderHost(QWidget *page)
    {
        return page && m_olderHost && m_olderHost->isAncestorOf(page) && page->isVisibleTo(m_olderHost);
    }

    bool isOnStack(KKPage *page) { return m_stack && m_stack->viewControllers().contains(page); }

    // Runs the delayed HUD work due so far (the success tick's 1.5 s).
    void runHUDs()
    {
        auto due = std::move(pendingHUDs);
        pendingHUDs.clear();
        for (auto &[ms, fn] : due)
            fn();
        drain();
    }

    // What the verification step leaves at the service: a code sent and checked.
    void verifyAccount(const QString &account)
    {
        std::optional<int> sent;
        ZTUserModel::getVerificationCodeWithAccount(account, account.contains(QLatin1Char('@')) ? 1 : 0, QString(),
                                                    [&](int code) { sent = code; });
        ASSERT_TRUE(ZTWaitUntil([&] { return sent.has_value(); }, 15000));
        ASSERT_EQ(*sent, 0);
        std::optional<int> checked;
        ZTUserModel::verifyVerificationCode(m_cloud.verificationCode(account), account,
                                            [&](int code) { checked = code; });
        ASSERT_TRUE(ZTWaitUntil([&] { return checked.has_value(); }, 15000));
        ASSERT_EQ(*checked, 0);
    }

    // Waits for a message sheet with this text (waiting overlays count in the
    // alert centre too, so any alert at all is not enough).
    static bool waitForAlert(const QString &message)
    {
        return ZTWaitUntil([&] { return topAlert() == message; }, 15000);
    }

    static bool waitForAnswer(MVConfirmButton *button)
    {
        return ZTWaitUntil([button] { return !button->isLoading(); }, 15000);
    }

    std::vector<std::pair<int, std::function<void()>>> pendingHUDs;
    QPointer<KKPage> m_root;
    QPointer<KKNavigationController> m_stack;
    QPointer<ZTView> m_olderHost;
};
