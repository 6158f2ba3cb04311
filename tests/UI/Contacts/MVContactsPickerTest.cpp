/*
 * Tests the contact-number picker popover opened beside an anchor widget. The fixture builds on
 * ZTContactsScreenFixture, using its store, storeGroup and numbers helpers. It opens the picker
 * with a callback that records each confirmed flag and phone list, reads the outline's sections
 * and rows, clicks number rows with the mouse, and drives the search by calling the picker's own
 * handlers. Tests cover the order of the listing, toggling by click, Shift and drag, filtering,
 * the OK(n) count, and a single answer for each confirm or dismissal.
 */
#include "Contacts/MVContactsPickerViewController.h"

#include "Base/Button/MVThemeButton.h"
#include "Base/Selector/ZTPopover.h"
#include "Contacts/MVContactsPhoneCell.h"
#include "Outline/KKPrivateOutlineView.h"
#include "Outline/KKSimpleOutlineView.h"
#include "TextField/KKTextField.h"
#include "ZTContactsScreenFixture.h"
#include "support/ZTTestWait.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class MVContactsPickerTest : public ZTContactsScreenFixture
{
protected:
    void TearDown() override
    {
        // QPointer turns null once the popover is destroyed, so it is closed here only when a test
        // left it open, and before its anchor is deleted.
        if (popover)
            popover->performClose();
        delete anchor;
        ZTContactsScreenFixture::TearDown();
    }

    void open()
    {
        anchor = new QWidget;
        anchor->resize(400, 300);
        anchor->show();
        // Every call is appended, so tests can check how many answers came as well as what they
        // held.
        picker = MVContactsPickerViewController::showRelativeToView(
            anchor, [this](bool confirmed, const QList<ZTContactsPhoneModelPtr> &phones) {
                answers.append({confirmed, phones});
            });
        popover = picker->popover();
        ASSERT_TRUE(popover);
        // Tests act only once the picker is visible, waiting for it if needed.
        ASSERT_TRUE(ZTWaitUntil([this] { return picker->isVisible(); }));
    }

    // The rows of the outline as "Section", "  Contact", "    number".
    QStringList rows() const
    {
        QStringList shown;
        KKSimpleOutlineView *outline = picker->outlineView();
        for (int section = 0; section < outline->numberOfSections(); ++section) {
            // The section title is read from the picker's data; number cells add their number,
            // other cells (the contact rows) add "  row", and a null cell adds nothing.
            shown.append(picker->sections().sections().at(section).title);
            for (int row = 0; row < outline->numberOfRowsInSection(section); ++row) {
                QWidget *cell = outline->cellForRowAtIndexPath(KKIndexPathForRow(row, section));
                if (auto *number = qobject_cast<MVContactsPhoneCell *>(cell))
                    shown.append(QStringLiteral("    ") + number->phone()->number());
                else if (cell)
                    shown.append(QStringLiteral("  row"));
            }
        }
        return shown;
    }

    // Clicks the row of a number (the first listing it).
    void clickNumber(const QString &number, Qt::KeyboardModifiers modifiers = {})
    {
        KKSimpleOutlineView *outline = picker->outlineView();
        for (int section = 0; section < outline->numberOfSections(); ++section) {
            for (int row = 0; row < outline->numberOfRowsInSection(section); ++row) {
                const KKIndexPath path = KKIndexPathForRow(row, section);
                // Each row is scrolled into view before its cell is fetched, so numbers below the
                // visible area can still be clicked; the click lands at mid-width, 20 px down.
                outline->scrollToRowAtIndexPath(path, KKRowListView::ScrollPosition::Visible);
                auto *cell = qobject_cast<MVContactsPhoneCell *>(outline->cellForRowAtIndexPath(path));
                if (cell && cell->phone()->number() == number) {
                    QTest::mouseClick(cell, Qt::LeftButton, modifiers, QPoint(cell->width() / 2, 20));
                    return;
                }
            }
        }
        // Reports a failure without stopping the test when no row shows the number.
        ADD_FAILURE() << "no row for " << number.toStdString();
    }

    void typeFilter(const QString &text)
    {
        // The search button shows the field; after setText the change handler is called directly
        // so the filter is applied.
        picker->searchButtonClick();
        picker->searchField()->setText(text);
        picker->textFieldTextDidChange(picker->searchField());
    }

    struct Answer
    {
        bool confirmed;
        QList<ZTContactsPhoneModelPtr> phones;
    };

    QWidget *anchor = nullptr;
    MVContactsPickerViewController *picker = nullptr;
    QPointer<ZTPopover> popover;
    QList<Answer> answers;
};

