/*
 * Drives the compose window's recipient search end to end over a real address book. Contacts go
 * into a test database and text is typed into the token field. The tests then check the list that
 * opens under the field, where it sits, what choosing a row turns into, and what closes it. The
 * fixture opens the window for a logged-in account and closes it afterwards.
 */
#include "Base/Alert/ZTAlertCenter.h"
#include "Compose/MVSendFaxViewController.h"
#include "Compose/MVSendFaxWindowController.h"
#include "Compose/MVTokenField.h"
#include "Contacts/MVContactsSearchCell.h"
#include "Contacts/MVContactsSearchViewController.h"
#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Table/KKSimpleTableView.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The compose window's recipient field over the real address book of an
// account in the test's private data folder.
class MVRecipientSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every later step needs the tables, so the fixture stops here if the database is not
        // ready.
        ASSERT_TRUE(db.isReady());
        account.user->initUserDirectorys();
        window = KKMake<MVSendFaxWindowController>();
        window->show();
        page = window->sendFaxViewController();
        ASSERT_TRUE(page);
        search = page->contactsSearchViewController();
        ASSERT_TRUE(search);
    }
    void TearDown() override
    {
        // Answers each open alert with false until none is left, so a dialog left open cannot
        // block the next test. The window is closed only if it still exists, and then pending
        // events run.
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        if (window)
            window->closeController();
        QTest::qWait(0);
    }

    static ZTContactsModelPtr store(const QString &name, const QStringList &numbers)
    {
        auto contact = std::make_shared<ZTContactsModel>();
        contact->setFirstName(name);
        for (const QString &number : numbers) {
            auto phone = std::make_shared<ZTContactsPhoneModel>();
            phone->setNumber(number);
            contact->phoneList().append(phone);
        }
        // This uses EXPECT rather than ASSERT because gtest's ASSERT macros work only in functions
        // returning void.
        EXPECT_TRUE(contact->insert()) << name.toStdString();
        return contact;
    }
    void type(const QString &text) { QTest::keyClicks(page->tokenField()->lineEdit(), text); }
    QStringList listedNumbers() const
    {
        QStringList numbers;
        for (const ZTContactsPhoneModelPtr &phone : search->phoneList())
            numbers << phone->number();
        return numbers;
    }
    void clickRow(int row)
    {
        auto *cell = qobject_cast<MVContactsSearchCell *>(search->tableView()->cellAtRow(row));
        ASSERT_TRUE(cell);
        // Clicks inside the cell at (100, 25). A missing cell ends only this helper, not the
        // calling test.
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(100, 25));
    }

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable},
                  {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                  {QStringLiteral("Device"), &ZTDeviceModel::initTable},
                  {QStringLiteral("Contacts"), &ZTContactsModel::initTable},
                  {QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable},
                  {QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable}}};
    // Declared after db, because members are constructed in declaration order and the account
    // needs a ready database.
    ZTLoggedInAccount account{db};
    QPointer<MVSendFaxWindowController> window;
    MVSendFaxViewController *page = nullptr;
    MVContactsSearchViewController *search = nullptr;
};

TEST_F(MVRecipientSearchTest, TypingANameListsTheContactsNumbersUnderTheField)
{
    store(QStringLiteral("Anna"), {QStringLiteral("111"), QStringLiteral("112")});
    store(QStringLiteral("Bob"), {QStringLiteral("222")});
    EXPECT_FALSE(search->isVisible());
    // The lower-case "ann" finds Anna and lists both her numbers, but not Bob's.
    type(QStringLiteral("ann"));
    ASSERT_TRUE(search->isVisible());
    EXPECT_EQ(listedNumbers(), (QStringList{QStringLiteral("111"), QStringLiteral("112")}));
    // The table lines up with the field, right under it.
    const QRect field(page->tokenField()->mapTo(page, QPoint(0, 0)), page->tokenField()->size());
    // QRect::bottom is y + height - 1, so the list starts on the first row below the field. It is
    // wider than the field by kPadding on each side.
    EXPECT_EQ(search->y(), field.bottom() + 1);
    EXPECT_EQ(search->x() + search->kPadding, field.x());
    EXPECT_EQ(search->width() - 2 * search->kPadding, field.width());
    EXPECT_EQ(search->height(), MVContactsSearchViewController::heightForResultCount(2));

    // Digits search the numbers too; a text nothing matches hides the list.
    page->tokenField()->lineEdit()->clear();
    type(QStringLiteral("22"));
    EXPECT_EQ(listedNumbers(), QStringList{QStringLiteral("222")});
    // Adding 9 makes "229", which nothing matches, so the list is hidden.
    type(QStringLiteral("9"));
    EXPECT_FALSE(search->isVisible());
}

