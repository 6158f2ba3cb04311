/*
 * Exercises the contacts root screen end to end: the sectioned list, the detail pane, the editor,
 * file import and profile pictures, all over an address book seeded through the fixture. Each test
 * seeds contacts with store() or storeGroup() before calling open(), then drives the screen
 * through clicks, enter events or the controllers' button slots, and checks panes, models and
 * database rows. Alerts are answered by hand: SetUp clears the automatic answer, so every alert
 * waits on ZTAlertCenter until a test answers it, and TearDown declines any still open before
 * deleting the root. The helpers render the list as text, click list rows and reach the editor's
 * number rows.
 */
#include "Contacts/MVContactsRootViewController.h"

#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Sheet/MVTextInputPanel.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Contacts/MVContactsDetailCell.h"
#include "Contacts/MVContactsEditRemarksCell.h"
#include "Contacts/MVContactsListCell.h"
#include "Contacts/MVContactsTextField.h"
#include "Appearance/KKAppearanceManager.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Outline/KKSimpleOutlineView.h"
#include "Table/KKSimpleTableView.h"
#include "ZTContactsScreenFixture.h"
#include "support/Widgets/ZTShownContrast.h"
#include "support/ZTTestWait.h"

#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class MVContactsRootTest : public ZTContactsScreenFixture
{
protected:
    // Runs before each test. The fixture's setup comes first, then the automatic answer is
    // cleared, so answerTop() in a test always finds the alert the screen raised.
    void SetUp() override
    {
        ZTContactsScreenFixture::SetUp();
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
    }
    void TearDown() override
    {
        // answerTop() answers the topmost alert and returns false once none is left, so this loop
        // declines every open alert before the root that raised them is deleted.
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        // Stays null in a test that never calls open(), and deleting a null pointer does nothing.
        delete root;
        ZTContactsScreenFixture::TearDown();
    }

    // Builds the screen after the data is stored, which is why tests seed first. The window size
    // gives list cells room for the click point used in clickContact.
    void open()
    {
        // The list controller is borrowed from the root, so it is deleted along with the root in
        // TearDown.
        root = KKMake<MVContactsRootViewController>();
        root->resize(900, 600);
        root->show();
        list = root->listViewController();
    }

    // The list as "A:Ann,Abe" per section.
    QStringList listed() const
    {
        // One string per section, in display order. For example, three contacts B1, B2 and B3
        // stored in that order render as "B:B3,B2,B1".
        QStringList shown;
        for (const MVContactsSectionModel &section : list->sections().sections()) {
            QStringList names;
            for (const ZTContactsModelPtr &contact : section.contactsList)
                names.append(contact->displayName());
            shown.append(section.title + QLatin1Char(':') + names.join(QLatin1Char(',')));
        }
        return shown;
    }

    void clickContact(const ZTContactsModelPtr &contact)
    {
        // Looks up the row of this contact in the current sections, so the click finds it even
        // after the list has been reordered.
        const auto path = list->indexPathOfContacts(contact);
        ASSERT_TRUE(path);
        QWidget *cell = list->outlineView()->cellForRowAtIndexPath(*path);
        ASSERT_TRUE(cell);
        // A left click at (100, 28) inside the cell is what selects the contact and opens its
        // detail pane.
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(100, 28));
    }

    MVContactsEditViewController *newContactEditor()
    {
        // Asks the list for a new contact, which shows the editor in the root. The result is null
        // if no editor came up.
        list->createContacts();
        return root->editViewController();
    }

    // The editor's number row at a position.
    MVContactsEditCell *numberRow(MVContactsEditViewController *editor, int row)
    {
        // qobject_cast returns null for a row that is not a number row, for example the remarks
        // row that ends the table.
        return qobject_cast<MVContactsEditCell *>(editor->tableView()->cellAtRow(row));
    }

    void typeNumber(MVContactsEditViewController *editor, int row, const QString &text)
    {
        MVContactsEditCell *cell = numberRow(editor, row);
        ASSERT_TRUE(cell) << row;
        // Focus comes first so the key clicks reach the field as typing. keyClicks adds to the
        // text already there, so a second call on a row extends its number.
        cell->numberTextField()->setFocus();
        QTest::keyClicks(cell->numberTextField(), text);
    }

    static QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
    {
        // The path is returned even if the file could not be opened. The EXPECT only records that
        // failure, and the test goes on.
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString waitForMessage()
    {
        // Waits for an alert to show text, then answers it so the next alert can come up, and
        // returns the text it read.
        EXPECT_TRUE(ZTWaitUntil([] { return !ZTAlertCenter::shared().topText().isEmpty(); }));
        const QString text = ZTAlertCenter::shared().topText();
        ZTAlertCenter::shared().answerTop(true);
        return text;
    }

    // Owned by the fixture and deleted in TearDown.
    MVContactsRootViewController *root = nullptr;
    // Borrowed from root; never deleted here.
    MVContactsListViewController *list = nullptr;
};

