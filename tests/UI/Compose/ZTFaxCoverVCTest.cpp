/*
 * Tests the fax cover page editor on a fresh cover page. The fixture deletes the saved cover
 * settings, builds the page and the editor, and registers a handler that records each ok or cancel
 * answer and checks that the page handed back is the same object; then it shows the editor. Tests
 * fill text fields, tick buttons and set a logo, then confirm or cancel. They check both the
 * edited page's units and a cover page made afterwards by ZTFaxPage::faxCover, which picks up the
 * saved sender and logo but not per-fax fields.
 */
#include "Base/Drop/ZTDraggingView.h"
#include "Compose/Cover/ZTFaxCoverPanel.h"
#include "Compose/Cover/ZTFaxCoverVC.h"
#include "Imaging/Cover/ZTFaxCoverTag.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/User/ZTUserModel.h"

#include "ZTComposeTestFiles.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestWait.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ZTFaxCoverVCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        account.user->initUserDirectorys();
        // Without this, a sender or logo saved by an earlier test would show up in the next test's
        // cover page.
        QFile::remove(account.user->getDefaultFaxCoverSettingFilePath());
        page = ZTFaxPage::faxCover();
        editor = KKMake<ZTFaxCoverVC>();
        editor->resize(ZTFaxCoverPanel::kWidth, ZTFaxCoverPanel::kHeight);
        // The handler is registered before setFaxPage; the logo test repeats this order, listen
        // and then setFaxPage, for a second showing.
        listen();
        editor->setFaxPage(page);
        editor->show();
    }
    void TearDown() override { delete editor; }

    // An editor answers once per showing.
    void listen()
    {
        // EXPECT_EQ compares the shared pointers, so the answer must carry the very page object
        // given to setFaxPage.
        editor->setHandler([this](bool ok, const ZTFaxPagePtr &edited) {
            answers << ok;
            EXPECT_EQ(edited, page);
        });
    }
    QLineEdit *field(const QString &tag) const
    {
        // Fields are matched by objectName against a cover tag; the result is null when no field
        // carries that tag.
        for (QLineEdit *f : editor->textFields())
            if (f->objectName() == tag)
                return f;
        return nullptr;
    }
    QString unitText(const ZTFaxPagePtr &p, const QString &tag) const
    {
        // Looks the unit up by its tag in the page's unit map and reads its text.
        return p->faxCoverUnitMap().value(tag)->stringValue();
    }
    bool confirm()
    {
        editor->ok();
        // Waits up to 10000 ms for the first answer after ok(), returning false on timeout so the
        // callers' ASSERT stops the test.
        return ZTWaitUntil([&] { return !answers.isEmpty(); }, 10000);
    }

    ZTTestDAO db;
    ZTLoggedInAccount account{db};
    QTemporaryDir folder;
    ZTFaxPagePtr page;
    ZTFaxCoverVC *editor = nullptr;
    QList<bool> answers;
};

TEST_F(ZTFaxCoverVCTest, FieldsFilledPerRecipientSayAuto)
{
    // The cover template yields 12 text fields and 5 check buttons; the later lookups depend on
    // these counts.
    ASSERT_EQ(editor->textFields().size(), 12);
    ASSERT_EQ(editor->checkButtons().size(), 5);
    // These four fields are filled for each recipient, so they show "auto" instead of taking typed
    // text, while the sender field has no placeholder.
    for (const QString &tag : {ZTFaxCoverTag::Date, ZTFaxCoverTag::Pages, ZTFaxCoverTag::Recipient,
                               ZTFaxCoverTag::RecipientFax})
        EXPECT_EQ(field(tag)->placeholderText(), QStringLiteral("auto")) << tag.toStdString();
    EXPECT_TRUE(field(ZTFaxCoverTag::Sender)->placeholderText().isEmpty());
    // Captions come from the cover template, so only their presence is checked, not the wording.
    EXPECT_FALSE(editor->checkButtons().first()->text().isEmpty()) << "captions are the template's";
}

