#include "ZTEndToEndFixture.h"

#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"

#include "support/FaxServer/ZTFaxTestOutbox.h"

#include <QDir>
#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

constexpr int kDocumentPages = 2;

// A small typed letter as the user would pick it to send.
QString writeLetterPDF(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("letter.pdf"));
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    painter.setFont(font);
    for (int page = 0; page < kDocumentPages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.drawText(QPointF(60, 80), QStringLiteral("Order confirmation, page %1").arg(page + 1));
        painter.drawRect(QRectF(60, 120, 475, 300));
    }
    return path;
}

class ZTEndToEndSendTest : public ZTEndToEndFixture
{
protected:
    void SetUp() override
    {
        ZTEndToEndFixture::SetUp();
        // The servers' send queues (they answer item queries for their own tasks).
        for (ZTEndToEndServer *s : servers()) {
            outboxes.push_back(std::make_unique<ZTFaxTestOutbox>(s->server));
            outboxes.back()->setNextTaskID(s == &first ? 500 : 700);
        }
    }

    // Both automatic exports on, as TIFF, into folders the user picked in
    // `folder` (sent faxes in "sent").
    static QString exportFaxesTo(const QString &folder)
    {
        for (const char *name : {"received", "sent"})
            if (!QDir(folder).mkpath(QString::fromLatin1(name)))
                return QStringLiteral("cannot create the export folders");
        return ZTAutomaticExportConfigure::sharedConfigured()->saveExportReceivedFax(
            true, true, QDir(folder).filePath(QStringLiteral("received")), QDir(folder).filePath(QStringLiteral("sent")),
            ZTAutomaticExportConfigure::FileTypeTIFF, ZTAutomaticExportConfigure::FileTypeTIFF, false, false, 0, 0, 0,
            0);
    }

    // Whether the fax's row (read from the table, not the object the identity
    // map holds) has that task ID and status.
    bool isStored(const ZTFaxModelPtr &fax, qint64 taskID, quint64 status)
    {
        ZTDBConditionList where;
        ZTArray::addCondition(where, QStringLiteral("DBID"), ZTDBCondition::MatchingEqual, fax->DBID());
        ZTArray::addCondition(where, QStringLiteral("taskID"), ZTDBCondition::MatchingEqual, taskID);
        ZTArray::addCondition(where, QStringLiteral("status"), ZTDBCondition::MatchingEqual, qint64(status));
        return db.dao().countWithTable(QStringLiteral("Fax"), where) == 1;
    }

    std::vector<std::unique_ptr<ZTFaxTestOutbox>> outboxes;
};