TEST_F(MVContactsRootTest, ListFollowsTheAddressBookOneContactAtATime)
{
    // Stored in the order B1, B2, B3, and the section lists the newest first.
    store(QStringLiteral("B1"));
    store(QStringLiteral("B2"));
    const ZTContactsModelPtr b3 = store(QStringLiteral("B3"));
    open();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("B:B3,B2,B1")});
    EXPECT_TRUE(list->emptyLabel()->isHidden());

    const ZTContactsModelPtr zed = store(QStringLiteral("Zed")); // added and then updated: listed once
    storeGroup(QStringLiteral("Board"), {});                     // groups are never listed
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("B:B3,B2,B1"), QStringLiteral("Z:Zed")}));

    // The first entry of contactsList() is B1 here. After it is renamed and saved, it heads its
    // section as Bea, ahead of B3, like a newly added contact.
    const ZTContactsModelPtr b1 = ZTContactsModel::contactsList().at(0);
    b1->setFirstName(QStringLiteral("Bea"));
    ASSERT_TRUE(b1->updateWithPhones({}));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("B:Bea,B3,B2"), QStringLiteral("Z:Zed")}));

    // Zed was the only contact under Z, so removing it drops the whole section, not just the row.
    ASSERT_TRUE(zed->remove());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("B:Bea,B3,B2")});
    EXPECT_EQ(list->outlineView()->numberOfSections(), 1);
}

// With nothing stored, the hint and the logo show and neither pane is open.
TEST_F(MVContactsRootTest, AnEmptyAddressBookShowsTheHintAndTheLogo)
{
    open();
    EXPECT_EQ(list->outlineView()->numberOfSections(), 0);
    EXPECT_FALSE(list->emptyLabel()->isHidden());
    EXPECT_FALSE(root->detailViewController());
    EXPECT_FALSE(root->editViewController());
    EXPECT_TRUE(root->logoIconView()->isVisible());
}

TEST_F(MVContactsRootTest, DetailShowsTheContactsNumbersAndRemarksLast)
{
    // "Acme|Ann" yields company Acme and name Ann, and "@Head office" gives the second number a
    // label, as the assertions below expect.
    const ZTContactsModelPtr ann =
        store(QStringLiteral("Acme|Ann"), {QStringLiteral("101"), QStringLiteral("102@Head office")},
              QStringLiteral("Calls back"));
    open();
    clickContact(ann);
    MVContactsDetailViewController *detail = root->detailViewController();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->companyLabel()->text(), QStringLiteral("Acme"));
    EXPECT_EQ(detail->nameLabel()->text(), QStringLiteral("Ann"));
    EXPECT_TRUE(detail->profilePhotoButton()->showsDefaultPicture());
    KKSimpleTableView *table = detail->tableView();
    ASSERT_EQ(table->numberOfRows(), 3);
    QStringList rows;
    for (int row = 0; row < 3; ++row) {
        auto *cell = qobject_cast<MVContactsDetailCell *>(table->cellAtRow(row));
        ASSERT_TRUE(cell);
        rows.append(cell->titleLabel()->text() + QLatin1Char('=') + cell->detailLabel()->text());
    }
    // The expected rows come from the stored phones, so the check fixes their order and their tag
    // and number text without naming the default tag. Remarks come after them.
    QStringList expected;
    for (const ZTContactsPhoneModelPtr &entry : ann->phoneList())
        expected.append(entry->getTag() + QLatin1Char('=') + entry->number());
    expected.append(QStringLiteral("Remarks=Calls back"));
    EXPECT_EQ(rows, expected);
}

