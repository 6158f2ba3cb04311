/*
 * Tests recipient rows of the older compose screen at two levels. ZTRecipientCellTest drives a
 * single ZTRecipientCell and acts as its own delegate: the three overrides append "next:",
 * "enter:" or "action:" entries to calls, so key and menu handling can be checked as an ordered
 * log, and answers controls what next and enter return. The ZTOlderComposeTest cases drive the
 * whole list. They cover adding and removing rows, importing phone numbers, the show-more buttons
 * beyond five rows, Tab wrapping around, the contacts sheet, and the contrast of the placeholder
 * and the focus ring in light and dark appearance.
 */
#include "ZTOlderComposeFixture.h"
#include "Base/Selector/ZTFlagText.h"

#include "Base/Selector/ZTPopover.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTBubbleButton.h"
#include "Base/ZTButton.h"
#include "Compose/Older/ZTRecipientCellDelegate.h"
#include "Compose/Older/ZTRecipientDetailVC.h"
#include "Contacts/Older/ZTContactsPanel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/User/ZTAppConfigure.h"
#include "Appearance/KKAppearanceManager.h"
#include "support/Widgets/ZTShownContrast.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

namespace {

// A row on its own with a recording delegate.
class ZTRecipientCellTest : public ::testing::Test, public ZTRecipientCellDelegate
{
protected:
    // The country code is set before setRecipient so the cell is built with a code from the start.
    // Making the cell the active window lets its line edit really take focus, which the focus and
    // key tests need.
    void SetUp() override
    {
        recipient->setCountryCode(ZTCountryCodeModel::countryCodes().value(0));
        cell = KKMake<ZTRecipientCell>();
        cell->resize(420, 35);
        cell->setDelegate(this);
        cell->setRecipient(recipient);
        cell->show();
        QApplication::setActiveWindow(cell);
    }
    void TearDown() override { delete cell; }

    // Returns answers unchanged. With the default of true, the Tab test treats the key as handled
    // by the delegate.
    bool recipientCellNext(ZTRecipientCell *, const ZTRecipientModelPtr &r) override
    {
        calls << QStringLiteral("next:") + r->fax();
        return answers;
    }
    bool recipientCellEnter(ZTRecipientCell *, const ZTRecipientModelPtr &r) override
    {
        calls << QStringLiteral("enter:") + r->fax();
        return answers;
    }
    // Always returns true and logs only the action number. The menu test expects 0 for delete and
    // 1 for the contacts item.
    bool recipientCellAction(ZTRecipientCell *, const ZTRecipientModelPtr &, int action) override
    {
        calls << QStringLiteral("action:%1").arg(action);
        return true;
    }
    // Builds a fresh menu on every call and owns it through unique_ptr, so the label it returns
    // reflects the cell's current code state.
    QString codeItemText()
    {
        std::unique_ptr<QMenu> menu(cell->makeMoreMenu());
        return menu->findChild<QAction *>(QStringLiteral("countryCodeItem"))->text();
    }

