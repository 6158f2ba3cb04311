/*
 * Drives the older contacts page through real clicks and typing against the real address book,
 * with a contact list on the left and an editor on the right. Each test checks both what the
 * editor shows and what ends up stored. The helpers open a contact by clicking its row, start a
 * new contact from the first entry of the add menu, and type into a field by selecting its text
 * and typing over it. Alerts are read and dismissed through takeMessage. editor() asks the page
 * again on every call, because the page replaces or drops its editor as contacts change. A plain
 * layout test checks the frame functions, and a subclass reuses the helpers for group editing.
 */
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTView.h"
#include "Contacts/Older/ZTContactsEditViewController.h"
#include "Contacts/Older/ZTContactsPhoneEditCell.h"
#include "Contacts/Older/ZTContactsViewController.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "ZTOlderContactsFixture.h"
#include "Appearance/KKAppearanceManager.h"
#include "support/Widgets/ZTShownContrast.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

namespace {

class ZTContactsViewControllerTest : public ZTOlderContactsFixture
{
protected:
    void TearDown() override
    {
        // page is a QPointer, so it is null if the page is already gone, and deleting null does
        // nothing. The page is deleted before the base fixture answers any alerts left open and
        // tears down the store.
        delete page;
        ZTOlderContactsFixture::TearDown();
    }

    void open()
    {
        page = KKMake<ZTContactsViewController>();
        page->resize(900, 600);
        page->show();
    }

    ZTContactsListView *list() const { return page->contactsView(); }
    ZTContactsEditViewController *editor() const { return page->editVC(); }

    void openContact(const QString &section, const QString &name)
    {
        clickRow(list(), pathOf(list(), section, name));
    }

    ZTContactsEditViewController *newContact()
    {
        QMenu *menu = page->makeAddMenu();
        // The add menu has two entries, and these tests use the first one to start a new contact.
        // The menu is deleted here once its entry has fired.
        EXPECT_EQ(menu->actions().size(), 2);
        menu->actions().at(0)->trigger();
        delete menu;
        return editor();
    }

    ZTContactsPhoneEditCell *numberRow(int row) const
    {
        return qobject_cast<ZTContactsPhoneEditCell *>(
            editor()->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(row, 0)));
    }

