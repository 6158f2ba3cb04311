// The rows' menus are checked through both rows (MVFaxInboxCellTest, ZTOlderFaxBoxesTest).
#include "FaxList/ZTInboxFaxRow.h"

#include <gtest/gtest.h>

#include <memory>

// Each case sets a file status, the file's length and how many bytes have arrived, then expects
// the download state and progress text. In these cases a percentage appears only when both numbers
// are known: 50 of 200 gives "25%" and 200 of 200 gives "100%", while 0 of 200 or 50 of length 0
// gives an empty text.
TEST(ZTInboxFaxRowTest, TheFileStateAndItsPercentage)
{
    const struct
    {
        quint64 fileStatus;
        qint64 length, received;
        ZTInboxFaxRow::Download download;
        const char *progress;
    } cases[] = {
        {ZTFaxModel::FileStatusNone, 0, 0, ZTInboxFaxRow::Download::Waiting, ""},
        {ZTFaxModel::FileStatusDownloading, 200, 0, ZTInboxFaxRow::Download::Downloading, ""},
        {ZTFaxModel::FileStatusDownloading, 0, 50, ZTInboxFaxRow::Download::Downloading, ""},
        {ZTFaxModel::FileStatusDownloading, 200, 50, ZTInboxFaxRow::Download::Downloading, "25%"},
        {ZTFaxModel::FileStatusDownloaded, 200, 200, ZTInboxFaxRow::Download::Downloaded, "100%"},
        {ZTFaxModel::FileStatusDownloadFailed, 0, 0, ZTInboxFaxRow::Download::Failed, ""},
        {9, 0, 0, ZTInboxFaxRow::Download::Failed, ""}, // a state the rows do not know
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileStatus);
        auto fax = std::make_shared<ZTFaxModel>();
        fax->setType(ZTFaxModel::TypeInbox);
        fax->setFileStatus(c.fileStatus);
        fax->setFileLength(c.length);
        // The received count is given as a data buffer of that many bytes.
        fax->setDataBuffer(QByteArray(int(c.received), 'x'));
        EXPECT_EQ(ZTInboxFaxRow::downloadOf(fax.get()), c.download);
        EXPECT_EQ(ZTInboxFaxRow::progressText(*fax), QString::fromLatin1(c.progress));
    }
    // A null fax reads as Waiting, the same state as FileStatusNone.
    EXPECT_EQ(ZTInboxFaxRow::downloadOf(nullptr), ZTInboxFaxRow::Download::Waiting);
}
