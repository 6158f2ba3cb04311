/*
 * A base fixture for the tests of the older contacts screens. SetUp turns off automatic alert
 * answers, so each test answers its own alerts, and TearDown answers no to every alert still open
 * before the base fixture ends. The static helpers store a starred contact, render the list as
 * text, find a row's index path by section title and display name, and click a row as a user
 * would.
 */
#pragma once

#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Table/ZTTableView.h"
#include "Contacts/Older/ZTContactsCell.h"
#include "Contacts/Older/ZTContactsListView.h"
#include "Contacts/Older/ZTContactsListViewDelegate.h"
#include "UI/Contacts/ZTContactsScreenFixture.h"
#include "support/ZTTestWait.h"

#include <QStringList>
#include <QTest>

// The older contacts screens against the real address book, with alerts
// answered by the tests.
class ZTOlderContactsFixture : public ZTContactsScreenFixture
{
protected:
    void SetUp() override
    {
        ZTContactsScreenFixture::SetUp();
        // With no automatic answer an alert stays open until a test answers it through the alert
        // centre.
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
    }
    void TearDown() override
    {
        // answerTop returns true while there was an alert to answer, so this loop says no to each
        // one left over. This keeps an open sheet or question from being carried into the next
        // test.
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        ZTContactsScreenFixture::TearDown();
    }

    static ZTContactsModelPtr storeStarred(const QString &name, const QStringList &numbers)
    {
        auto contact = std::make_shared<ZTContactsModel>();
        contact->setFirstName(name);
        contact->setIsStarred(true);
        for (const QString &number : numbers)
            contact->phoneList().append(phone(number));
        // A failed insert is recorded as a test failure, and the contact is still returned.
        EXPECT_TRUE(contact->insert());
        return contact;
    }

    // The list as "A:Ann,Abe" per section.
    static QStringList listed(const ZTContactsListView *list)
    {
        QStringList shown;
        for (const ZTContactsListSectionPtr &section : list->sectionList()) {
            QStringList names;
            for (const ZTContactsCellModelPtr &row : section->contactsList())
                names.append(row->contacts->displayName());
            shown.append(section->title() + QLatin1Char(':') + names.join(QLatin1Char(',')));
        }
        return shown;
    }

    static KKIndexPath pathOf(const ZTContactsListView *list, const QString &section, const QString &name)
    {
        // Both the section title and the display name must match exactly, and the first match is
        // used. When there is no match, the failure is recorded and (-1, -1) is returned.
        for (int s = 0; s < list->sectionList().size(); ++s) {
            const ZTContactsListSectionPtr &entry = list->sectionList().at(s);
            if (entry->title() != section)
                continue;
            for (int r = 0; r < entry->contactsList().size(); ++r) {
                if (entry->contactsList().at(r)->contacts->displayName() == name)
                    return KKIndexPathForRow(r, s);
            }
        }
        ADD_FAILURE() << "no row " << name.toStdString() << " in " << section.toStdString();
        return KKIndexPathForRow(-1, -1);
    }

    // A real click on the row's top strip.
    static void clickRow(ZTContactsListView *list, const KKIndexPath &path)
    {
        // The row is scrolled into view before its cell is asked for, so the click lands on a cell
        // that is shown.
        list->tableView()->scrollToRowAtIndexPath(path, false);
        auto *cell = qobject_cast<ZTContactsCell *>(list->tableView()->cellForRowAtIndexPath(path));
        ASSERT_TRUE(cell);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(120, 20));
    }
};
