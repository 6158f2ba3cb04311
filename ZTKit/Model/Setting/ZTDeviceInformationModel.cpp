/*
 * Reads a server's information reply into string fields and turns some of them into display text.
 * infoWithString passes the reply through the field table once; lineList parses LINE_STAT anew on
 * each call. lineStateString, storageSpaceString and callerIDTypeString build localised text from
 * the stored strings without changing them.
 */
#include "Model/Setting/ZTDeviceInformationModel.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Setting/ZTSettingField.h"

namespace {

const QString kLineWord = QStringLiteral("LINE");

} // namespace

std::span<const ZTSettingField<ZTDeviceInformationModel>> ZTDeviceInformationModel::fields()
{
    using M = ZTDeviceInformationModel;
    static const ZTSettingField<M> table[] = {
        {"SVRID", &M::m_SVRID},         {"HWVER", &M::m_HWVER},         {"BIOSVER", &M::m_BIOSVER},
        {"OSVER", &M::m_OSVER},         {"SWVER", &M::m_SWVER},         {"BUILD_TIME", &M::m_BUILD_TIME},
        {"SPACE_ALL", &M::m_SPACE_ALL}, {"SPACE_FREE", &M::m_SPACE_FREE}, {"MDM_VER", &M::m_MDM_VER},
        {"CID_TYPE", &M::m_CID_TYPE},   {"LINE_STAT", &M::m_LINE_STAT},
    };
    return table;
}

ZTDeviceInformationModel ZTDeviceInformationModel::infoWithString(const QString &reply)
{
    const ZTSettingReply tags(reply);
    ZTDeviceInformationModel info;
    readFields(info, tags, fields());
    return info;
}

QList<ZTDeviceLineModel> ZTDeviceInformationModel::lineList() const
{
    QList<ZTDeviceLineModel> lines;
    // Only a null LINE_STAT gives no lines; any other text, even an empty one, yields at least one
    // token and so one line.
    if (m_LINE_STAT.isNull())
        return lines;
    const QStringList tokens = m_LINE_STAT.split(QLatin1Char(' '));
    for (QString token : tokens) {
        // Example: "LINE1:IDLE" loses its first "LINE", becomes "1:IDLE" and splits into "1" and
        // "IDLE"; a token without ':' passes the same piece as both name and state word.
        const qsizetype word = token.indexOf(kLineWord);
        if (word >= 0)
            token.remove(word, kLineWord.size());
        const QStringList pieces = token.split(QLatin1Char(':'));
        lines.append(ZTDeviceLineModel(pieces.first(), ZTDeviceLineModel::stateFromWord(pieces.last())));
    }
    return lines;
}

QString ZTDeviceInformationModel::lineStateString() const
{
    QString text;
    for (const ZTDeviceLineModel &line : lineList())
        text += line.lineStateString() + QStringLiteral("   ");
    return text;
}

QString ZTDeviceInformationModel::storageSpaceString() const
{
    // No figures make no sentence ("Total: , available:"); one missing
    // figure is said to be missing.
    if (m_SPACE_ALL.isEmpty() && m_SPACE_FREE.isEmpty())
        return {};
    const QString missing = ZTLocalizedString(QStringLiteral("text_not_reported"));
    // The sentence's number places take the server's texts as they stand
    // ("7.2GB"); those texts are never read as a format themselves.
    const QString format = ZTLocalizedString(QStringLiteral("text_total_available_storage"))
                               .replace(QLatin1String("%d"), QLatin1String("%@"));
    // SPACE_ALL fills the first place of the sentence and SPACE_FREE the second.
    return ZTFormatLocalizedText(format, {m_SPACE_ALL.isEmpty() ? missing : m_SPACE_ALL,
                                          m_SPACE_FREE.isEmpty() ? missing : m_SPACE_FREE});
}

QString ZTDeviceInformationModel::callerIDTypeString() const
{
    QString text = m_CID_TYPE;
    // Every "LINE" is replaced, so "LINE1" becomes the localised word, a space and "1"; the member
    // stays unchanged because text is a copy.
    return text.replace(kLineWord, ZTLocalizedString(QStringLiteral("text_line")) + QLatin1Char(' '));
}