TEST_F(MVContactsRootTest, SendFaxButtonShowsOnOneNumberRowAtATimeAndPostsTheNumber)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("101"), QStringLiteral("102")});
    open();
    clickContact(ann);
    KKSimpleTableView *table = root->detailViewController()->tableView();
    auto *first = qobject_cast<MVContactsDetailCell *>(table->cellAtRow(0));
    auto *second = qobject_cast<MVContactsDetailCell *>(table->cellAtRow(1));
    auto *remarks = qobject_cast<MVContactsDetailCell *>(table->cellAtRow(2));
    ASSERT_TRUE(first && second && remarks);
    // One enter event is reused for each cell: hovering a number row shows its fax button and
    // hides the one shown before, and the remarks row never shows one.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(first, &enter);
    EXPECT_FALSE(first->sendFaxButton()->isHidden());
    QCoreApplication::sendEvent(second, &enter);
    EXPECT_TRUE(first->sendFaxButton()->isHidden());
    EXPECT_FALSE(second->sendFaxButton()->isHidden());
    QCoreApplication::sendEvent(remarks, &enter);
    EXPECT_TRUE(second->sendFaxButton()->isHidden());
    EXPECT_TRUE(remarks->sendFaxButton()->isHidden());

    ZTContactsPhoneModelPtr posted;
    // The observer captures the local variable posted by reference, so it is cancelled before that
    // variable goes out of scope.
    ZTObject::observeNotification(this, kMVSendFaxToPhoneNotification, [&posted](const ZTNotification &note) {
        posted = note.object.value<ZTContactsPhoneModelPtr>();
    });
    second->sendFaxButtonClick();
    ZTObject::cancelObserveNotifications(this);
    EXPECT_EQ(posted, second->phone());
}

TEST_F(MVContactsRootTest, CancellingTheEditorShowsTheStoredValuesOrTheEmptyPane)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("101")});
    open();
    // A new contact has no delete button and starts with one blank number row plus the remarks
    // row.
    MVContactsEditViewController *fresh = newContactEditor();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->deleteButton()->isHidden());
    EXPECT_EQ(fresh->tableView()->numberOfRows(), 2); // the blank number row and the remarks
    // Cancelling a new contact leaves no pane open at all.
    fresh->cancelButtonClick();
    EXPECT_FALSE(root->editViewController());
    EXPECT_FALSE(root->detailViewController());

    clickContact(ann);
    root->detailViewController()->editButtonClick();
    MVContactsEditViewController *editor = root->editViewController();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->deleteButton()->isHidden());
    // These edits go only to the editor. After cancel, the detail pane and the model must still
    // hold "Ann" and "101".
    editor->nameTextField()->setText(QStringLiteral("Changed"));
    typeNumber(editor, 0, QStringLiteral("9"));
    editor->cancelButtonClick();
    ASSERT_TRUE(root->detailViewController());
    EXPECT_EQ(root->detailViewController()->nameLabel()->text(), QStringLiteral("Ann"));
    EXPECT_EQ(ann->firstName(), QStringLiteral("Ann"));
    EXPECT_EQ(numbers(ann->phoneList()), QStringList{QStringLiteral("101")});
}

TEST_F(MVContactsRootTest, SavingANewContactStoresItsNumbersAndShowsItsDetail)
{
    open();
    MVContactsEditViewController *editor = newContactEditor();
    ASSERT_TRUE(editor);
    editor->companyTextField()->setText(QStringLiteral("Dyson"));
    // Typing the first character into the blank row adds another blank row. Further typing in the
    // same row adds none, so the count stays at 3.
    typeNumber(editor, 0, QStringLiteral("+1 (555) 01-02"));
    EXPECT_EQ(editor->tableView()->numberOfRows(), 3); // a new blank row came with the first character
    // Appends to row 0, which gives "+1 (555) 01-023". Row 1 is the blank row that the first
    // keystroke created.
    typeNumber(editor, 0, QStringLiteral("3"));
    EXPECT_EQ(editor->tableView()->numberOfRows(), 3);
    typeNumber(editor, 1, QStringLiteral("777"));
    editor->confirmButtonClick();

    ASSERT_EQ(ZTContactsModel::contactsList().size(), 1);
    const ZTContactsModelPtr stored = ZTContactsModel::contactsList().at(0);
    // A positive DBID shows the contact was written to the database.
    EXPECT_GT(stored->DBID(), 0);
    EXPECT_EQ(stored->companyName(), QStringLiteral("Dyson"));
    QStringList storedNumbers = numbers(stored->phoneList());
    // The test sorts the numbers so that it does not depend on the order of the rows. "+1 (555)
    // 01-023" keeps 1,5,5,5,0,1,-,0,2,3 and becomes "155501-023".
    storedNumbers.sort();
    // Leaving a number field keeps only its digits and hyphens.
    EXPECT_EQ(storedNumbers, (QStringList{QStringLiteral("155501-023"), QStringLiteral("777")}));
    // rows() counts database rows in the Phone table, so exactly the two numbers were stored and
    // the blank row was not.
    EXPECT_EQ(rows(QStringLiteral("Phone")), 2u);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("D:Dyson")});
    ASSERT_TRUE(root->detailViewController());
    EXPECT_EQ(root->detailViewController()->contacts(), stored);
}