    void typeInto(ZTTextField *field, const QString &text)
    {
        field->textField()->setFocus();
        // Typing then replaces the whole old text. An empty string would type nothing, so
        // Backspace is sent instead to clear the selection.
        field->textField()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field->textField(), Qt::Key_Backspace);
        else
            QTest::keyClicks(field->textField(), text);
    }

    void typeNumber(int row, const QString &text)
    {
        ZTContactsPhoneEditCell *cell = numberRow(row);
        ASSERT_TRUE(cell) << row;
        // The number of a phone row is typed into its faxNumberTextField.
        typeInto(cell->faxNumberTextField(), text);
    }

    void click(ZTButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

    QString takeMessage()
    {
        // The top alert's text is read before the alert is answered with yes. Answering removes
        // it, so the next check sees the alert that comes after it.
        const QString text = ZTAlertCenter::shared().topText();
        ZTAlertCenter::shared().answerTop(true);
        return text;
    }

    static QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
    {
        // The path is returned even when the file could not be opened. In that case the EXPECT
        // records a failure and the test still goes on.
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QPointer<ZTContactsViewController> page;
};

TEST_F(ZTContactsViewControllerTest, AClickedContactOpensInViewModeAndASecondClickKeepsTheEdit)
{
    store(QStringLiteral("Ann"), {QStringLiteral("100")}, QStringLiteral("front desk"));
    store(QStringLiteral("Bob"), {QStringLiteral("200")});
    open();
    // The page opens with no contact chosen, so there is no editor on the right until a row is
    // clicked.
    EXPECT_EQ(page->leftView()->navigationBarTitle(), QStringLiteral("Contacts"));
    EXPECT_FALSE(editor());

    openContact(QStringLiteral("A"), QStringLiteral("Ann"));
    ASSERT_TRUE(editor());
    EXPECT_FALSE(editor()->isEditing());
    EXPECT_EQ(editor()->nameTextField()->text(), QStringLiteral("Ann"));
    EXPECT_EQ(editor()->remarksTextField()->text(), QStringLiteral("front desk"));
    // In view mode the fields that hold no value are hidden, and so is Cancel; the OK button reads
    // "Edit".
    EXPECT_FALSE(editor()->companyTextField()->isVisible()) << "an empty field is hidden in view mode";
    EXPECT_FALSE(editor()->cancelButton()->isVisible());
    EXPECT_EQ(editor()->editOrOKButton()->getTitle(), QStringLiteral("Edit"));

    click(editor()->editOrOKButton());
    EXPECT_TRUE(editor()->isEditing());
    EXPECT_TRUE(editor()->deleteButton()->isVisible());
    typeInto(editor()->nameTextField(), QStringLiteral("Anna"));
    QPointer<ZTContactsEditViewController> first = editor();

    // Clicking the contact that is already open keeps the same editor and its unsaved name.
    openContact(QStringLiteral("A"), QStringLiteral("Ann"));
    EXPECT_EQ(editor(), first.data());
    EXPECT_EQ(editor()->nameTextField()->text(), QStringLiteral("Anna"));

    // Choosing another contact makes a new editor. The unsaved "Anna" is dropped, and the stored
    // contact keeps "Ann".
    openContact(QStringLiteral("B"), QStringLiteral("Bob"));
    EXPECT_NE(editor(), first.data());
    EXPECT_EQ(editor()->nameTextField()->text(), QStringLiteral("Bob"));
    EXPECT_EQ(ZTContactsModel::contactsList().first()->firstName(), QStringLiteral("Ann")) << "the edit was dropped";
}

TEST_F(ZTContactsViewControllerTest, EditAndSaveChangesTheStoredContactAndItsNumbers)
{
    // "101@Office" gives the number 101 with the label Office, as the send-fax test checks for its
    // own row.
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("100"), QStringLiteral("101@Office")});
    open();
    openContact(QStringLiteral("A"), QStringLiteral("Ann"));
    click(editor()->editOrOKButton());
    typeInto(editor()->companyTextField(), QStringLiteral("Acme"));
    typeInto(editor()->remarksTextField(), QStringLiteral("new"));
    typeNumber(0, QStringLiteral("110"));
    // The second number goes, a new one comes.
    ZTContactsPhoneEditCell *second = numberRow(1);
    ASSERT_TRUE(second);
    click(second->removeButton());
    editor()->addFaxNumber();
    typeNumber(1, QStringLiteral("120"));
    click(editor()->editOrOKButton());

    EXPECT_FALSE(editor()->isEditing());
    EXPECT_EQ(ann->companyName(), QStringLiteral("Acme"));
    EXPECT_EQ(ann->remarks(), QStringLiteral("new"));
    // The numbers are sorted before the check, so it does not depend on the order in which they
    // come back.
    QStringList stored = numbers(ann->phoneList());
    stored.sort();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("110"), QStringLiteral("120")}));
    // Exactly two rows stay in the Phone table, so the removed number was deleted and not left
    // behind.
    EXPECT_EQ(rows(QStringLiteral("Phone")), 2u);
    // When a company is set, the display name puts it first with the person in brackets, and the
    // contact is filed under the company's first letter.
    EXPECT_EQ(listed(list()), QStringList{QStringLiteral("A:Acme (Ann)")});
}

