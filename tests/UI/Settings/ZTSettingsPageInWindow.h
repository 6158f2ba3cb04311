#pragma once

#include "ZTSettingsTestAccount.h"

#include "Base/KKTemplateView.h"
#include "Base/Window/ZTWindowController.h"
#include "Expand/Language/ZTHelper.h"

#include <QPointer>
#include <QSize>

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

    QPointer<ZTWindowController> window;
    Page *page = nullptr;
};