TEST_F(MVContactsRootTest, SavingAStoredContactUpdatesRemovesAndRelabelsNumbersInPlace)
{
    const ZTContactsModelPtr ann =
        store(QStringLiteral("Ann"), {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")});
    open();
    clickContact(ann);
    root->detailViewController()->editButtonClick();
    MVContactsEditViewController *editor = root->editViewController();
    ASSERT_TRUE(editor);
    // Four edit rows: the three stored numbers and the trailing blank one. The remarks row is not
    // in numberList.
    const QList<MVContactsEditNumberModelPtr> rowsBefore = editor->editModel()->numberList;
    ASSERT_EQ(rowsBefore.size(), 4);
    // Row 0: a custom label; row 1: emptied; row 2: removed with its button.
    const qint64 relabelled = rowsBefore.at(0)->DBID;
    numberRow(editor, 0)->setTagName(QStringLiteral("Lab"), true);
    MVContactsEditCell *emptied = numberRow(editor, 1);
    // clear() does not count as typing, so the cell's change handler is called by hand to update
    // the row's model.
    emptied->numberTextField()->clear();
    emptied->numberTextDidChange();
    const QString removedNumber = rowsBefore.at(2)->number;
    numberRow(editor, 2)->removeButtonClick();
    EXPECT_EQ(editor->tableView()->numberOfRows(), 4); // two numbers, the blank row, the remarks
    editor->confirmButtonClick();

    // Only the relabelled number survives, because the emptied and the removed rows are both
    // deleted on save.
    ASSERT_EQ(ann->phoneList().size(), 1);
    // The same DBID shows the number was updated in place, not deleted and inserted again.
    EXPECT_EQ(ann->phoneList().at(0)->DBID(), relabelled);
    EXPECT_TRUE(ann->phoneList().at(0)->isCustomTag());
    EXPECT_EQ(ann->phoneList().at(0)->tagName(), QStringLiteral("Lab"));
    EXPECT_EQ(rows(QStringLiteral("Phone")), 1u);
    // The surviving number must not be the one whose row was removed.
    EXPECT_NE(ann->phoneList().at(0)->number(), removedNumber);
}

TEST_F(MVContactsRootTest, ANewContactsPlaceholdersAndFocusRingsReadInBothAppearances)
{
    // A new contact's company, name and number fields are empty, and their
    // placeholders are their only labels: 4.5:1 on the editor's ground; the
    // field being typed in shows a ring of 3:1 against that ground.
    open();
    // The window must be active for a field to take focus and draw its ring.
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root));
    MVContactsEditViewController *editor = newContactEditor();
    ASSERT_TRUE(editor);
    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        // A zero wait lets the event loop apply the new style before measuring.
        QTest::qWait(0);
        const char *appearance = style == KKAppearanceManager::Dark ? " in dark" : " in light";
        ASSERT_TRUE(numberRow(editor, 0));
        for (MVContactsTextField *field :
             {editor->companyTextField(), editor->nameTextField(), numberRow(editor, 0)->numberTextField()}) {
            SCOPED_TRACE(field->placeholderText().toStdString() + appearance);
            ASSERT_TRUE(field->text().isEmpty());
            ASSERT_TRUE(field->isVisible());
            // Focus is cleared so the placeholder is measured in its unfocused look.
            field->clearFocus();
            QTest::qWait(0);
            EXPECT_GE(ZTPlaceholderContrast(field), 4.5) << "the placeholder";
            field->setFocus(Qt::TabFocusReason);
            QTest::qWait(0);
            ASSERT_TRUE(field->hasFocus());
            EXPECT_GE(ZTEdgeContrast(field), 3.0) << "the ring";
            field->clearFocus();
        }
    }
    // Clears the forced style so later tests see the normal appearance.
    KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
}

