#pragma once

#include "Base/Alert/ZTAlertCenter.h"
#include "Base/KKTemplateView.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Fax/ZTFaxModel.h"

#include "ZTFaxViewerTestPages.h"
#include "support/FaxServer/ZTFaxTestFaxCommands.h"
#include "support/FaxServer/ZTFaxTestInboxFixture.h"
#include "support/FaxServer/ZTFaxTestOutbox.h"

#include <QFile>
#include <QPrinter>
#include <QSignalSpy>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

// Where the loopback server keeps the file of the stored fax.
inline QString storedFaxServerPath()
{
    return QStringLiteral("$STG_DIR$FAXFILES\\00\\01\\A2\\B3.tif");
}

// A printer writing a PDF into a folder of its own; `result` stays -1 until
// the viewer hands the printer back, then 1 (printed) or 0.
struct ZTPDFPrint
{
    explicit ZTPDFPrint(QPrinter::PrinterMode mode = QPrinter::ScreenResolution)
        : printer(mode)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path());
    }
    QString path() const { return out.filePath(QStringLiteral("printed.pdf")); }

    QTemporaryDir out;
    QPrinter printer;
    int result = -1;
};

// A received fax stored as task 12 of the loopback server for "Office", the
// server's side of that task (where status changes land), and a shown viewer
// to open it in. A test sets more of the fax before SetUp stores it.
template <class Viewer>
class ZTStoredFaxViewerFixture : public ZTFaxTestInboxFixture
{
protected:
    explicit ZTStoredFaxViewerFixture(QSize viewerSize)
        : viewerSize(viewerSize)
    {
    }

    void SetUp() override
    {
        ZTFaxTestInboxFixture::SetUp();
        fax->setTaskID(12);
        fax->setDeviceHexID(serverID());
        fax->setFileID(QStringLiteral("0001A2B3"));
        fax->setReceiver(QStringLiteral("Office"));
        ASSERT_TRUE(fax->insert());
        outbox.add({.taskID = 12, .status = 11, .received = true});
        viewer = KKMake<Viewer>();
        viewer->resize(viewerSize);
        viewer->show();
    }
    void TearDown() override
    {
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        delete viewer;
        ZTObject::cancelObserveNotifications(this);
        ZTFaxTestInboxFixture::TearDown();
    }

    // Shows the fax with `pages` pages on the server and waits for its pages.
    bool showDownloaded(int pages, unsigned type = 0, Viewer *on = nullptr)
    {
        on = on ? on : viewer;
        files.setFile(storedFaxServerPath(), viewerTestTIFF(pages));
        QFile::remove(fax->safeFaxFilePath()); // fetched afresh
        fax->setFileStatus(ZTFaxModel::FileStatusNone);
        QSignalSpy shown(on, &Viewer::pagesShown);
        on->viewFax(fax, 0, type);
        return QTest::qWaitFor([&] { return shown.count() > 0; }, 10000);
    }

    // Prints the shown fax on `print`'s printer.
    void startPrint(ZTPDFPrint &print)
    {
        viewer->printToPrinter(&print.printer, [&print](bool ok) { print.result = ok; });
    }

    const QSize viewerSize;
    ZTFaxTestOutbox outbox{server};
    ZTFaxTestFaxCommands commands{server, outbox};
    ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
    Viewer *viewer = nullptr;
};
