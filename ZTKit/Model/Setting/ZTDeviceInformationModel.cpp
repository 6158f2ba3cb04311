#include "Model/Setting/ZTDeviceInformationModel.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Setting/ZTSettingReply.h"

namespace {

const QString kLineWord = QStringLiteral("LINE");

} // namespace

ZTDeviceInformationModel ZTDeviceInformationModel::infoWithString(const QString &reply)
{
    const ZTSettingReply tags(reply);
    ZTDeviceInformationModel info;
    info.m_SVRID = tags.text("SVRID");
    info.m_HWVER = tags.text("HWVER");
    info.m_BIOSVER = tags.text("BIOSVER");
    info.m_OSVER = tags.text("OSVER");
    info.m_SWVER = tags.text("SWVER");
    info.m_BUILD_TIME = tags.text("BUILD_TIME");
    info.m_SPACE_ALL = tags.text("SPACE_ALL");
    info.m_SPACE_FREE = tags.text("SPACE_FREE");
    info.m_MDM_VER = tags.text("MDM_VER");
    info.m_CID_TYPE = tags.text("CID_TYPE");
    info.m_LINE_STAT = tags.text("LINE_STAT");
    return info;
}

QList<ZTDeviceLineModel> ZTDeviceInformationModel::lineList() const
{
    QList<ZTDeviceLineModel> lines;
    if (m_LINE_STAT.isNull())
        return lines;
    const QStringList tokens = m_LINE_STAT.split(QLatin1Char(' '));
    for (QString token : tokens) {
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
    // The sentence's number places take the server's texts as they stand
    // ("7.2GB"); those texts are never read as a format themselves.
    const QString format = ZTLocalizedString(QStringLiteral("text_total_available_storage"))
                               .replace(QLatin1String("%d"), QLatin1String("%@"));
    return ZTFormatLocalizedText(format, {m_SPACE_ALL, m_SPACE_FREE});
}

QString ZTDeviceInformationModel::callerIDTypeString() const
{
    QString text = m_CID_TYPE;
    return text.replace(kLineWord, ZTLocalizedString(QStringLiteral("text_line")) + QLatin1Char(' '));
}