TEST_F(MVContactsRootTest, ANewCustomLabelIsOfferedOnEveryRowAndAnEmptyOneRestoresTheFaxLabel)
{
    open();
    MVContactsEditViewController *editor = newContactEditor();
    typeNumber(editor, 0, QStringLiteral("1"));
    typeNumber(editor, 1, QStringLiteral("2"));
    MVContactsEditCell *first = numberRow(editor, 0);
    MVContactsEditCell *second = numberRow(editor, 1);
    ASSERT_TRUE(first && second);

    // Opens the panel that asks for a custom label; the label is entered and confirmed through
    // that sheet.
    first->customTagItemClick();
    ASSERT_TRUE(first->customTagPanel());
    MVTextInputViewController *sheet = first->customTagPanel()->textInputViewController();
    sheet->textField()->setText(QStringLiteral("Lab"));
    sheet->confirmButtonClick();
    // The label reaches the row's model after the sheet closes, so the test waits for it instead
    // of checking at once.
    ASSERT_TRUE(ZTWaitUntil([first] { return first->numberModel()->isCustomTag; }));
    EXPECT_EQ(first->numberModel()->tagName, QStringLiteral("Lab"));
    EXPECT_EQ(first->tagTitles(), (QStringList{QStringLiteral("Fax"), QStringLiteral("Lab")}));
    EXPECT_EQ(first->selectedTagIndex(), 1);
    // A custom label created on one row is offered on every row, while the other row keeps its own
    // selection at index 0, "Fax".
    EXPECT_EQ(second->tagTitles(), (QStringList{QStringLiteral("Fax"), QStringLiteral("Lab")}));
    EXPECT_EQ(second->selectedTagIndex(), 0);

    // Picking the built-in label again turns the custom flag off and leaves the tag name empty.
    first->selectTagAtIndex(0);
    EXPECT_FALSE(first->numberModel()->isCustomTag);
    EXPECT_EQ(first->numberModel()->tagName, QString());
}

TEST_F(MVContactsRootTest, DeletingTheShownContactEmptiesThePaneAndAnotherLeavesIt)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("101")});
    const ZTContactsModelPtr bob = store(QStringLiteral("Bob"));
    open();
    clickContact(ann);
    // Removing a contact that is not shown leaves the detail pane open.
    ASSERT_TRUE(bob->remove());
    EXPECT_TRUE(root->detailViewController());

    const auto path = list->indexPathOfContacts(ann);
    ASSERT_TRUE(path);
    auto *cell = qobject_cast<MVContactsListCell *>(list->outlineView()->cellForRowAtIndexPath(*path));
    ASSERT_TRUE(cell);
    // Deleting from the list cell asks first. Answering yes removes the contact and its numbers
    // and closes the pane.
    cell->askDelete();
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    EXPECT_FALSE(root->detailViewController());
    EXPECT_TRUE(ZTContactsModel::contactsList().isEmpty());
    // The stored number's Phone row goes together with its contact.
    EXPECT_EQ(rows(QStringLiteral("Phone")), 0u);
    EXPECT_EQ(list->outlineView()->numberOfSections(), 0);
}