TEST_F(ZTContactsViewControllerTest, NumbersAreFilteredWhileTypedAndNamesCutAt30)
{
    open();
    newContact();
    ASSERT_TRUE(editor());
    // Letters and spaces are dropped while digits and '-' are kept, which gives "123-4" followed
    // by the nines. The text is then cut at 30 characters: 5 from "123-4" plus 25 nines.
    typeNumber(0, QStringLiteral("12ab 3-4") + QString(40, QLatin1Char('9')));
    const QString number = numberRow(0)->faxNumberTextField()->text();
    EXPECT_EQ(number.size(), 30);
    EXPECT_TRUE(number.startsWith(QStringLiteral("123-49")));
    // Each typed number is written into the editor's working copy of the phone list as it is
    // typed.
    EXPECT_EQ(editor()->copyofPhoneList().first()->number(), number);

    // 31 characters are typed into the name to show it is cut at 30, while the 80 characters of
    // the remarks are kept whole.
    typeInto(editor()->nameTextField(), QString(31, QLatin1Char('n')));
    EXPECT_EQ(editor()->nameTextField()->text().size(), 30);
    typeInto(editor()->remarksTextField(), QString(80, QLatin1Char('r')));
    EXPECT_EQ(editor()->remarksTextField()->text().size(), 80);
}

TEST_F(ZTContactsViewControllerTest, RepeatedNumbersAreRefusedAndTheEditorKeepsTheEdit)
{
    struct Case
    {
        const char *label;
        QStringList typed;
        // overlay is true when the same number is typed twice in one new contact, and false when
        // the number is already stored for another contact.
        bool overlay; // repeated within the contact rather than stored elsewhere
    };
    const Case cases[] = {
        {"stored for another contact", {QStringLiteral("555")}, false},
        {"twice in one contact", {QStringLiteral("700"), QStringLiteral("700")}, true},
    };
    store(QStringLiteral("Kept"), {QStringLiteral("555")});
    open();
    for (const Case &c : cases) {
        // Each case starts a fresh contact from the add menu, while the contact refused in the
        // last case is still open.
        newContact();
        for (int i = 0; i < c.typed.size(); ++i) {
            if (i > 0)
                editor()->addFaxNumber();
            typeNumber(i, c.typed.at(i));
        }
        // The last number typed is marked as a duplicate even before the save is tried.
        EXPECT_TRUE(numberRow(int(c.typed.size()) - 1)->showsDuplicate()) << c.label;
        click(editor()->editOrOKButton());
        EXPECT_EQ(takeMessage(), QStringLiteral("This fax number is already in the address book.")) << c.label;
        // After a refusal the editor stays in editing and creating mode with OK still enabled, and
        // only the stored "Kept" exists.
        EXPECT_TRUE(editor()->isEditing()) << c.label;
        EXPECT_TRUE(editor()->isCreator()) << c.label;
        EXPECT_TRUE(editor()->editOrOKButton()->isEnabled()) << c.label;
        EXPECT_EQ(ZTContactsModel::contactsList().size(), 1) << c.label;
    }
}

TEST_F(ZTContactsViewControllerTest, ARemovedStoredNumberStillCountsUntilTheSave)
{
    store(QStringLiteral("Ann"), {QStringLiteral("100")});
    open();
    openContact(QStringLiteral("A"), QStringLiteral("Ann"));
    click(editor()->editOrOKButton());
    // Removing Ann's only row and adding a new one makes the new row row 0. The stored 100 is only
    // deleted when the contact is saved, so typing it again is still refused.
    click(numberRow(0)->removeButton());
    editor()->addFaxNumber();
    typeNumber(0, QStringLiteral("100"));
    click(editor()->editOrOKButton());
    EXPECT_EQ(takeMessage(), QStringLiteral("This fax number is already in the address book."));
    EXPECT_TRUE(editor()->isEditing());
}