TEST_F(MVContactsPickerTest, ListsSingleContactsWithTheirNumbersUnderIndexLetters)
{
    store(QStringLiteral("Mia"), {QStringLiteral("301"), QStringLiteral("302")});
    store(QStringLiteral("Max"), {QStringLiteral("401")});
    const ZTContactsModelPtr zed = store(QStringLiteral("9 Lives"));
    storeGroup(QStringLiteral("Managers"), {zed->phoneList()});
    open();
    // Under "M" the contact with 401 comes before the one with 301 and 302, and "9 Lives" sits
    // under "#" with only its contact row. The group is not listed.
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("M"), QStringLiteral("  row"), QStringLiteral("    401"),
                           QStringLiteral("  row"), QStringLiteral("    301"), QStringLiteral("    302"),
                           QStringLiteral("#"), QStringLiteral("  row")}));
    // With nothing selected the button reads plain "OK", without a count.
    EXPECT_EQ(picker->confirmButton()->text(), QStringLiteral("OK"));
}

TEST_F(MVContactsPickerTest, ClicksToggleNumbersAndConfirmHandsBackTheAddressBooksOwnRecords)
{
    const ZTContactsModelPtr ann = store(QStringLiteral("Ann"), {QStringLiteral("101"), QStringLiteral("102")});
    const ZTContactsModelPtr bob = store(QStringLiteral("Bob"), {QStringLiteral("201")});
    open();
    clickNumber(QStringLiteral("201"));
    clickNumber(QStringLiteral("101"));
    clickNumber(QStringLiteral("102"));
    // The count in parentheses follows the number of selected phones.
    EXPECT_EQ(picker->confirmButton()->text(), QStringLiteral("OK(3)"));
    clickNumber(QStringLiteral("102")); // a selected number clicked again is let go
    EXPECT_EQ(picker->confirmButton()->text(), QStringLiteral("OK(2)"));
    // Shift-clicking an already selected number keeps it selected.
    clickNumber(QStringLiteral("101"), Qt::ShiftModifier); // Shift never lets go
    EXPECT_TRUE(picker->selectedPhones().contains(ann->phoneList().at(0)));
    EXPECT_GE(picker->numberOfSelectedPhones(), 2);
    const QList<ZTContactsPhoneModelPtr> selected = picker->selectedPhones();

    picker->confirmButtonClick();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_TRUE(answers.at(0).confirmed);
    ASSERT_GE(answers.at(0).phones.size(), 2);
    EXPECT_EQ(answers.at(0).phones, selected);
    // Numbers come back in list order, not click order: 201 was clicked first yet comes last. They
    // are the very records in the contacts' phone lists.
    EXPECT_EQ(answers.at(0).phones.first(), ann->phoneList().at(0)); // list order, the very records
    EXPECT_EQ(answers.at(0).phones.last(), bob->phoneList().at(0));
    // Confirming closes the popover; the count is checked again afterwards so that closing adds no
    // second answer.
    EXPECT_TRUE(ZTWaitUntil([this] { return !popover; }));
    EXPECT_EQ(answers.size(), 1);
}