    ZTRecipientModelPtr recipient = std::make_shared<ZTRecipientModel>();
    ZTRecipientCell *cell = nullptr;
    QStringList calls;
    // The value that recipientCellNext and recipientCellEnter hand back to the cell.
    bool answers = true;
};

TEST_F(ZTRecipientCellTest, PastedTextIsCutToThirtyCharacters)
{
    QLineEdit *line = cell->faxTextField()->textField();
    line->setFocus();
    // A 40-character paste must be cut to 30 characters, both in the field and in
    // recipient->fax(). This shows the limit applies on paste and is written through to the model.
    QApplication::clipboard()->setText(QString(40, QLatin1Char('7')));
    line->paste();
    EXPECT_EQ(line->text(), QString(30, QLatin1Char('7')));
    EXPECT_EQ(recipient->fax(), QString(30, QLatin1Char('7')));
}

TEST_F(ZTRecipientCellTest, TheCountryCodeSwitchesOffAndBackWithTheLastCode)
{
    recipient->setDisabledCountryCode(false);
    // Index 5 differs from the index 0 that SetUp set, so the final check proves the code chosen
    // last comes back, not the default.
    const ZTCountryCodeModelPtr chosen = ZTCountryCodeModel::countryCodes().value(5);
    recipient->setCountryCode(chosen);
    cell->setRecipient(recipient);
    ASSERT_TRUE(cell->codeButton());
    // While the code is on, the code button is the field's left view and the menu offers to remove
    // the code.
    EXPECT_EQ(cell->faxTextField()->leftView(), cell->codeButton());
    EXPECT_EQ(cell->codeButton()->getTitle(), ZTFlagText::displayed(chosen->flagAndCode(), cell->codeButton()->font()));
    EXPECT_EQ(codeItemText(), ZTLocalizedString(QStringLiteral("text_remove_country_code")));

    // Toggling off destroys the code button and clears the left view. The model still holds the
    // chosen code, which the second toggle shows again.
    cell->toggleCountryCode();
    EXPECT_TRUE(recipient->disabledCountryCode());
    EXPECT_FALSE(cell->codeButton());
    EXPECT_FALSE(cell->faxTextField()->leftView());
    EXPECT_EQ(codeItemText(), ZTLocalizedString(QStringLiteral("text_add_country_code")));

    cell->toggleCountryCode();
    ASSERT_TRUE(cell->codeButton());
    EXPECT_EQ(cell->codeButton()->getTitle(), ZTFlagText::displayed(chosen->flagAndCode(), cell->codeButton()->font()));
}

TEST_F(ZTRecipientCellTest, TabAndReturnGoToTheDelegateInsteadOfTheField)
{
    recipient->setFax(QStringLiteral("555"));
    cell->setRecipient(recipient);
    QLineEdit *line = cell->faxTextField()->textField();
    line->setFocus();
    // Tab then Return on "555" log next:555 then enter:555. The text stays as it was, and focus
    // stays in the field because the delegate returned true.
    QTest::keyClick(line, Qt::Key_Tab);
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(calls, (QStringList{"next:555", "enter:555"}));
    EXPECT_EQ(line->text(), QStringLiteral("555"));
    EXPECT_TRUE(line->hasFocus()) << "Tab handled by the delegate keeps the focus";
}

TEST_F(ZTRecipientCellTest, TheMenuOffersDeleteAndContactsInOrder)
{
    std::unique_ptr<QMenu> menu(cell->makeMoreMenu());
    const QList<QAction *> items = menu->actions();
    // Three actions are expected, but only the first two are checked. Triggering them in menu
    // order logs action:0 then action:1.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), ZTLocalizedString(QStringLiteral("action_delete")));
    EXPECT_EQ(items[1]->text(), ZTLocalizedString(QStringLiteral("text_select_recipients")));
    items[0]->trigger();
    items[1]->trigger();
    EXPECT_EQ(calls, (QStringList{"action:0", "action:1"}));
}

TEST_F(ZTRecipientCellTest, HoverButtonsStayWhileTheMenuIsOpen)
{
    // Hover shows the add button. Opening the more menu sets isOpeningMore, and that flag keeps
    // the more button visible after hover ends.
    cell->setHoverState(true);
    EXPECT_TRUE(cell->addButton()->isVisible());
    cell->moreButtonClicked();
    EXPECT_TRUE(cell->isOpeningMore());
    cell->setHoverState(false);
    EXPECT_TRUE(cell->moreButton()->isVisible()) << "the pointer left for the menu";
    // Only moreMenuDidClose clears the opening state. Because hover has already ended, the buttons
    // hide and the cell is no longer focused.
    cell->moreMenuDidClose();
    EXPECT_FALSE(cell->isOpeningMore());
    EXPECT_FALSE(cell->addButton()->isVisible());
    EXPECT_FALSE(cell->isFocused());
    // Any menu the click left open is closed before the cell is deleted in TearDown.
    for (QMenu *menu : cell->findChildren<QMenu *>())
        menu->close();
}

TEST_F(ZTRecipientCellTest, TheNameIsWrittenWhenTheDetailPopoverCloses)
{
    recipient->setName(QStringLiteral("Old"));
    // Typing into the detail field does not reach the model. Only popoverShouldClose writes the
    // text back, here an empty name that replaces "Old".
    ZTRecipientDetailVC *detail = cell->detailButtonClicked();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->recipientTextField()->text(), QStringLiteral("Old"));
    detail->recipientTextField()->setText(QString());
    EXPECT_EQ(recipient->name(), QStringLiteral("Old")) << "nothing is written while typing";
    EXPECT_TRUE(detail->popoverShouldClose());
    EXPECT_EQ(recipient->name(), QString());
    detail->popover()->performClose();
}

// --- The list of the compose screen