TEST_F(ZTFaxCoverVCTest, OKKeepsTheSenderForLaterCoverPagesOnly)
{
    field(ZTFaxCoverTag::Sender)->setText(QStringLiteral("Dana Frost"));
    field(ZTFaxCoverTag::RecipientSubject)->setText(QStringLiteral("Invoice 42"));
    editor->checkButtons().first()->setChecked(true);
    editor->commentTextView()->setPlainText(QStringLiteral("Call me"));
    // Snapshot of the rendered image, so the test can show that OK renders the page again.
    const QByteArray before = page->imageData();
    ASSERT_TRUE(confirm());
    EXPECT_EQ(answers, QList<bool>{true});
    EXPECT_EQ(unitText(page, ZTFaxCoverTag::Sender), QStringLiteral("Dana Frost"));
    EXPECT_EQ(unitText(page, ZTFaxCoverTag::Comments), QStringLiteral("Call me"));
    EXPECT_TRUE(page->faxCoverUnitMap().value(ZTFaxCoverTag::Urgent)->boolValue());
    EXPECT_NE(page->imageData(), before) << "the page is rendered again";

    // A new cover page made after OK keeps only the sender: the subject and the first tick, which
    // lands in the Urgent unit, are not carried over.
    const ZTFaxPagePtr later = ZTFaxPage::faxCover();
    EXPECT_EQ(unitText(later, ZTFaxCoverTag::Sender), QStringLiteral("Dana Frost"));
    EXPECT_TRUE(unitText(later, ZTFaxCoverTag::RecipientSubject).isEmpty());
    EXPECT_FALSE(later->faxCoverUnitMap().value(ZTFaxCoverTag::Urgent)->boolValue());
}

TEST_F(ZTFaxCoverVCTest, CancelLeavesThePageAsItWas)
{
    const QString picture = ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("logo.png"));
    field(ZTFaxCoverTag::Sender)->setText(QStringLiteral("Changed"));
    // Both a changed sender and a logo are applied before cancel, and neither one may reach the
    // page.
    editor->convertLogoImageFile(picture);
    editor->cancel();
    // Cancel is checked with no wait, so its answer arrives during the cancel() call.
    EXPECT_EQ(answers, QList<bool>{false});
    EXPECT_TRUE(unitText(page, ZTFaxCoverTag::Sender).isEmpty());
    EXPECT_TRUE(page->faxCoverUnitMap().value(ZTFaxCoverTag::Logo)->imageValue().image().isNull());
}

TEST_F(ZTFaxCoverVCTest, LogoPicturesFitTheBoxAndOthersEmptyIt)
{
    const ZTFaxCoverUnitPtr logo = page->faxCoverUnitMap().value(ZTFaxCoverTag::Logo);
    ASSERT_TRUE(logo);
    // The logo box is the unit's maximum size truncated to whole pixels.
    const QSize box(int(logo->maxWidth()), int(logo->maxHeight()));
    // The picture is four times the box in each direction, so it fits only if the editor scales it
    // down.
    const QString large =
        ZTComposeTestFiles::writePicture(folder.path(), QStringLiteral("large.png"), box * 4);
    editor->convertLogoImageFile(large);
    ASSERT_FALSE(editor->logoImage().image().isNull());
    EXPECT_LE(editor->logoImage().image().width(), box.width());
    EXPECT_LE(editor->logoImage().image().height(), box.height());
    // While a logo is set, the remove button is shown and the drop area is hidden.
    EXPECT_TRUE(editor->removeButton()->isVisibleTo(editor));
    EXPECT_FALSE(editor->draggingView()->isVisibleTo(editor));

    const QString text = ZTComposeTestFiles::writeText(folder.path(), QStringLiteral("notes.txt"), "no picture");
    // A file that is not a picture clears the logo, and the remove button is hidden again.
    editor->convertLogoImageFile(text);
    EXPECT_TRUE(editor->logoImage().image().isNull());
    EXPECT_FALSE(editor->removeButton()->isVisibleTo(editor));

    // A removed logo is saved empty: later cover pages have none.
    editor->convertLogoImageFile(large);
    ASSERT_TRUE(confirm());
    EXPECT_FALSE(ZTFaxPage::faxCover()->faxCoverUnitMap().value(ZTFaxCoverTag::Logo)->imageValue().image().isNull());
    // confirm() waits for a non-empty answer list, so the old answer is cleared first; otherwise
    // the second confirm would return at once on the first answer.
    answers.clear();
    listen();
    editor->setFaxPage(page);
    // Removing the logo and confirming stores an empty logo, which the next cover page then shows.
    editor->removeLogo();
    ASSERT_TRUE(confirm());
    EXPECT_TRUE(ZTFaxPage::faxCover()->faxCoverUnitMap().value(ZTFaxCoverTag::Logo)->imageValue().image().isNull());
}

} // namespace