TEST_F(MVContactsRootTest, AnAmpersandInANumbersLabelShowsAsWrittenAndMakesNoShortcut)
{
    // The label "R&D" contains an ampersand, which Qt would otherwise read as a shortcut marker.
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("111@R&D")});
    open();
    clickContact(ann);
    root->detailViewController()->editButtonClick();
    MVContactsEditViewController *editor = root->editViewController();
    ASSERT_TRUE(editor);
    MVContactsEditCell *row = numberRow(editor, 0);
    ASSERT_TRUE(row);
    // QKeySequence::mnemonic returns an empty sequence when the text has no single ampersand
    // before a character. The doubled "&&" shows one literal ampersand.
    EXPECT_TRUE(QKeySequence::mnemonic(row->tagButton()->text()).isEmpty()) << row->tagButton()->text().toStdString();
    EXPECT_TRUE(row->tagButton()->text().startsWith(QStringLiteral("R&&D")));
    // The unique_ptr owns the menu and deletes it when the test ends.
    std::unique_ptr<QMenu> menu(row->makeTagMenu());
    bool listed = false;
    for (QAction *item : menu->actions()) {
        EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty()) << item->text().toStdString();
        listed = listed || item->text() == QStringLiteral("R&&D");
    }
    EXPECT_TRUE(listed);
}

TEST_F(MVContactsRootTest, TheEditorsDeleteAsksFirst)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"));
    open();
    clickContact(ann);
    root->detailViewController()->editButtonClick();
    // The first request is declined and must leave the contact stored. The second is accepted and
    // deletes it and closes the editor.
    root->editViewController()->deleteButtonClick();
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    EXPECT_EQ(ZTContactsModel::contactsList().size(), 1);
    root->editViewController()->deleteButtonClick();
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    EXPECT_TRUE(ZTContactsModel::contactsList().isEmpty());
    EXPECT_FALSE(root->editViewController());
}

TEST_F(MVContactsRootTest, SelectingARowWhileEditingDropsTheEdit)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"));
    const ZTContactsModelPtr bob = store(QStringLiteral("Bob"));
    open();
    MVContactsEditViewController *editor = newContactEditor();
    // The unsaved company must be dropped. The two stored contacts stay the only ones, and Bob's
    // detail replaces the editor.
    editor->companyTextField()->setText(QStringLiteral("Unsaved"));
    clickContact(bob);
    EXPECT_FALSE(root->editViewController());
    ASSERT_TRUE(root->detailViewController());
    EXPECT_EQ(root->detailViewController()->contacts(), bob);
    EXPECT_EQ(ZTContactsModel::contactsList().size(), 2);
}

