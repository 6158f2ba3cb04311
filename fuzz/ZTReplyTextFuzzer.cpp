// Server replies: the UTF-16LE decoders, the tag reader, the reading of
// announced file lengths and of every settings reply, and the escaping of
// values sent back in a command body.
#include "Expand/Data/ZTData.h"
#include "Expand/Text/ZTString.h"
#include "Expand/Text/ZTXMLMap.h"
#include "Model/Setting/ZTDeviceDatetimeModel.h"
#include "Model/Setting/ZTDeviceInformationModel.h"
#include "Model/Setting/ZTDeviceUserModel.h"
#include "Model/Setting/ZTFaxSettingModel.h"
#include "Model/Setting/ZTNetworkSettingModel.h"
#include "Model/Setting/ZTSMTPSettingModel.h"
#include "Model/Setting/ZTSettingReply.h"
#include "Network/Files/ZTFileTransfer.h"
#include "support/ZTFuzzEnvironment.h"

#include <cstdlib>

namespace {

// Built once on first use and shared by every input; each key is looked up in the decoded reply.
const QStringList &replyKeys()
{
    static const QStringList keys{
        QStringLiteral("FEEDBACK"), QStringLiteral("ERROR"), QStringLiteral("LOGIN_STATE"),
        QStringLiteral("SERVER_ID"), QStringLiteral("FILE_LEN"), QStringLiteral("AMOUNT"),
        QStringLiteral("TASK_ID"), QStringLiteral("a"),
    };
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // This UTF-16LE decoding is the text every later reader gets; the other three decoders run
    // only so they see the same bytes, and their results are dropped.
    const QString reply = ZTData::utf16LittleEndianString(bytes);
    ZTData::utf16LittleEndianStringFaultTolerant(bytes);
    ZTData::gbkEndianString(bytes);
    ZTData::utf8EndianString(bytes);

    // A value that is found (not null) must be shorter than the whole reply it came from; a null
    // value, meaning the key is absent, is not checked.
    for (const QString &key : replyKeys()) {
        const QString value = ZTString::valueForKey(reply, key);
        if (!value.isNull() && value.size() >= reply.size())
            std::abort();
    }
    ZTFileTransfer::isBlockRequest(bytes);
    // When a length is announced it must lie between 0 and kMaxFileLength; no length at all is
    // accepted.
    if (const auto length = ZTFileTransfer::acceptedFileLength(reply);
        length && (*length < 0 || *length > ZTFileTransfer::kMaxFileLength))
        std::abort();
    ZTFileTransfer::errorText(reply);

    // These results are dropped: the run only needs every settings reader to return on any reply.
    ZTSettingReply(reply).integer("FILE_LEN");
    ZTDeviceInformationModel::infoWithString(reply);
    ZTFaxSettingModel::settingWithString(reply, QStringLiteral("1"));
    ZTNetworkSettingModel::settingWithString(reply);
    ZTSMTPSettingModel::settingWithString(reply);
    ZTDeviceDatetimeModel::datetimeWithString(reply);
    ZTDeviceUserModel::userWithName(QStringLiteral("user")).updateWithString(reply);

    // Whatever a reply held, sending it back never opens or closes a tag.
    ZTXMLMap map = ZTXMLMap::map();
    map.setString(reply, QStringLiteral("VALUE"));
    const QString body = map.string();
    // 7 is the length of "<VALUE>" and 15 that of both tags, so "<VALUE>ab</VALUE>" (17
    // characters) gives mid(7, 2), "ab".
    const QString inner = body.mid(7, body.size() - 15);
    if (!body.startsWith(QLatin1String("<VALUE>")) || !body.endsWith(QLatin1String("</VALUE>"))
        || inner.contains(QLatin1Char('<')) || inner.contains(QLatin1Char('>')))
        std::abort();
    return 0;
}