TEST_F(ZTEndToEndSendTest, ADocumentSentToTwoRecipientsIsUploadedPolledToSentAndExported)
{
    const ZTUserModelPtr user = logIn();
    ASSERT_TRUE(user);
    ASSERT_FALSE(faxManager.expired());
    ASSERT_FALSE(deviceManager.expired());
    QTemporaryDir work;
    ASSERT_TRUE(exportFaxesTo(work.path()).isNull());

    ASSERT_TRUE(listServersFromCloud());
    ASSERT_EQ(deviceManager.lock()->devicesList().size(), 2);

    // The document becomes fax pages, and the pages one G3 fax TIFF.
    const ZTFaxPageList pages =
        ZTFaxPageConverter::faxPagesFromPDF(writeLetterPDF(work.path()), QString(), 1, 0, {}, nullptr);
    ASSERT_EQ(pages.size(), kDocumentPages);
    QList<QByteArray> renderings;
    for (const ZTFaxPagePtr &page : pages) {
        ASSERT_FALSE(page->imageData().isEmpty());
        renderings.append(page->imageData());
    }
    const QByteArray tiff = ZTTIFFImage::TIFFRepresentationWithImageDatas(renderings);
    ASSERT_EQ(ZTTIFFImage::pageCountWithTIFFData(tiff), kDocumentPages);
    for (const QSizeF &size : ZTTIFFImage::pageSizesWithTIFFData(tiff))
        EXPECT_EQ(size.width(), ZTTIFFImage::kFaxPageWidth);

    // One outbox fax per recipient, one on each server, sharing one file.
    const QList<std::pair<QString, QString>> recipients{{QStringLiteral("5550101"), QStringLiteral("Bob")},
                                                        {QStringLiteral("5550202"), QStringLiteral("Carol")}};
    QList<ZTFaxModelPtr> faxes;
    for (int i = 0; i < recipients.size(); ++i) {
        ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(recipients[i].first, recipients[i].second, nullptr);
        fax->setDeviceHexID(servers().at(i)->id());
        faxes.append(fax);
    }
    ASSERT_TRUE(ZTFaxModel::saveOutboxFaxs(faxes, tiff));
    for (const ZTFaxModelPtr &fax : faxes) {
        ASSERT_GT(fax->DBID(), 0);
        EXPECT_EQ(fax->totalPage(), kDocumentPages);
        ASSERT_TRUE(faxManager.lock()->addSendFaxTask(fax));
        // The outbox list on screen shows it, so its status is polled.
        faxManager.lock()->insertFax(fax, ZTFaxManager::ListOutbox);
    }

    // The manager uploads both: each server answers RECV_OK with its task ID.
    ASSERT_TRUE(ZTWaitUntil(
        [&] {
            return std::all_of(faxes.cbegin(), faxes.cend(), [](const ZTFaxModelPtr &f) { return f->taskID() > 0; });
        },
        10000))
        << "uploads: " << outboxes[0]->uploads().size() << " + " << outboxes[1]->uploads().size();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(servers().at(i)->id().toStdString());
        const QList<ZTFaxTestOutbox::Upload> uploads = outboxes[i]->uploads();
        ASSERT_EQ(uploads.size(), 1);
        EXPECT_TRUE(uploads[0].complete);
        EXPECT_EQ(uploads[0].file, tiff);
        EXPECT_EQ(faxes[i]->taskID(), qint64(uploads[0].taskID));
        EXPECT_TRUE(isStored(faxes[i], uploads[0].taskID, ZTFaxModel::StatusWaiting));
    }

    // The servers dial out; status polling brings both rows to sent.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(outboxes[i]->setStatus(quint32(faxes[i]->taskID()), ZTFaxModel::StatusSent));
    ASSERT_TRUE(ZTWaitUntil(
        [&] {
            return std::all_of(faxes.cbegin(), faxes.cend(), [&](const ZTFaxModelPtr &f) {
                return isStored(f, f->taskID(), ZTFaxModel::StatusSent);
            });
        },
        10000))
        << "statuses " << faxes[0]->status() << ", " << faxes[1]->status();

    // Each sent fax is exported once, as the TIFF that was sent. The export
    // claims its file name first and writes in the background.
    const QDir sent(QDir(work.path()).filePath(QStringLiteral("sent")));
    const auto exportedFiles = [&sent] {
        QList<QByteArray> contents;
        for (const QString &name : sent.entryList(QDir::Files)) {
            QFile file(sent.filePath(name));
            contents.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return contents;
    };
    EXPECT_TRUE(ZTWaitUntil([&] { return exportedFiles() == QList<QByteArray>{tiff, tiff}; }, 10000))
        << exportedFiles().size() << " files: " << sent.entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();

    user->logout();
    EXPECT_EQ(ZTFaxManager::manager(), nullptr);
    EXPECT_TRUE(serversConnectionsClose())
        << first.server.connections().size() << " + " << second.server.connections().size() << " connections open";
    EXPECT_TRUE(ZTWaitUntil([&] { return faxManager.expired() && deviceManager.expired(); }, 5000))
        << "the managers outlive the session";
    EXPECT_EQ(exportedFiles().size(), 2) << "a sent fax is exported once";
}

} // namespace
