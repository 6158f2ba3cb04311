#pragma once

#include "Imaging/ZTTIFFImage.h"
#include "Model/Fax/ZTFaxModel.h"
#include "UI/Compose/ZTComposeTestFiles.h"
#include "support/FaxServer/ZTFaxTestSendingFixture.h"
#include "support/ZTTestWait.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The whole road of both compose windows over the loopback fax server with
// the real fax manager: a dropped two-page document, two recipients, one send.
class ZTComposeLoopbackFixture : public ZTFaxTestSendingFixture
{
protected:
    // A two-page document as the user drops it on the window.
    QString droppedDocument() { return ZTComposeTestFiles::writePDF(folder.path(), QStringLiteral("order.pdf"), 2); }

    // After the send: two faxes queued, the window gone, and one complete
    // upload of the same two-page file per fax. `faxes` gets the queued faxes.
    template <typename Window>
    void expectUploadedForBoth(QSignalSpy &queued, const QPointer<Window> &window, QList<ZTFaxModelPtr> &faxes)
    {
        ASSERT_TRUE(queued.wait(20000));
        faxes = queued.first().first().value<QList<ZTFaxModelPtr>>();
        ASSERT_EQ(faxes.size(), 2);
        EXPECT_TRUE(ZTWaitUntil([&] { return window.isNull(); }, 2000));
        ASSERT_TRUE(ZTWaitUntil([&] { return outbox.uploads().size() == 2 && faxes[1]->taskID() > 0; }, 20000))
            << outbox.uploads().size() << " uploads";
        const QByteArray sent = faxes[0]->getFileData();
        EXPECT_EQ(ZTTIFFImage::pageCountWithTIFFData(sent), 2);
        for (const ZTFaxTestOutbox::Upload &upload : outbox.uploads()) {
            EXPECT_TRUE(upload.complete);
            EXPECT_EQ(upload.file, sent);
        }
    }

    QTemporaryDir folder;
};
