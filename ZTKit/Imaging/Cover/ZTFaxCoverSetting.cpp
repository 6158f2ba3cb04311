/*
 * Saves and restores the sender and logo values of a fax cover in a JSON file in the current
 * user's folder. Only the units named by settingTags are written or restored. load fills only
 * units already in the map, and save writes them in tag order.
 */
#include "Imaging/Cover/ZTFaxCoverSetting.h"

#include "Database/ZTDAO.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Imaging/Cover/ZTFaxCoverTag.h"

#include <QJsonDocument>
#include <QJsonObject>

const QStringList &ZTFaxCoverSetting::settingTags()
{
    static const QStringList tags = {ZTFaxCoverTag::Sender,      ZTFaxCoverTag::SenderCompany,
                                     ZTFaxCoverTag::SenderPhone, ZTFaxCoverTag::SenderFax,
                                     ZTFaxCoverTag::SenderAddress, ZTFaxCoverTag::SenderEmail,
                                     ZTFaxCoverTag::Logo};
    return tags;
}

QString ZTFaxCoverSetting::fileName()
{
    return QStringLiteral("FaxCoverSetting.json");
}

QString ZTFaxCoverSetting::currentFilePath()
{
    const QString folder = ZTFileHelper::userDirectoryPathWithID(ZTDAO::DAO().userID());
    // A user folder that cannot be found gives a null path, which load ignores and save refuses.
    return folder.isNull() ? QString() : folder + QLatin1Char('/') + fileName();
}

QJsonArray ZTFaxCoverSetting::serializeWithKeys(const ZTFaxCoverUnitMap &map, const QStringList &tags)
{
    QJsonArray list;
    for (const QString &tag : tags) {
        if (const ZTFaxCoverUnitPtr unit = map.value(tag))
            list.append(unit->JSONSerialize());
    }
    return list;
}

void ZTFaxCoverSetting::load(ZTFaxCoverUnitMap &map, const QString &path)
{
    if (path.isEmpty() || !ZTFileExists(path))
        return;
    const ZTFaxCoverUnitMap saved = ZTFaxCoverUnit::unitsWithFilePath(path);
    for (const QString &tag : settingTags()) {
        const ZTFaxCoverUnitPtr unit = map.value(tag);
        if (!unit)
            continue;
        const ZTFaxCoverUnitPtr savedUnit = saved.value(tag);
        // A tag missing from the saved file clears the unit's value rather than keeping the old
        // one.
        unit->setContentValue(savedUnit ? savedUnit->contentValue() : QVariant());
    }
}

bool ZTFaxCoverSetting::save(const ZTFaxCoverUnitMap &map, const QString &path)
{
    if (path.isEmpty())
        return false;
    const QJsonArray list = serializeWithKeys(map, settingTags());
    // With nothing to save, the old file is removed, and having no file at all counts as success.
    if (list.isEmpty())
        return !ZTFileExists(path) || ZTRemoveFile(path);
    QJsonObject object;
    object.insert(QStringLiteral("FaxCover"), list);
    // Stored as one object whose "FaxCover" key holds the units, in compact JSON.
    return ZTWriteToFile(QJsonDocument(object).toJson(QJsonDocument::Compact), path);
}
