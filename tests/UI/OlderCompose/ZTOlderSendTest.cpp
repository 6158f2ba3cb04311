/*
 * Tests sending from the older compose screen. They cover the refusals for no pages, no numbers or
 * no server, and queuing one fax per numbered row through the only server or a chosen one. They
 * also cover a separate cover page per row and the close prompt, including a close during a send.
 * Results are read from the faxesQueued signal through waitQueued, then compared with
 * account.faxes->queuedFaxes, the posted notifications and the Fax table. The last fixture sends a
 * dropped document over the loopback server for two rows.
 */
#include "ZTOlderComposeFixture.h"

#include "Base/Alert/ZTAlertView.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Device/ZTDeviceSelectorAlert.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Service/Manager/ZTFaxManager.h"

#include "UI/Compose/ZTComposeLoopbackFixture.h"
#include "UI/Compose/ZTComposeTestFiles.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>

namespace {

class ZTOlderSendTest : public ZTOlderComposeTest
{
protected:
    // Waits up to 20 s unless an emission has already arrived, and returns an empty list on
    // timeout so the callers' size ASSERTs fail cleanly. The payload is the first argument of the
    // first emission.
    QList<ZTFaxModelPtr> waitQueued(QSignalSpy &spy)
    {
        if (spy.isEmpty() && !spy.wait(20000))
            return {};
        return spy.first().first().value<QList<ZTFaxModelPtr>>();
    }
};

TEST_F(ZTOlderSendTest, NothingGoesWithoutPagesNumbersOrServers)
{
    ZTComposeNotifications notes;
    // The checks come in order: pages, then numbers, then a server. Each step supplies one of them
    // so that the next alert appears.
    vc->sendButtonClicked();
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_fax_content_cant_empty")));
    ZTAlertCenter::shared().answerTop(true);

    addPages(1);
    // Two empty rows. Answering the alert moves focus to the first row, which needs the window to
    // be active.
    setRows({"", ""});
    vc->sendButtonClicked();
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_recipient_cant_empty")));
    QApplication::setActiveWindow(window);
    ZTAlertCenter::shared().answerTop(true);
    EXPECT_TRUE(ZTWaitUntil([&] { return cellAt(0)->faxTextField()->textField()->hasFocus(); }, 2000));

    vc->recipientList()[1]->setFax(QStringLiteral("555"));
    vc->sendButtonClicked();
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_no_device_to_send_faxes")));
    ZTAlertCenter::shared().answerTop(true);
    // The no-device alert posts only the add-device notification, nothing is queued, and the
    // window stays open.
    EXPECT_EQ(notes.posted, QStringList{"kZTShowAddDeviceWindowNotification"});
    EXPECT_TRUE(account.faxes->queuedFaxes.isEmpty());
    EXPECT_FALSE(window.isNull());
}

TEST_F(ZTOlderSendTest, OneServerTakesEveryNumberedRowInOrder)
{
    addDevice(QStringLiteral("A1"), QStringLiteral("alice"));
    addPages(2);
    setRows({"111", "", "333"});
    // Row 2 enables the first country code while row 1 stays empty. The empty row is skipped, so
    // two faxes result.
    vc->recipientList()[2]->setDisabledCountryCode(false);
    vc->recipientList()[2]->setCountryCode(ZTCountryCodeModel::countryCodes().value(0));
    // The option's device ID matches no stored device, and both faxes still go to A1, the only one
    // added.
    vc->faxOption()->setDeviceHexID(QStringLiteral("ELSEWHERE"));
    ZTComposeNotifications notes;
    QSignalSpy queued(vc, &ZTSendFaxViewCtrl::faxesQueued);
    // Return in a row's number field sends.
    QLineEdit *line = cellAt(0)->faxTextField()->textField();
    // Return in row 0's field starts the send without any button click.
    line->setFocus();
    QTest::keyClick(line, Qt::Key_Return);
    const QList<ZTFaxModelPtr> faxes = waitQueued(queued);
    ASSERT_EQ(faxes.size(), 2);
    EXPECT_EQ(faxes[0]->phoneNumber(), QStringLiteral("111"));
    EXPECT_EQ(faxes[1]->phoneNumber(), QStringLiteral("333")) << "the number as typed, without the calling code";
    EXPECT_EQ(faxes[0]->receiver(), QStringLiteral("Name 111"));
    for (const ZTFaxModelPtr &fax : faxes) {
        EXPECT_EQ(fax->deviceHexID(), QStringLiteral("A1"));
        EXPECT_EQ(fax->sender(), QStringLiteral("alice"));
        // A DBID above 0 shows each fax was stored before it was queued.
        EXPECT_GT(fax->DBID(), 0);
        EXPECT_EQ(fax->totalPage(), 2);
    }
    EXPECT_EQ(faxes[0]->fileID(), faxes[1]->fileID()) << "without a cover page the faxes share a file";
    EXPECT_EQ(account.faxes->queuedFaxes, faxes);
    // One insert notification per fax, then one display-outbox notification.
    EXPECT_EQ(notes.posted, (QStringList{"kZTOutboxFaxInsertNotificaion", "kZTOutboxFaxInsertNotificaion",
                                         "kZTDisplayOutboxNotification"}));
    EXPECT_TRUE(ZTWaitUntil([&] { return window.isNull(); }, 2000)) << "the window closes without asking";
}

TEST_F(ZTOlderSendTest, EachRowGetsItsOwnCoverPage)
{
    addDevice(QStringLiteral("A1"), QStringLiteral("alice"));
    // A cover plus one blank page, so each of the three rows must get a two-page TIFF with its own
    // file ID and its own bytes.
    vc->insertFaxPages({ZTFaxPage::faxCover(), blankPage()}, 0);
    setRows({"111", "222", "333"});
    QSignalSpy queued(vc, &ZTSendFaxViewCtrl::faxesQueued);
    vc->sendButtonClicked();
    const QList<ZTFaxModelPtr> faxes = waitQueued(queued);
    ASSERT_EQ(faxes.size(), 3);
    QSet<QString> files;
    QSet<QByteArray> contents;
    for (const ZTFaxModelPtr &fax : faxes) {
        files << fax->fileID();
        const QByteArray data = fax->getFileData();
        EXPECT_EQ(ZTTIFFImage::pageCountWithTIFFData(data), 2);
        contents << data;
    }
    EXPECT_EQ(files.size(), 3);
    EXPECT_EQ(contents.size(), 3) << "each cover shows its own row";
}

TEST_F(ZTOlderSendTest, TwoServersAskWhichOneSends)
{
    addDevice(QStringLiteral("A1"), QStringLiteral("alice"));
    addDevice(QStringLiteral("B2"), QStringLiteral("bob"));
    addPages(1);
    setRows({"111", "", "222"});
    vc->sendButtonClicked();
    auto *selector = qobject_cast<ZTDeviceSelectorAlert *>(ZTAlertCenter::shared().top());
    ASSERT_TRUE(selector);
    // The selector lists only the numbered rows and leaves out the empty middle one. Cancelling
    // queues nothing and keeps the window open.
    EXPECT_EQ(selector->faxNumbers(), (QStringList{"111", "222"}));
    ASSERT_EQ(selector->deviceList().size(), 2);
    selector->cancelButtonClicked();
    EXPECT_TRUE(account.faxes->queuedFaxes.isEmpty());
    EXPECT_FALSE(window.isNull());

    vc->sendButtonClicked();
    selector = qobject_cast<ZTDeviceSelectorAlert *>(ZTAlertCenter::shared().top());
    ASSERT_TRUE(selector);
    QSignalSpy queued(vc, &ZTSendFaxViewCtrl::faxesQueued);
    // Row 1 of the selector is expected to be B2, so both faxes carry B2 and bob.
    selector->selectRow(1);
    const QList<ZTFaxModelPtr> faxes = waitQueued(queued);
    ASSERT_EQ(faxes.size(), 2);
    for (const ZTFaxModelPtr &fax : faxes) {
        EXPECT_EQ(fax->deviceHexID(), QStringLiteral("B2"));
        EXPECT_EQ(fax->sender(), QStringLiteral("bob"));
    }
}

TEST_F(ZTOlderSendTest, ClosingAlwaysAsksAndStopsAConversion)
{
    // Holds the generated PDF and is removed when it goes out of scope.
    QTemporaryDir folder;
    // Even an empty screen asks.
    window->close();
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_sure_to_exit_the_editor")));
    ZTAlertCenter::shared().answerTop(true); // keep editing
    EXPECT_FALSE(window.isNull());

    // A 12-page PDF is converted, and isBusy is asserted so that the close really happens
    // mid-conversion. Answering false then closes the window.
    const QString pdf = ZTComposeTestFiles::writePDF(folder.path(), QStringLiteral("long.pdf"), 12);
    vc->convertFiles({QUrl::fromLocalFile(pdf)});
    ASSERT_TRUE(vc->isBusy());
    window->close();
    ZTAlertCenter::shared().answerTop(false); // close
    EXPECT_TRUE(ZTWaitUntil([&] { return window.isNull(); }, 2000));
}

TEST_F(ZTOlderSendTest, AWindowClosedMidSendStaysUntilTheSendIsStored)
{
    addDevice(QStringLiteral("A1"), QStringLiteral("alice"));
    // Closed by the user, or asked to close by a sign-out or Quit.
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked to close" : "closed");
        // The first pass deletes its window, which nulls the QPointer, so the second pass builds a
        // new window and refreshes vc.
        if (!window) {
            window = KKMake<ZTSendFaxWinCtrl>();
            window->show();
            vc = window->sendFaxVC();
        }
        addPages(1);
        setRows({"111", "222"});
        // Counts are taken per pass, because the first pass has already stored two faxes.
        const qsizetype queuedBefore = account.faxes->queuedFaxes.size();
        QSignalSpy queued(vc, &ZTSendFaxViewCtrl::faxesQueued);
        vc->sendButtonClicked();
        ASSERT_TRUE(vc->isSending());
        // The wait the send shows is all there is.
        const int alertsBefore = ZTAlertCenter::shared().count();
        std::optional<bool> answer;
        if (asked)
            window->askToClose([&](bool mayClose) { answer = mayClose; });
        else
            window->close();
        EXPECT_EQ(ZTAlertCenter::shared().count(), alertsBefore) << "nothing is lost, so nothing is asked";
        EXPECT_NE(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_sure_to_exit_the_editor")));
        EXPECT_FALSE(window.isNull());
        EXPECT_FALSE(answer.has_value()) << "the window goes only once the send is stored";
        // The window is deleted only after the send is stored, so up to 20 s is allowed. After
        // that there must be one emission, two more queued faxes and two more rows in the Fax
        // table.
        ASSERT_TRUE(ZTWaitUntil([&] { return window.isNull(); }, 20000));
        EXPECT_EQ(queued.count(), 1);
        EXPECT_EQ(account.faxes->queuedFaxes.size(), queuedBefore + 2);
        EXPECT_EQ(ZTDAO::DAO().countWithTable(QStringLiteral("Fax"), {}), quint64(queuedBefore + 2));
        if (asked)
            EXPECT_EQ(answer, std::optional<bool>(true));
    }
}

// The whole road over the loopback fax server with the real fax manager.
class ZTOlderSendLoopbackTest : public ZTComposeLoopbackFixture
{
protected:
    // Sets up the database with the older compose table set.
    QList<ZTDAO::TableSetUpEntry> tableSetUps() const override { return kZTOlderComposeTables; }
};

TEST_F(ZTOlderSendLoopbackTest, ADroppedDocumentIsUploadedForEachRow)
{
    QPointer<ZTSendFaxWinCtrl> window = KKMake<ZTSendFaxWinCtrl>();
    window->show();
    ZTSendFaxViewCtrl *vc = window->sendFaxVC();
    // After the dropped document is handed over, the test waits for two pages and no progress
    // view, which marks the end of conversion.
    window->setSendFaxType(0, nullptr, {droppedDocument()}, {});
    ASSERT_TRUE(ZTWaitUntil([&] { return vc->faxPages().size() == 2 && !vc->progressView(); }, 20000));
    // Looks up the row's cell afresh on each call instead of keeping a pointer.
    auto cell = [&](int row) {
        return dynamic_cast<ZTRecipientCell *>(vc->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(row, 0)));
    };
    QTest::keyClicks(cell(0)->faxTextField()->textField(), QStringLiteral("5550101"));
    cell(0)->setHoverState(true);
    // The second row is added through the hover add button, as a user would.
    ZTClickButton(cell(0)->addButton());
    ASSERT_TRUE(cell(1));
    QTest::keyClicks(cell(1)->faxTextField()->textField(), QStringLiteral("5550202"));
    QSignalSpy queued(vc, &ZTSendFaxViewCtrl::faxesQueued);
    vc->sendButtonClicked(); // one server: no choice to make
    QList<ZTFaxModelPtr> faxes;
    // ASSERT_NO_FATAL_FAILURE lets a fatal failure inside the helper end this test as well.
    ASSERT_NO_FATAL_FAILURE(expectUploadedForBoth(queued, window, faxes));
}

} // namespace
