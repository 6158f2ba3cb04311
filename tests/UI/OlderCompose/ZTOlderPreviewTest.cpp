/*
 * Tests the page preview that the older compose screen pushes. They cover how a recipient row is
 * titled, when the preview offers a choice of recipient for the cover page, how the zoom slider
 * and the zoom buttons follow the image viewer, and what the per-page menu does to the model and
 * to an open viewer. Each fixture test opens the preview through openPreview. That helper waits
 * until the window's top view controller is the preview, so the widget checks that follow run
 * against a preview that is already pushed.
 */
#include "ZTOlderComposeFixture.h"

#include "Base/ZTLabel.h"
#include "Compose/Older/ZTFaxPagePreviewVC.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/ZTImageViewer.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

namespace {

class ZTOlderPreviewTest : public ZTOlderComposeTest
{
protected:
    // Returns null when previewFaxPageAtIndex pushes nothing, and every caller ASSERTs on the
    // result. The 2000 ms wait runs only for a non-null preview, and its boolean result is not
    // checked here.
    ZTFaxPagePreviewVC *openPreview(qsizetype index)
    {
        window->setPushDirection(0);
        vc->previewFaxPageAtIndex(index);
        ZTFaxPagePreviewVC *preview = vc->previewViewCtrl();
        if (preview)
            ZTWaitUntil([&] { return window->topViewController() == preview; }, 2000);
        return preview;
    }
};

// Each case builds a bare ZTRecipientModel and compares recipientTitle with the expected text.
// Name and fax are streamed into the failure message so a failing case can be identified. For
// example, name "" with fax "555" must give just "555", and when both are empty the title falls
// back to the localized text_unknown string.
TEST(ZTOlderPreviewTitles, ARowIsListedByWhatItHas)
{
    struct Case
    {
        const char *name, *fax;
        bool code;
        QString expected;
    } cases[] = {
        {"Ann", "555", false, QStringLiteral("Ann <555>")},
        {"", "555", false, QStringLiteral("555")},
        {"Ann", "", false, QStringLiteral("Ann")},
        {"", "", false, ZTLocalizedString(QStringLiteral("text_unknown"))},
    };
    for (const Case &c : cases) {
        ZTRecipientModel row;
        row.setName(QString::fromUtf8(c.name));
        row.setFax(QString::fromUtf8(c.fax));
        EXPECT_EQ(ZTSendFaxViewCtrl::recipientTitle(row), c.expected) << c.name << "/" << c.fax;
    }
    ZTRecipientModel coded;
    coded.setName(QStringLiteral("Bo"));
    coded.setFax(QStringLiteral("777"));
    // With the first country code enabled, the title wraps fullFaxNumber instead of the raw fax.
    // The EXPECT_NE below proves the two strings differ, so this check cannot pass just because
    // they happen to be equal.
    coded.setCountryCode(ZTCountryCodeModel::countryCodes().value(0));
    coded.setDisabledCountryCode(false);
    EXPECT_EQ(ZTSendFaxViewCtrl::recipientTitle(coded), QStringLiteral("Bo <%1>").arg(coded.fullFaxNumber()));
    EXPECT_NE(coded.fullFaxNumber(), QStringLiteral("777"));
}

TEST_F(ZTOlderPreviewTest, WithoutACoverPageThereIsNoRecipientChoice)
{
    addPages(3);
    setRows({"1", "2", "3"});
    ZTFaxPagePreviewVC *preview = openPreview(2);
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->recipientButton()->isVisible());
    EXPECT_FALSE(preview->recipientTitleLabel()->isVisible());
    EXPECT_EQ(preview->viewer()->imageCount(), 3);
}