TEST_F(MVContactsRootTest, ImportCountsEveryFileAndReportsRefusedOnesWithoutLosingStoredContacts)
{
    store(QStringLiteral("Kept"), {QStringLiteral("100")});
    open();
    QTemporaryDir dir;
    // Three CSV rows, two CSV rows (the upper-case extension is still read) and one vCard give 6.
    // The .txt file is skipped without mention, while the bad and the missing .vcf are named in
    // the message.
    const QStringList files{
        writeFile(dir, QStringLiteral("three.csv"), "First Name,Phone 1 - Value\nAl,1\nBo,2\nCy,3\n"),
        writeFile(dir, QStringLiteral("two.CSV"), "First Name,Phone 1 - Value\nDi,4\nEd,5\n"),
        writeFile(dir, QStringLiteral("one.vcf"),
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Flo\r\nTEL;TYPE=FAX:6\r\nEND:VCARD\r\n"),
        writeFile(dir, QStringLiteral("notes.txt"), "ignored"),
        writeFile(dir, QStringLiteral("hostile.vcf"), QByteArray("\x00\xff\xfe garbage", 12)),
        dir.filePath(QStringLiteral("missing.vcf")),
    };
    root->importContactsFromFiles(files);
    const QString message = waitForMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Contacts imported: 6\n"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("hostile.vcf"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("missing.vcf"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("notes.txt"))) << message.toStdString();
    // Six imported plus the kept contact: each lands in its own letter section.
    EXPECT_EQ(ZTContactsModel::contactsList().size(), 7);
    EXPECT_EQ(listed().join(QLatin1Char(' ')), QStringLiteral("A:Al B:Bo C:Cy D:Di E:Ed F:Flo K:Kept"));
}

TEST_F(MVContactsRootTest, AnImportRebuildsTheListOnceNotOncePerContact)
{
    store(QStringLiteral("Kept"), {QStringLiteral("100")});
    open();
    QTemporaryDir dir;
    QByteArray csv("First Name,Phone 1 - Value\n");
    // Writes names Name000 to Name299, zero-padded to three digits, with numbers 1000 to 1299.
    for (int i = 0; i < 300; ++i)
        csv += QStringLiteral("Name%1,%2\n").arg(i, 3, 10, QLatin1Char('0')).arg(1000 + i).toUtf8();
    const QString file = writeFile(dir, QStringLiteral("many.csv"), csv);
    int perContact = 0;
    int rebuilds = 0;
    QObject observer;
    // Counts added and updated notifications that carry a contact object; a full reload is counted
    // separately below.
    for (const QString &name : {kZTAddedContactsNotification, kZTUpdatedContactsNotification})
        ZTObject::observeNotification(&observer, name, [&](const ZTNotification &n) {
            if (n.object.value<ZTContactsModelPtr>())
                ++perContact;
        });
    ZTObject::observeNotification(&observer, kZTReloadedContactsNotification, [&](const ZTNotification &) { ++rebuilds; });
    root->importContactsFromFiles({file});
    const QString message = waitForMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Contacts imported: 300"))) << message.toStdString();
    // The import must announce a single reload, not one notification per contact.
    EXPECT_EQ(perContact, 0) << "each answered with a rebuild of the whole list";
    EXPECT_EQ(rebuilds, 1);
    int rows = 0;
    for (int section = 0; section < list->outlineView()->numberOfSections(); ++section)
        rows += list->outlineView()->numberOfRowsInSection(section);
    // 300 imported rows plus the contact stored before, across all sections.
    EXPECT_EQ(rows, 301);
}

TEST_F(MVContactsRootTest, AnUnreadableFileStillReportsTheCountZero)
{
    open();
    QTemporaryDir dir;
    // The only file does not exist, yet the report still comes and states a count of zero.
    root->importContactsFromFiles({dir.filePath(QStringLiteral("gone.vcf"))});
    const QString message = waitForMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Contacts imported: 0"))) << message.toStdString();
    EXPECT_TRUE(ZTContactsModel::contactsList().isEmpty());
}

TEST_F(MVContactsRootTest, APictureReachesTheContactOnlyThroughOkAndABadFileIsRefused)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"));
    ann->setLastName(QStringLiteral("Older"));
    ASSERT_TRUE(ann->updateWithPhones({}));
    open();
    QTemporaryDir dir;
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = dir.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(picture));
    // 300 bytes of 0x7f under a .png name; the editor must refuse it with an alert.
    const QString garbage = writeFile(dir, QStringLiteral("fake.png"), QByteArray(300, '\x7f'));

    clickContact(ann);
    root->detailViewController()->editButtonClick();
    MVContactsEditViewController *editor = root->editViewController();
    // Pictures are read off the main thread: what they change comes a moment later.
    editor->pictureTakerDidEnd(true, garbage);
    EXPECT_TRUE(ZTWaitUntil([] { return !ZTAlertCenter::shared().topText().isEmpty(); }));
    ZTAlertCenter::shared().answerTop(true);
    // After the refusal the button still shows the default picture.
    EXPECT_TRUE(editor->profilePhotoButton()->showsDefaultPicture());
    editor->pictureTakerDidEnd(true, picture);
    // Right after the call the image is not there yet; it appears once decoding on another thread
    // finishes.
    EXPECT_FALSE(editor->profilePhotoButton()->hasImage()) << "not decoded on the main thread";
    EXPECT_TRUE(ZTWaitUntil([editor] { return editor->profilePhotoButton()->hasImage(); }));
    // Cancel discards the picture already shown, so the contact keeps no custom photo.
    editor->cancelButtonClick();
    EXPECT_FALSE(ann->hasCustomProfilePhoto());

    root->detailViewController()->editButtonClick();
    editor = root->editViewController();
    editor->pictureTakerDidEnd(true, picture);
    ASSERT_TRUE(ZTWaitUntil([editor] { return editor->profilePhotoButton()->hasImage(); }));
    // Only confirming writes the picture to the contact, and the detail pane shows it afterwards.
    editor->confirmButtonClick();
    EXPECT_TRUE(ann->hasCustomProfilePhoto());
    EXPECT_FALSE(ann->profilePhoto().isNull());
    // This editor neither shows nor writes the last name.
    EXPECT_EQ(ann->lastName(), QStringLiteral("Older"));
    ASSERT_TRUE(root->detailViewController());
    EXPECT_TRUE(root->detailViewController()->profilePhotoButton()->hasImage());
}

} // namespace