TEST_F(MVRecipientSearchTest, ChoosingANumberMakesTheTypedTextThatRecipient)
{
    const ZTContactsModelPtr anna = store(QStringLiteral("Anna"), {QStringLiteral("111"), QStringLiteral("112")});
    page->tokenField()->setText(QStringLiteral("Bo<333>"));
    // Typing happens with the focus in the field; a click on the list must not take it away.
    QApplication::setActiveWindow(window);
    page->tokenField()->lineEdit()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->tokenField()->lineEdit()->hasFocus(); }, 2000));
    type(QStringLiteral("Ann"));
    ASSERT_TRUE(search->isVisible());
    ASSERT_EQ(listedNumbers(), (QStringList{QStringLiteral("111"), QStringLiteral("112")}));
    // Row 1 is Anna's second number, 112.
    clickRow(1);
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(search->searchKeyword().isNull()) << "the page ends the search";
    // Choosing a number turns the typed "Ann" into a token for that number and contact, keeps the
    // existing Bo token first, and leaves the focus in the field.
    EXPECT_TRUE(page->tokenField()->typedText().isEmpty());
    EXPECT_TRUE(page->tokenField()->lineEdit()->hasFocus());
    const QList<MVTokenModelPtr> tokens = page->tokenField()->tokens();
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens[0]->recipient, QStringLiteral("Bo"));
    EXPECT_EQ(tokens[1]->number, QStringLiteral("112"));
    EXPECT_EQ(tokens[1]->recipient, QStringLiteral("Anna"));
    EXPECT_EQ(tokens[1]->contactId, anna->DBID());
    for (const MVTokenModelPtr &token : tokens)
        EXPECT_FALSE(token->editing);
}

TEST_F(MVRecipientSearchTest, CommittingOrLeavingTheFieldEndsTheSearch)
{
    store(QStringLiteral("Anna"), {QStringLiteral("111")});
    type(QStringLiteral("11"));
    ASSERT_TRUE(search->isVisible());
    // A comma commits the typed digits as a token of their own, without taking the listed 111, and
    // hides the list.
    type(QStringLiteral(","));
    EXPECT_FALSE(search->isVisible());
    ASSERT_EQ(page->tokenField()->tokens().size(), 1);
    EXPECT_EQ(page->tokenField()->tokens()[0]->number, QStringLiteral("11")) << "the typed text stays as typed";

    type(QStringLiteral("an"));
    ASSERT_TRUE(search->isVisible());
    // Committing from code ends the search as well.
    page->tokenField()->commitEditing();
    EXPECT_FALSE(search->isVisible());
}

TEST_F(MVRecipientSearchTest, EditingATokenInPlaceDoesNotSearch)
{
    store(QStringLiteral("Anna"), {QStringLiteral("111")});
    page->tokenField()->setText(QStringLiteral("Zed<999>"));
    page->tokenField()->editToken(page->tokenField()->tokens().first());
    ASSERT_TRUE(page->isEditingToken());
    page->tokenField()->lineEdit()->clear();
    // While an existing token is being edited, even matching text does not open the list.
    type(QStringLiteral("ann"));
    EXPECT_FALSE(search->isVisible());
}

} // namespace