TEST_F(ZTContactsViewControllerTest, ARowAddedAndRemovedInOneEditLeavesNoTrace)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("100")});
    open();
    openContact(QStringLiteral("A"), QStringLiteral("Ann"));
    click(editor()->editOrOKButton());
    editor()->addFaxNumber();
    typeNumber(1, QStringLiteral("300"));
    click(numberRow(1)->removeButton());
    // The added row is gone from the working copy, so the edit is back to the one stored number.
    EXPECT_EQ(editor()->copyofContacts()->phoneList().size(), 1);
    click(editor()->editOrOKButton());
    EXPECT_EQ(numbers(ann->phoneList()), QStringList{QStringLiteral("100")});
    EXPECT_EQ(rows(QStringLiteral("Phone")), 1u);
}

TEST_F(ZTContactsViewControllerTest, AnEmptyNewContactIsStoredWithOneEmptyNumber)
{
    open();
    newContact();
    // A contact that has not been stored yet has no Delete button.
    EXPECT_FALSE(editor()->deleteButton()->isVisible());
    click(editor()->editOrOKButton());
    ASSERT_EQ(ZTContactsModel::contactsList().size(), 1);
    const ZTContactsModelPtr stored = ZTContactsModel::contactsList().first();
    // Saving an empty new contact stores one number, and that number is empty.
    EXPECT_EQ(numbers(stored->phoneList()), QStringList{QString()});
    EXPECT_FALSE(editor()->isCreator());
    EXPECT_FALSE(editor()->isEditing());
    // After the save the editor stops being a creator and shows the stored record in view mode.
    EXPECT_EQ(editor()->originalContacts(), stored);
    // A contact with no name is filed under "#" with an empty display name.
    EXPECT_EQ(listed(list()), QStringList{QStringLiteral("#:")});
}

TEST_F(ZTContactsViewControllerTest, ARefusedSaveKeepsTheEditorAndItsEdits)
{
    store(QStringLiteral("Kept"), {QStringLiteral("1")});
    open();
    newContact();
    typeInto(editor()->nameTextField(), QStringLiteral("Neo"));
    typeNumber(0, QStringLiteral("42"));
    // The numbers' table can no longer be written.
    ASSERT_TRUE(m_db.dao().dropTable(QStringLiteral("Phone")));
    click(editor()->editOrOKButton());
    EXPECT_EQ(takeMessage(), QStringLiteral("The contact could not be saved. Nothing stored was changed."));
    ASSERT_TRUE(editor());
    EXPECT_TRUE(editor()->isEditing());
    EXPECT_TRUE(editor()->isCreator());
    EXPECT_TRUE(editor()->editOrOKButton()->isEnabled());
    EXPECT_EQ(editor()->nameTextField()->text(), QStringLiteral("Neo"));
    EXPECT_EQ(numberRow(0)->faxNumberTextField()->text(), QStringLiteral("42"));
    // The failed save leaves no contact behind: the store and the list still hold only "Kept".
    EXPECT_EQ(ZTContactsModel::contactsList().size(), 1);
    EXPECT_EQ(listed(list()), QStringList{QStringLiteral("K:Kept")});
}

TEST_F(ZTContactsViewControllerTest, ANewContactsPlaceholdersAndTheNumbersRingReadInBothAppearances)
{
    // A new contact's fields are empty and their placeholders are their only
    // labels: 4.5:1 on the editor's face; the number being typed in shows a
    // ring of 3:1 against its row.
    open();
    // The window must be active so that focusing the number field gives it its focus ring.
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    ASSERT_NE(newContact(), nullptr);
    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        // qWait(0) lets the events queued by the style change and the focus change run before
        // anything is measured.
        QTest::qWait(0);
        const char *appearance = style == KKAppearanceManager::Dark ? " in dark" : " in light";
        ASSERT_NE(numberRow(0), nullptr);
        for (ZTTextField *field : {editor()->companyTextField(), editor()->nameTextField(),
                                   editor()->remarksTextField(), numberRow(0)->faxNumberTextField()}) {
            SCOPED_TRACE(field->placeholder().toStdString() + appearance);
            ASSERT_TRUE(field->text().isEmpty());
            ASSERT_TRUE(field->isVisible());
            // Focus is cleared so that the placeholder is measured as an unfocused field shows it.
            field->textField()->clearFocus();
            QTest::qWait(0);
            EXPECT_GE(ZTPlaceholderContrast(field->textField()), 4.5);
        }
        ZTTextField *number = numberRow(0)->faxNumberTextField();
        SCOPED_TRACE(std::string("the number's ring") + appearance);
        number->textField()->setFocus(Qt::TabFocusReason);
        QTest::qWait(0);
        ASSERT_TRUE(number->isEditing());
        EXPECT_GE(ZTPlaceholderContrast(number->textField()), 4.5);
        EXPECT_GE(ZTEdgeContrast(number), 3.0);
        number->textField()->clearFocus();
    }
    // The forced style is removed so that later tests follow the normal appearance.
    KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
}

