/*
 * Turns raw response bodies into ZTCloudService replies and checks which ones
 * ZTDeviceCloudSync::deviceListOfReply accepts as a device list. It then merges such lists into a
 * fake device manager and reads back the change time each tombstone would upload. The second test
 * needs a ready cloud session with the fake manager set on its DAO before merging, because the
 * tombstones are read back from that manager's deletedDevices.
 */
#include "Service/Cloud/ZTCloudService.h"
#include "Service/Cloud/ZTDeviceCloudSync.h"

#include "Model/Device/ZTDeviceModel.h"
#include "support/Service/ZTDeviceSessionFixture.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace {

// Bodies as they may arrive with a successful HTTP status, and the device list
// a "devices" request would merge from them (-1: none).
TEST(ZTCloudReplyTest, BodiesGiveTheCallersCodeAndAListOnlyWhenThereIsOne)
{
    // Each case holds a body, its expected code and the expected list size. A list comes only with
    // a success code and an array "data": the wrong-password body has an array and still gives -1,
    // and a "data" object gives -1. A string "0" counts as success, and [{},7,null] counts all 3
    // entries.
    const struct
    {
        const char *body;
        int code;
        int listed;
    } cases[] = {
        {"", ZTCloudService::CodeTransportFailure, -1},
        {"{\"code\":0,\"data\":[", ZTCloudService::CodeTransportFailure, -1},
        {"[{\"code\":0}]", ZTCloudService::CodeTransportFailure, -1},
        {"\"code\"", ZTCloudService::CodeTransportFailure, -1},
        {"{}", ZTCloudService::CodeMissing, -1},
        {"{\"data\":[{}]}", ZTCloudService::CodeMissing, -1},
        {"{\"code\":1005,\"data\":[{}]}", ZTCloudService::CodeWrongPassword, -1},
        {"{\"code\":0,\"data\":{\"productID\":\"00A1\"}}", ZTCloudService::CodeSuccess, -1},
        {"{\"code\":0,\"data\":[]}", ZTCloudService::CodeSuccess, 0},
        {"{\"code\":\"0\",\"data\":[{},7,null]}", ZTCloudService::CodeSuccess, 3},
    };
    for (const auto &c : cases) {
        const ZTCloudService::Reply reply = ZTCloudService::replyWithBody(QByteArray(c.body));
        EXPECT_EQ(reply.code, c.code) << c.body;
        const std::optional<QJsonArray> list = ZTDeviceCloudSync::deviceListOfReply(reply.code, reply.object);
        EXPECT_EQ(list ? int(list->size()) : -1, c.listed) << c.body;
    }
}

// Any JSON number is a change time the list may bring in; what goes back up
// is still an unsigned integer (an out-of-range conversion was undefined).
TEST(ZTCloudReplyTest, ChangeTimesOfAnySizeGoBackUpAsUnsignedIntegers)
{
    ZTDeviceSessionFixture session(ZTUserModel::TypeCloud);
    ASSERT_TRUE(session.isReady());
    auto devices = std::make_shared<ZTFakeDeviceManager>();
    session.db.dao().setDeviceManager(devices);

    // Each modified value is raw JSON number text, and uploaded is what goes back up. For example,
    // 1234.9 becomes 1234 and -5 becomes 0, while 1e71 and 18446744073709551616 both stop at
    // 18446744073709551615, the largest 64-bit unsigned value.
    const struct
    {
        const char *modified;
        const char *uploaded;
    } cases[] = {
        {"1e71", "18446744073709551615"},
        {"18446744073709551616", "18446744073709551615"},
        {"1e19", "10000000000000000000"},
        {"1234.9", "1234"},
        {"-5", "0"},
    };
    int n = 0;
    for (const auto &c : cases) {
        // Gives each case a distinct 8-character ID: n=1 gives "00000001".
        const QString id = QStringLiteral("000000%1").arg(++n, 2, 10, QLatin1Char('0'));
        // The modified text is inserted unquoted so that it stays a JSON number, and deleteTag
        // true turns each record into a tombstone.
        const QByteArray body = QStringLiteral(R"({"code":0,"data":[{"productID":"%1","modified":%2,"deleteTag":true}]})")
                                    .arg(id, QLatin1String(c.modified))
                                    .toUtf8();
        const ZTCloudService::Reply reply = ZTCloudService::replyWithBody(body);
        const std::optional<QJsonArray> list = ZTDeviceCloudSync::deviceListOfReply(reply.code, reply.object);
        ASSERT_TRUE(list.has_value()) << body.constData();
        ZTDeviceCloudSync::mergeCloudDeviceList(*list);

        const ZTDeviceModelPtr tombstone = devices->deletedDevices.value(id);
        ASSERT_TRUE(tombstone) << c.modified;
        EXPECT_EQ(ZTDeviceCloudSync::cloudDeviceInfo(tombstone).value("modified").toString(), c.uploaded)
            << c.modified;
    }
}

} // namespace
