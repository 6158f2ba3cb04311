#pragma once

// The older fax boxes, rows and pages against the real fax manager over the
// list fixture's test fax server and database.

#include "UI/FaxLists/MVFaxListsTestSupport.h"

#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Table/ZTTableView.h"
#include "FaxList/ZTDeletedCell.h"
#include "FaxList/ZTDeletedView.h"
#include "FaxList/ZTFavoriteCell.h"
#include "FaxList/ZTFavoriteView.h"
#include "FaxList/ZTInboxCell.h"
#include "FaxList/ZTInboxView.h"
#include "FaxList/ZTOlderFaxNotifications.h"
#include "FaxList/ZTOutboxCell.h"
#include "FaxList/ZTOutboxView.h"
#include "FaxList/ZTViewFaxModel.h"
#include "FaxPage/MVFaxPageActions.h"

#include <QAction>
#include <QMenu>

class ZTOlderFaxFixture : public MVFaxListsFixture
{
protected:
    void SetUp() override
    {
        MVFaxListsFixture::SetUp();
        MVFaxPageActions::resetGuards();
        MVFaxPageActions::setClock([this] { return clock; });
    }
    void TearDown() override
    {
        MVFaxPageActions::setClock({});
        MVFaxListsFixture::TearDown();
    }

    // A built, shown box of that class; its list's first page is in.
    template <class Box>
    Box *makeBox()
    {
        auto *box = make<Box>();
        manager->reloadFaxs(box->faxListType());
        settle();
        return box;
    }

    static int rows(ZTFaxBoxView *box, int section = 0)
    {
        return box->tableView()->rowMap().sectionCount() > section ? box->tableView()->rowMap().rowCount(section) : 0;
    }

    // The menu's title keys, in order, and whether each is enabled.
    static QStringList menuKeys(QMenu *menu, bool onlyEnabled = false)
    {
        QStringList keys;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && (!onlyEnabled || action->isEnabled()))
                keys << action->data().toString();
        }
        return keys;
    }
    static void trigger(QMenu *menu, const QString &key)
    {
        for (QAction *action : menu->actions()) {
            if (action->data().toString() == key) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << key.toStdString();
    }

    // The view requests posted while it lives: "listType:DBID:page".
    struct ViewRequests
    {
        ViewRequests()
        {
            ZTObject::observeNotification(&guard, kZTFaxShowNotification, [this](const ZTNotification &n) {
                if (const ZTViewFaxModelPtr request = n.object.value<ZTViewFaxModelPtr>())
                    seen << QStringLiteral("%1:%2:%3")
                                .arg(request->listType())
                                .arg(request->fax()->DBID())
                                .arg(request->pageIndex());
            });
        }
        QObject guard;
        QStringList seen;
    };
};