TEST_F(ZTContactsViewControllerTest, CancelShowsTheStoredValuesOrClosesANewContact)
{
    store(QStringLiteral("Ann"), {QStringLiteral("100")});
    open();
    openContact(QStringLiteral("A"), QStringLiteral("Ann"));
    click(editor()->editOrOKButton());
    typeInto(editor()->nameTextField(), QStringLiteral("Zoe"));
    typeNumber(0, QStringLiteral("999"));
    click(editor()->cancelButton());
    // Cancel on a stored contact leaves editing and shows the stored name and number again.
    EXPECT_FALSE(editor()->isEditing());
    EXPECT_EQ(editor()->nameTextField()->text(), QStringLiteral("Ann"));
    EXPECT_EQ(numberRow(0)->faxNumberTextField()->text(), QStringLiteral("100"));

    newContact();
    QPointer<ZTContactsEditViewController> created = editor();
    // Cancel on a new contact drops the editor from the page. The editor object is deleted later,
    // so the deferred deletes are run before the QPointer is checked.
    click(editor()->cancelButton());
    EXPECT_FALSE(page->editVC());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(created) << "the editor goes";
    EXPECT_EQ(ZTContactsModel::contactsList().size(), 1);
}

TEST_F(ZTContactsViewControllerTest, DeleteAsksFirstThenRemovesTheContactAndTheEditor)
{
    store(QStringLiteral("Ann"), {QStringLiteral("100")});
    store(QStringLiteral("Bob"), {QStringLiteral("200")});
    open();
    openContact(QStringLiteral("A"), QStringLiteral("Ann"));
    click(editor()->editOrOKButton());
    click(editor()->deleteButton());
    EXPECT_EQ(ZTAlertCenter::shared().topText(), QStringLiteral("Delete this contact? Its fax numbers are deleted too."));
    // Answering no keeps both contacts and the editor.
    ZTAlertCenter::shared().answerTop(false);
    EXPECT_EQ(ZTContactsModel::contactsList().size(), 2);
    ASSERT_TRUE(editor());

    click(editor()->deleteButton());
    ZTAlertCenter::shared().answerTop(true);
    EXPECT_FALSE(page->editVC());
    EXPECT_EQ(listed(list()), QStringList{QStringLiteral("B:Bob")});
    // Only Bob's number is left in the Phone table, so Ann's number was deleted with her.
    EXPECT_EQ(rows(QStringLiteral("Phone")), 1u);
}

