/*
 * Checks that the add menu built by ZTContactsAddMenu::make holds exactly two entries, new contact
 * then import from file, with their localized titles, and that triggering an entry runs only its
 * own callback.
 */
#include "Contacts/ZTContactsAddMenu.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QWidget>

#include <memory>

TEST(ZTContactsAddMenuTest, OffersANewContactThenAnImportAndEachCallsItsOwn)
{
    QWidget parent;
    QStringList heard;
    std::unique_ptr<QMenu> menu(ZTContactsAddMenu::make(
        &parent, &parent, [&] { heard << QStringLiteral("new"); }, [&] { heard << QStringLiteral("import"); }));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), ZTLocalizedString(QStringLiteral("text_new_contact")));
    EXPECT_EQ(menu->actions().at(1)->text(), ZTLocalizedString(QStringLiteral("action_contacts_import_from_file")));
    // The actions are triggered in reverse order, so the recorded order proves that each action is
    // tied to its own callback and not to its position.
    menu->actions().at(1)->trigger();
    menu->actions().at(0)->trigger();
    EXPECT_EQ(heard, QStringList({QStringLiteral("import"), QStringLiteral("new")}));
}