TEST_F(ZTOlderComposeTest, TheListStartsWithOneEmptyRowFollowingTheSetting)
{
    // A fresh screen has one empty row with the first country code. Its code is disabled exactly
    // when autoAddCountryCode is off.
    EXPECT_EQ(vc->recipientList().size(), 1);
    EXPECT_TRUE(vc->recipientList().first()->fax().isEmpty());
    EXPECT_EQ(vc->recipientList().first()->countryCode(), ZTCountryCodeModel::countryCodes().value(0));
    EXPECT_EQ(vc->recipientList().first()->disabledCountryCode(),
              !ZTAppConfigure::sharedConfigured()->autoAddCountryCode());
}

TEST_F(ZTOlderComposeTest, AddingARowPutsItBelowWithThatRowsCountryCode)
{
    // Row 1 gets code 7 before its add button is clicked. The new row lands at index 2 with that
    // code, and "3" moves down to index 3.
    setRows({"1", "2", "3"});
    const ZTCountryCodeModelPtr code = ZTCountryCodeModel::countryCodes().value(7);
    vc->recipientList()[1]->setCountryCode(code);
    ZTRecipientCell *second = cellAt(1);
    ASSERT_TRUE(second);
    second->setHoverState(true);
    ZTClickButton(second->addButton());
    ASSERT_EQ(vc->recipientList().size(), 4);
    EXPECT_TRUE(vc->recipientList()[2]->fax().isEmpty());
    EXPECT_EQ(vc->recipientList()[2]->countryCode(), code);
    EXPECT_EQ(vc->recipientList()[3]->fax(), QStringLiteral("3"));
    // With four rows this comes to 4*35+45 = 185 pixels.
    EXPECT_EQ(vc->topView()->height(), 4 * 35 + 45) << "the area grows by a row";
}

TEST_F(ZTOlderComposeTest, RemovingRowsKeepsAtLeastOneRow)
{
    setRows({"1", "2"});
    // Removing the first of two rows simply drops it, and "2" becomes row 0.
    vc->removeRecipient(vc->recipientList()[0]);
    ASSERT_EQ(vc->recipientList().size(), 1);
    EXPECT_EQ(vc->recipientList()[0]->fax(), QStringLiteral("2"));

    ZTRecipientModelPtr last = vc->recipientList()[0];
    last->setDisabledCountryCode(false);
    last->setCountryCode(ZTCountryCodeModel::countryCodes().value(3));
    // Removing the only row replaces it with a new, empty row instead of leaving the list empty.
    // The replacement keeps the removed row's enabled code, index 3 here.
    vc->removeRecipient(last);
    ASSERT_EQ(vc->recipientList().size(), 1);
    EXPECT_NE(vc->recipientList()[0], last);
    EXPECT_TRUE(vc->recipientList()[0]->fax().isEmpty());
    EXPECT_FALSE(vc->recipientList()[0]->disabledCountryCode());
    EXPECT_EQ(vc->recipientList()[0]->countryCode(), last->countryCode());
    // A model that was never in the list is ignored, and the size stays at 1.
    vc->removeRecipient(std::make_shared<ZTRecipientModel>()); // not in the list
    EXPECT_EQ(vc->recipientList().size(), 1);
}

TEST_F(ZTOlderComposeTest, NumbersFromOutsideFillEmptyRowsThenAppend)
{
    auto phone = [](const QString &number) {
        auto p = std::make_shared<ZTContactsPhoneModel>();
        p->setNumber(number);
        return p;
    };
    setRows({"", "111"});
    // The empty row 0 takes "222" and the empty phone adds nothing. "333" has no empty row left to
    // fill, so it is appended, and "111" is untouched.
    vc->insertPhoneList({phone(QStringLiteral("222")), phone(QString()), phone(QStringLiteral("333"))});
    ASSERT_EQ(vc->recipientList().size(), 3);
    EXPECT_EQ(vc->recipientList()[0]->fax(), QStringLiteral("222"));
    EXPECT_EQ(vc->recipientList()[1]->fax(), QStringLiteral("111"));
    EXPECT_EQ(vc->recipientList()[2]->fax(), QStringLiteral("333"));
    EXPECT_TRUE(vc->recipientList()[2]->disabledCountryCode()) << "inserted numbers never get a calling code";
}