TEST_F(ZTOlderPreviewTest, TheCoverPageIsDrawnForTheChosenRow)
{
    // A cover at index 0 and one blank page, so the preview opened at index 0 shows the cover.
    vc->insertFaxPages({ZTFaxPage::faxCover(), blankPage()}, 0);
    setRows({"1"});
    ZTFaxPagePreviewVC *preview = openPreview(0);
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->recipientButton()->isVisible()) << "one row: nothing to choose";
    // After goBack the test polls up to 3000 ms for previewViewCtrl to clear, so the second
    // openPreview starts with no preview on screen.
    preview->goBack();
    ASSERT_TRUE(ZTWaitUntil([&] { return !vc->previewViewCtrl(); }, 3000));

    setRows({"111", "222", "333"});
    // Row 1 loses its name to test the fax-only form in the popup. Row 0 keeps its name and is
    // listed as "Name 111 <111>".
    vc->recipientList()[1]->setName(QString());
    preview = openPreview(0);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->recipientButton()->isVisible());
    QComboBox *popup = preview->recipientButton();
    ASSERT_EQ(popup->count(), 3);
    EXPECT_EQ(popup->itemText(0), QStringLiteral("Name 111 <111>"));
    EXPECT_EQ(popup->itemText(1), QStringLiteral("222"));
    // The cover's image bytes are captured before the switch. Choosing row index 2 must redraw the
    // first page, so its bytes change.
    const QByteArray first = vc->faxPages().first()->imageData();
    popup->setCurrentIndex(2);
    EXPECT_NE(vc->faxPages().first()->imageData(), first) << "redrawn for the third row";
}

TEST_F(ZTOlderPreviewTest, TheZoomSliderFollowsTheViewer)
{
    addPages(2);
    ZTFaxPagePreviewVC *preview = openPreview(0);
    ASSERT_TRUE(preview);
    // The slider works in hundredths, so its integer range 25..300 maps to 0.25x..3.0x
    // magnification.
    EXPECT_DOUBLE_EQ(preview->zoomSlider()->minimum() / 100.0, 0.25);
    EXPECT_DOUBLE_EQ(preview->zoomSlider()->maximum() / 100.0, 3.0);
    preview->zoomSlider()->setValue(preview->zoomSlider()->minimum()); // the user drags it to the left end
    EXPECT_DOUBLE_EQ(preview->viewer()->magnification(), 0.25);
    // Zooming in from the 0.25 minimum must land on exactly 0.5. Both values are exact binary
    // fractions, so comparing with == inside the wait is reliable.
    ZTClickButton(preview->zoomInButton());
    ASSERT_TRUE(ZTWaitUntil([&] { return preview->viewer()->magnification() == 0.5; }, 2000));
    EXPECT_DOUBLE_EQ(preview->zoomSliderValue(), 0.5);
    ZTClickButton(preview->zoomOutButton());
    ASSERT_TRUE(ZTWaitUntil([&] { return preview->zoomSliderValue() == 0.25; }, 2000));
}

TEST_F(ZTOlderPreviewTest, ThePagesMenuEditsAndDeletesThePageUnderTheMouse)
{
    vc->insertFaxPages({ZTFaxPage::faxCover(), blankPage(), blankPage()}, 0);
    vc->coverPageButton()->setChecked(true);
    ZTFaxPagePreviewVC *preview = openPreview(1);
    ASSERT_TRUE(preview);
    // The menu for the second blank page, index 2, holds exactly Edit then Delete. The test
    // deletes the returned actions itself with qDeleteAll.
    QList<QAction *> items = vc->accessoryMenuItemsAtIndex(2);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), ZTLocalizedString(QStringLiteral("action_edit")));
    EXPECT_EQ(items[1]->text(), ZTLocalizedString(QStringLiteral("action_delete")));
    // Delete drops the model from three pages to two, and the open viewer follows without any
    // wait.
    items[1]->trigger();
    EXPECT_EQ(vc->faxPages().size(), 2);
    EXPECT_EQ(preview->viewer()->imageCount(), 2);
    qDeleteAll(items);

    items = vc->accessoryMenuItemsAtIndex(0);
    items[0]->trigger(); // the cover page: the cover editor
    // Editing the cover raises an alert, which is answered with false. Delete on the cover then
    // removes it and unchecks the cover page button.
    ASSERT_TRUE(ZTAlertCenter::shared().top());
    ZTAlertCenter::shared().answerTop(false);
    items[1]->trigger();
    EXPECT_FALSE(vc->hasFaxCover());
    EXPECT_FALSE(vc->coverPageButton()->isChecked());
    qDeleteAll(items);
}

} // namespace
