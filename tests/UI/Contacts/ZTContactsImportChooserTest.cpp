/*
 * Drives the contacts import chooser on a shown page, over the fixture's signed-in address book.
 * The first test opens the file sheet and checks three things: it takes several existing files,
 * filtered to CSV and vCard; a second open returns the same sheet; and rejecting it imports
 * nothing. The second test writes one vCard to a temporary folder, accepts it, and waits for the
 * alert that reports one import. SetUp clears automatic alert answers so the report stays readable
 * on top, and TearDown answers every alert still open before the fixture signs out.
 */
#include "Contacts/ZTContactsImportChooser.h"

#include "Base/Alert/ZTAlertCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "ZTContactsScreenFixture.h"
#include "support/ZTTestWait.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

namespace {

class ZTContactsImportChooserTest : public ZTContactsScreenFixture
{
protected:
    void SetUp() override
    {
        ZTContactsScreenFixture::SetUp();
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
        page.resize(400, 300);
        page.show();
    }
    void TearDown() override
    {
        // answerTop is called until it returns false, so no alert from this test outlives it.
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        ZTContactsScreenFixture::TearDown();
    }

    QWidget page;
    ZTContactsImportChooser chooser{&page};
};

TEST_F(ZTContactsImportChooserTest, OneSheetForSeveralAddressBookFiles)
{
    chooser.open();
    QPointer<QFileDialog> panel = chooser.panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->fileMode(), QFileDialog::ExistingFiles);
    const QString filter = panel->nameFilters().join(QLatin1Char(' '));
    EXPECT_TRUE(filter.contains(QStringLiteral("*.csv")) && filter.contains(QStringLiteral("*.vcf")))
        << filter.toStdString();
    chooser.open();
    EXPECT_EQ(chooser.panel(), panel.data()) << "asking again raises the open sheet";
    panel->reject();
    // Rejecting may hide the sheet or drop it, and either one ends the wait.
    EXPECT_TRUE(ZTWaitUntil([&] { return !chooser.panel() || chooser.panel()->isHidden(); }));
    EXPECT_TRUE(ZTContactsModel::contactsList().isEmpty());
}

TEST_F(ZTContactsImportChooserTest, ChosenFilesAreImportedAndReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ann.vcf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One vCard holding one person with one fax number, so exactly one contact is expected.
    file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nTEL;TYPE=FAX:555\r\nEND:VCARD\r\n");
    file.close();
    chooser.open();
    QFileDialog *panel = chooser.panel();
    ASSERT_TRUE(panel);
    panel->setDirectory(dir.path());
    panel->selectFile(path);
    static_cast<QDialog *>(panel)->accept();
    // The import and its report come after the sheet closes, so the test waits for the alert text
    // instead of reading it at once.
    ASSERT_TRUE(ZTWaitUntil([] { return !ZTAlertCenter::shared().topText().isEmpty(); }));
    EXPECT_TRUE(ZTAlertCenter::shared().topText().startsWith(QStringLiteral("Contacts imported: 1")))
        << ZTAlertCenter::shared().topText().toStdString();
    EXPECT_EQ(ZTContactsModel::contactsList().size(), 1);
}

} // namespace