TEST_F(MVContactsPickerTest, ConfirmLeavesOutEmptyNumbersButCountsThem)
{
    store(QStringLiteral("Ann"), {QStringLiteral("101"), QString(), QStringLiteral("103")});
    open();
    // Select all takes the empty number too, so the button counts 3 while the answer holds only
    // the two real numbers.
    picker->selectAllButtonClick();
    EXPECT_EQ(picker->confirmButton()->text(), QStringLiteral("OK(3)"));
    picker->confirmButtonClick();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(numbers(answers.at(0).phones), (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
}

TEST_F(MVContactsPickerTest, FilterListsMatchingContactsWithAllTheirNumbers)
{
    store(QStringLiteral("ABC Ltd|Carl"), {QStringLiteral("111")});
    store(QStringLiteral("Dora"), {QStringLiteral("5550"), QStringLiteral("777")});
    store(QStringLiteral("Eve"), {QStringLiteral("888@Lab fax")});
    store(QStringLiteral("Fred"), {QStringLiteral("999")});
    open();
    // "ab" matches the company name and also the label "Lab fax" of the third contact, ignoring
    // case. "555" lists both of the matching contact's numbers. An empty keyword lists every
    // number again.
    const struct
    {
        QString keyword;
        QStringList listed;
    } cases[] = {
        {QStringLiteral("ab"), {QStringLiteral("111"), QStringLiteral("888")}},
        {QStringLiteral("555"), {QStringLiteral("5550"), QStringLiteral("777")}},
        {QStringLiteral("zzz"), {}},
        {QString(),
         {QStringLiteral("111"), QStringLiteral("5550"), QStringLiteral("777"), QStringLiteral("888"),
          QStringLiteral("999")}},
    };
    // Each case types over the previous filter, so the cases also check that one filter replaces
    // another.
    for (const auto &c : cases) {
        typeFilter(c.keyword);
        EXPECT_EQ(numbers(picker->listedPhones()), c.listed) << c.keyword.toStdString();
        // A search that finds nothing says so instead of leaving the list blank.
        EXPECT_EQ(picker->noMatchLabel()->isVisibleTo(picker), c.listed.isEmpty()) << c.keyword.toStdString();
    }
}

TEST_F(MVContactsPickerTest, SelectAllTakesOnlyTheFilteredNumbersAndClearingTheFilterDropsTheSelection)
{
    store(QStringLiteral("Ann"), {QStringLiteral("5551")});
    store(QStringLiteral("Bob"), {QStringLiteral("222")});
    open();
    typeFilter(QStringLiteral("555"));
    picker->selectAllButtonClick();
    // Under a filter, select all takes only the numbers listed.
    EXPECT_EQ(numbers(picker->selectedPhones()), QStringList{QStringLiteral("5551")});
    // Clearing the filter lists everything again and drops the whole selection.
    picker->clearButtonClick();
    EXPECT_EQ(picker->listedPhones().size(), 2);
    EXPECT_EQ(picker->numberOfSelectedPhones(), 0);
    EXPECT_EQ(picker->confirmButton()->text(), QStringLiteral("OK"));
}

TEST_F(MVContactsPickerTest, SearchFieldReplacesTheButtonsWhileEditingAndKeepsItsFilterAfterwards)
{
    store(QStringLiteral("Ann"), {QStringLiteral("5551")});
    store(QStringLiteral("Bob"), {QStringLiteral("222")});
    open();
    // The search field is hidden until the search starts; while editing it replaces the select-all
    // button, and ending the edit swaps them back.
    EXPECT_TRUE(picker->searchField()->isHidden());
    typeFilter(QStringLiteral("Bo"));
    EXPECT_FALSE(picker->searchField()->isHidden());
    EXPECT_TRUE(picker->selectAllButton()->isHidden());
    picker->textFieldDidEndEditing(picker->searchField());
    EXPECT_TRUE(picker->searchField()->isHidden());
    EXPECT_FALSE(picker->selectAllButton()->isHidden());
    // After editing ends, the keyword button shows the filter, which stays applied.
    EXPECT_EQ(picker->keywordButton()->text(), QStringLiteral("Bo"));
    EXPECT_EQ(numbers(picker->listedPhones()), QStringList{QStringLiteral("222")});
}

TEST_F(MVContactsPickerTest, ReturnEndsTheSearchAndKeepsItsFilter)
{
    store(QStringLiteral("Ann"), {QStringLiteral("5551")});
    store(QStringLiteral("Bob"), {QStringLiteral("222")});
    open();
    picker->searchButtonClick();
    QLineEdit *field = picker->searchField()->textField();
    field->setFocus();
    // Real key clicks into the focused line edit, so here the filter follows typing events, not a
    // direct handler call.
    QTest::keyClicks(field, QStringLiteral("Bo"));
    ASSERT_FALSE(picker->searchField()->isHidden());
    // Return ends editing as textFieldDidEndEditing does, without confirming.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(picker->searchField()->isHidden());
    EXPECT_FALSE(picker->selectAllButton()->isHidden());
    EXPECT_FALSE(picker->searchButton()->isHidden());
    EXPECT_EQ(picker->keywordButton()->text(), QStringLiteral("Bo"));
    EXPECT_EQ(numbers(picker->listedPhones()), QStringList{QStringLiteral("222")});
    EXPECT_TRUE(answers.isEmpty()) << "Return neither confirms nor closes the picker";
}

TEST_F(MVContactsPickerTest, DraggingOverSelectedNumbersLetsThemGo)
{
    store(QStringLiteral("Ann"), {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")});
    open();
    for (const char *number : {"101", "102", "103"})
        clickNumber(QString::fromLatin1(number));
    ASSERT_EQ(picker->numberOfSelectedPhones(), 3);

    // From the contact's row down over the first two numbers, the button held.
    KKSimpleOutlineView *outline = picker->outlineView();
    // Presses and moves go to the outline's viewport, so cell centres are mapped into viewport
    // coordinates.
    QWidget *viewport = outline->outlineView()->viewport();
    const auto centreOf = [&](int row) {
        QWidget *cell = outline->cellForRowAtIndexPath(KKIndexPathForRow(row, 0));
        return cell->mapTo(viewport, QPoint(cell->width() / 2, cell->height() / 2));
    };
    // The press starts on row 0, the contact row, and the moves pass rows 1, 1 and 2; repeating
    // row 1 checks that passing a row again does not select it back.
    QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf(0));
    for (int row : {1, 1, 2}) {
        // Moves carry LeftButton in the held-buttons mask, as a real drag does, with no button of
        // their own.
        QMouseEvent move(QEvent::MouseMove, centreOf(row), viewport->mapToGlobal(centreOf(row)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centreOf(2));
    EXPECT_EQ(numbers(picker->selectedPhones()), QStringList{QStringLiteral("103")})
        << "each number passed once is let go, the rest stay";
    EXPECT_EQ(picker->confirmButton()->text(), QStringLiteral("OK(1)"));

    // With Shift held a drag lets nothing go.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ShiftModifier, centreOf(0));
    // A Shift drag from the contact row to the last number passes every number and lets none go.
    QMouseEvent shifted(QEvent::MouseMove, centreOf(3), viewport->mapToGlobal(centreOf(3)), Qt::NoButton,
                        Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(viewport, &shifted);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ShiftModifier, centreOf(3));
    EXPECT_EQ(numbers(picker->selectedPhones()), QStringList{QStringLiteral("103")});
}

TEST_F(MVContactsPickerTest, AnEmptyAddressBookConfirmsWithNoNumbers)
{
    open();
    // An empty address book has no sections, yet select all and confirm still answer yes with an
    // empty list.
    EXPECT_EQ(picker->outlineView()->numberOfSections(), 0);
    picker->selectAllButtonClick();
    picker->confirmButtonClick();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_TRUE(answers.at(0).confirmed);
    EXPECT_TRUE(answers.at(0).phones.isEmpty());
}

TEST_F(MVContactsPickerTest, DismissingAnswersNoOnce)
{
    store(QStringLiteral("Ann"), {QStringLiteral("101")});
    open();
    clickNumber(QStringLiteral("101"));
    // Escape dismisses the popover, answering no with an empty list even though a number was
    // selected.
    QTest::keyClick(popover, Qt::Key_Escape);
    ASSERT_TRUE(ZTWaitUntil([this] { return !popover; }));
    ASSERT_EQ(answers.size(), 1);
    EXPECT_FALSE(answers.at(0).confirmed);
    EXPECT_TRUE(answers.at(0).phones.isEmpty());
}

TEST_F(MVContactsPickerTest, NumberCellsShowTheirLabelAndTheCheckMarkFollowsTheSelection)
{
    store(QStringLiteral("Ann"), {QStringLiteral("101"), QStringLiteral("102@Head office")});
    open();
    KKSimpleOutlineView *outline = picker->outlineView();
    auto *plain = qobject_cast<MVContactsPhoneCell *>(outline->cellForRowAtIndexPath(KKIndexPathForRow(1, 0)));
    auto *custom = qobject_cast<MVContactsPhoneCell *>(outline->cellForRowAtIndexPath(KKIndexPathForRow(2, 0)));
    ASSERT_TRUE(plain && custom);
    // Newest numbers first in the record; the cells show them in list order.
    const MVContactsPhoneCell *faxLabelled = plain->phone()->isCustomTag() ? custom : plain;
    const MVContactsPhoneCell *headOffice = plain->phone()->isCustomTag() ? plain : custom;
    EXPECT_EQ(faxLabelled->tagLabel()->text(), QStringLiteral("Fax"));
    EXPECT_EQ(headOffice->tagLabel()->text(), QStringLiteral("Head office"));
    // The check-mark image follows the selection: off, on after one click, off after a second.
    EXPECT_EQ(plain->checkmarkImageName(), QStringLiteral("base_menu_off_state"));
    clickNumber(plain->phone()->number());
    EXPECT_EQ(plain->checkmarkImageName(), QStringLiteral("base_menu_on_state"));
    clickNumber(plain->phone()->number());
    EXPECT_EQ(plain->checkmarkImageName(), QStringLiteral("base_menu_off_state"));
}

} // namespace
