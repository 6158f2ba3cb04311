#pragma once

// The inbox, outbox, favourites and recycle-bin lists against the real fax
// manager over the list fixture's test fax server and database.

#include "../FaxList/MVFaxListTestSupport.h"

#include "Base/Alert/ZTAlertCenter.h"
#include "FaxList/MVFaxDeletedViewController.h"
#include "FaxList/MVFaxFavoriteViewController.h"
#include "FaxList/MVFaxInboxViewController.h"
#include "FaxList/MVFaxOutboxViewController.h"
#include "Network/Fax/ZTFaxStateChanges.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/MVImageView.h"
#include "Service/Manager/ZTDeviceManager.h"

#include <QScrollBar>

class MVFaxListsFixture : public MVFaxListFixture
{
protected:
    void TearDown() override
    {
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        qDeleteAll(m_views);
        m_views.clear();
        MVFaxListFixture::TearDown();
    }

    template <class List>
    List *make(int height = 600)
    {
        auto *list = new List;
        if constexpr (std::is_base_of_v<MVFaxListBaseViewController, List>)
            list->setClock([this] { return clock; });
        list->resize(700, height);
        list->build();
        list->show();
        settle();
        m_views << list;
        return list;
    }

    // A fax in the recycle bin, deleted at a time growing with its task.
    ZTFaxModelPtr storeDeletedFax(qint64 taskID)
    {
        ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
        fax->setTaskID(taskID);
        fax->setDeviceHexID(serverID());
        fax->setSender(QStringLiteral("Sender %1").arg(taskID));
        fax->setCallerID(QStringLiteral("+1 555 %1").arg(taskID, 4, 10, QLatin1Char('0')));
        fax->setStatus(ZTFaxModel::StatusRead);
        fax->setDateTime(1765500000 + quint64(taskID) * 60);
        fax->setIsDeleted(true);
        fax->setDeleteTime(1765600000 + quint64(taskID));
        EXPECT_TRUE(fax->insert());
        return fax;
    }
    void storeDeletedFaxes(int count)
    {
        ASSERT_TRUE(db.dao().database().beginTransaction());
        for (int i = 1; i <= count; ++i)
            storeDeletedFax(i);
        ASSERT_TRUE(db.dao().database().commit());
    }

    // A sent fax of the test server's account.
    ZTFaxModelPtr storeOutboxFax(qint64 taskID, qint32 status)
    {
        ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
        fax->setType(ZTFaxModel::TypeOutbox);
        fax->setTaskID(taskID);
        fax->setDeviceHexID(serverID());
        fax->setSender(QStringLiteral("admin"));
        fax->setCallerID(QStringLiteral("+1 555 %1").arg(taskID, 4, 10, QLatin1Char('0')));
        fax->setStatus(status);
        fax->setTotalPage(2);
        fax->setDateTime(1765500000 + quint64(taskID) * 60);
        EXPECT_TRUE(fax->insert());
        return fax;
    }

    // What the status poll posts when an outbox fax's status changes.
    static void changeOutboxStatus(const ZTFaxModelPtr &fax, qint32 status)
    {
        fax->setStatus(status);
        ZTObject::postNotificationName(kZTFaxStatusChangedNotificaion, QVariant::fromValue(fax));
        ZTObject::postNotificationName(kZTOutboxFaxRemoveNotification, QVariant::fromValue(fax));
        ZTObject::postNotificationName(kZTOutboxFaxInsertNotificaion, QVariant::fromValue(fax));
        if (status == ZTFaxModel::StatusSent || status == ZTFaxModel::StatusFailed)
            ZTObject::postNotificationName(kZTFaxSendResultChangedNotificaion, QVariant::fromValue(fax));
    }

    // Scrolls a list's engine to its bottom and lets the page come in.
    void scrollToBottom(KKRowListView *view)
    {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        settle();
        // Leave the bottom (not for the top) so the next arrival counts.
        view->verticalScrollBar()->setValue(1);
        settle();
    }

private:
    QList<QWidget *> m_views;
};