TEST_F(ZTContactsViewControllerTest, SendFaxPostsTheRowsNumberAndAClearedLabelShowsFaxAgain)
{
    store(QStringLiteral("Ann"), {QStringLiteral("100@Office")});
    open();
    openContact(QStringLiteral("A"), QStringLiteral("Ann"));
    ZTContactsPhoneEditCell *row = numberRow(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->tagTextField()->text(), QStringLiteral("Office"));
    // In view mode a number row offers Send Fax and hides its remove button.
    EXPECT_TRUE(row->sendFaxButton()->isVisible());
    EXPECT_FALSE(row->removeButton()->isVisible());

    ZTContactsPhoneModelPtr posted;
    QObject observer;
    // The observer QObject lives only for this test, and the lambda stores the phone record
    // carried by the notification.
    ZTObject::observeNotification(&observer, QStringLiteral("kZTSendFaxToPhoneWinCtrlNotification"),
                                  [&](const ZTNotification &note) { posted = note.object.value<ZTContactsPhoneModelPtr>(); });
    click(row->sendFaxButton());
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->number(), QStringLiteral("100"));
    // The posted record has the stored number's database id, so it is the stored entry and not
    // only a number.
    EXPECT_EQ(posted->DBID(), ZTContactsModel::contactsList().first()->phoneList().first()->DBID());

    click(editor()->editOrOKButton());
    typeInto(numberRow(0)->tagTextField(), QString());
    click(editor()->editOrOKButton());
    // Clearing the label and saving marks the tag as not custom, and the row then shows the
    // default label "Fax".
    EXPECT_FALSE(ZTContactsModel::contactsList().first()->phoneList().first()->isCustomTag());
    EXPECT_EQ(numberRow(0)->tagTextField()->text(), QStringLiteral("Fax"));
}

TEST_F(ZTContactsViewControllerTest, ImportReportsAHostileFileAndKeepsWhatIsStored)
{
    store(QStringLiteral("Kept"), {QStringLiteral("100")});
    open();
    QTemporaryDir dir;
    // The file extensions are written in mixed case, so these files are matched whatever the case
    // of their extension. The third file holds bytes that are neither CSV nor vCard. QByteArray is
    // given the length 12 because the data holds a NUL byte that would otherwise end the string.
    page->importContactsFromFiles({
        writeFile(dir, QStringLiteral("three.Csv"), "First Name,Phone 1 - Value\nAl,1\nBo,2\nCy,3\n"),
        writeFile(dir, QStringLiteral("one.VCF"), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Flo\r\nTEL;TYPE=FAX:6\r\nEND:VCARD\r\n"),
        writeFile(dir, QStringLiteral("hostile.vcf"), QByteArray("\x00\xff\xfe garbage", 12)),
    });
    // The import reports through an alert that may come later, so the test waits for a non-empty
    // top alert.
    ASSERT_TRUE(ZTWaitUntil([] { return !ZTAlertCenter::shared().topText().isEmpty(); }));
    const QString message = takeMessage();
    // 3 contacts come from the CSV and 1 from the vCard, so 4 are reported, and the bad file is
    // named. "Kept" is kept, which makes 5 stored.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Contacts imported: 4\n"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("hostile.vcf"))) << message.toStdString();
    EXPECT_EQ(listed(list()).join(QLatin1Char(' ')), QStringLiteral("A:Al B:Bo C:Cy F:Flo K:Kept"));
    EXPECT_EQ(ZTContactsModel::contactsList().size(), 5);
}

TEST_F(ZTContactsViewControllerTest, ResizingKeepsTheListUnderTheBarAndTheEditorFillingItsPane)
{
    store(QStringLiteral("Ann"), {QStringLiteral("100")});
    open();
    openContact(QStringLiteral("A"), QStringLiteral("Ann"));
    for (const QSize size : {QSize(900, 600), QSize(1200, 800), QSize(700, 500)}) {
        page->resize(size);
        // The list sits 50 below the top of the left pane, spans the pane's full width and takes
        // the rest of the height. QRect::right() is x + width - 1, so the right pane ends at the
        // page's last column.
        EXPECT_EQ(list()->geometry(), QRect(0, 50, page->leftView()->width(), size.height() - 50));
        EXPECT_EQ(editor()->size(), page->rightView()->size());
        EXPECT_EQ(page->rightView()->geometry().right(), size.width() - 1);
    }
}

TEST(ZTContactsEditLayout, FieldsAndNumberRows)
{
    // Fields: at least 200 wide, as wide as their text plus 6, at most the top view less 150.
    EXPECT_EQ(ZTContactsEditViewController::fieldFrame(25, 50, 600), QRect(115, 25, 200, 22));
    // 300.2 plus 6 is 306.2, which comes out as 307, so the fractional width is rounded up. 50
    // plus 6 is 56, which is raised to 200. 900 plus 6 is capped at 600 less 150, which is 450.
    // The x of 115 and the height of 22 stay the same in every case.
    EXPECT_EQ(ZTContactsEditViewController::fieldFrame(57, 300.2, 600), QRect(115, 57, 307, 22));
    EXPECT_EQ(ZTContactsEditViewController::fieldFrame(89, 900, 600), QRect(115, 89, 450, 22));

    struct Case
    {
        double textWidth;
        QRectF tag;
    };
    const Case cases[] = {
        {10, QRectF(15, 7.5, 90, 30)},  // at least 90
        {120.4, QRectF(15, 7.5, 141, 30)},
        {400, QRectF(15, 7.5, 330, 30)}, // at most the row less 270
    };
    for (const Case &c : cases) {
        // The row is 600 wide and 45 high. The tag and Send Fax (30 high) start at 7.5 and the
        // remove button (20) at 12.5, which centres each of them in the 45-high row. With a
        // 90-wide tag, the tag image ends at 105 + 25 = 130, so the number is 600 - 65 - 130 = 405
        // wide.
        const auto f = ZTContactsPhoneEditCell::frames(600, 45, c.textWidth, 10);
        EXPECT_EQ(f.tag, c.tag) << c.textWidth;
        EXPECT_EQ(f.tagImage, QRectF(c.tag.right(), 0, 25, 45));
        EXPECT_EQ(f.number, QRectF(f.tagImage.right(), 7.5, 600 - 65 - f.tagImage.right(), 30));
        // Remove and Send Fax share the same centre: 557.5 + 10 = 552.5 + 15 = 567.5 across and
        // 12.5 + 10 = 7.5 + 15 = 22.5 down.
        EXPECT_EQ(f.remove, QRectF(557.5, 12.5, 20, 20));
        EXPECT_EQ(f.sendFax, QRectF(552.5, 7.5, 30, 30));
    }
}

} // namespace