TEST_F(ZTOlderComposeTest, SixRowsShowFiveAndTheMoreButtonTowardsTheRest)
{
    setRows({"1", "2", "3", "4", "5"});
    // With five rows neither show-more button appears.
    vc->updateShowMoreCellButtons();
    EXPECT_FALSE(vc->showMoreBottomCellButton()->isVisible());
    EXPECT_FALSE(vc->showMoreTopCellButton()->isVisible());
    cellAt(4)->setHoverState(true);
    ZTClickButton(cellAt(4)->addButton());
    ASSERT_EQ(vc->recipientList().size(), 6);
    // With six rows the table stays five rows high, 5*35 = 175, so one row lies outside the
    // visible area.
    EXPECT_EQ(vc->tableView()->height(), 5 * 35);
    // At the top offset only the bottom button shows. After showMoreBottomCells only the top
    // button shows, which the test polls for up to 2000 ms.
    vc->tableView()->setContentOffset(QPointF(0, 0));
    vc->updateShowMoreCellButtons();
    EXPECT_FALSE(vc->showMoreTopCellButton()->isVisible());
    EXPECT_TRUE(vc->showMoreBottomCellButton()->isVisible());
    vc->showMoreBottomCells();
    EXPECT_TRUE(ZTWaitUntil([&] { return vc->showMoreTopCellButton()->isVisible(); }, 2000));
    EXPECT_FALSE(vc->showMoreBottomCellButton()->isVisible());
}

TEST_F(ZTOlderComposeTest, TabInTheLastRowGoesBackToTheFirst)
{
    setRows({"1", "2"});
    QLineEdit *last = cellAt(1)->faxTextField()->textField();
    // The window must be active for the line edit to hold focus.
    QApplication::setActiveWindow(window);
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    // The poll checks cellAt(0) for null before reading its field, then waits for focus to wrap
    // from the last row to row 0.
    EXPECT_TRUE(ZTWaitUntil([&] { return cellAt(0) && cellAt(0)->faxTextField()->textField()->hasFocus(); }, 2000));
}

} // namespace

namespace {

TEST_F(ZTOlderComposeTest, TheRowMenuOpensTheContactsSheet)
{
    setRows({"111"});
    std::unique_ptr<QMenu> menu(cellAt(0)->makeMoreMenu());
    // The selectRecipientsItem action brings up a ZTContactsPanel as the top alert with groups
    // shown. Cancelling it leaves the single row "111" unchanged.
    menu->findChild<QAction *>(QStringLiteral("selectRecipientsItem"))->trigger();
    auto *panel = qobject_cast<ZTContactsPanel *>(ZTAlertCenter::shared().top());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isHiddenGroups());
    panel->cancelButtonClicked();
    ASSERT_EQ(vc->recipientList().size(), 1);
    EXPECT_EQ(vc->recipientList()[0]->fax(), QStringLiteral("111"));
}

TEST_F(ZTOlderComposeTest, TheNumberFieldsPlaceholderAndRingReadInBothAppearances)
{
    // The placeholder is the row's only label: 4.5:1 on the fill, and the row
    // being typed in shows a ring of 3:1 against the window.
    setRows({QString()});
    // The window is activated and awaited so that focus and the ring can appear. Each pass forces
    // one appearance, and qWait(0) lets the restyle reach the cell before it is measured.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        SCOPED_TRACE(style == KKAppearanceManager::Dark ? "dark" : "light");
        KKAppearanceManager::shared()->setForcedStyle(style);
        QTest::qWait(0);
        ZTRecipientCell *cell = cellAt(0);
        ASSERT_NE(cell, nullptr);
        ZTTextField *field = cell->faxTextField();
        ASSERT_TRUE(field->text().isEmpty());
        // Focus is cleared first so the resting measurement is taken on an unfocused field. It is
        // then focused and checked again as editing.
        field->textField()->clearFocus();
        QTest::qWait(0);
        EXPECT_GE(ZTPlaceholderContrast(field->textField()), 4.5) << "resting";
        field->textField()->setFocus(Qt::TabFocusReason);
        QTest::qWait(0);
        ASSERT_TRUE(field->isEditing());
        EXPECT_GE(ZTPlaceholderContrast(field->textField()), 4.5) << "typed in";
        // The ring is measured only while editing, against the 3.0 threshold.
        EXPECT_GE(ZTEdgeContrast(field), 3.0) << "the ring";
    }
    // Clearing the forced style lets later tests run in the normal appearance.
    KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
}

} // namespace