namespace {

// This subclass reuses every helper of the page tests, so the group tests run against the same
// page.
class ZTContactsGroupEditTest : public ZTContactsViewControllerTest
{
};

TEST_F(ZTContactsGroupEditTest, AGroupsMembersCanLeaveButTheirNumbersStayTheirOwners)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("100")});
    const ZTContactsModelPtr bob = store(QStringLiteral("Bob"), {QStringLiteral("200")});
    const ZTContactsModelPtr team =
        storeGroup(QStringLiteral("Team"), {ann->phoneList().first(), bob->phoneList().first()});
    open();
    openContact(QStringLiteral("Groups"), QStringLiteral("Team"));
    ASSERT_TRUE(editor());
    click(editor()->editOrOKButton());
    // While a group is being edited it offers no Add Number. Its rows cannot be typed into but can
    // be removed.
    EXPECT_FALSE(editor()->offersAddNumber()) << "a number typed into a group would have no owner";
    ZTContactsPhoneEditCell *first = numberRow(0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->faxNumberTextField()->isEditable());
    EXPECT_TRUE(first->removeButton()->isVisible());
    // The number is read before the click, because removing the row takes the row with it.
    const QString leaving = first->phone()->number();
    click(first->removeButton());
    click(editor()->editOrOKButton());
    ASSERT_EQ(team->phoneList().size(), 1);
    EXPECT_NE(team->phoneList().first()->number(), leaving);
    // Taking a number out of the group leaves it with its owner: Ann and Bob each still hold their
    // number.
    EXPECT_EQ(numbers(ann->phoneList()), QStringList{QStringLiteral("100")});
    EXPECT_EQ(numbers(bob->phoneList()), QStringList{QStringLiteral("200")});
}

} // namespace
