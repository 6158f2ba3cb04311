#pragma once

#include "Imaging/Cover/ZTFaxCoverUnit.h"

#include <QJsonArray>
#include <QStringList>

// The sender fields and logo a user keeps from one cover page to the next,
// stored as "FaxCoverSetting.json" in the user's folder.
class ZTFaxCoverSetting
{
public:
    // Sender, company, telephone, fax, address, e-mail and logo, in that order.
    static const QStringList &settingTags();

    // "FaxCoverSetting.json", in the account's folder.
    static QString fileName();
    // The logged-in account's settings file; null when nobody is logged in.
    static QString currentFilePath();

    // The serialised units of the tags, in the given order; tags without a
    // unit are skipped.
    static QJsonArray serializeWithKeys(const ZTFaxCoverUnitMap &map, const QStringList &tags);

    // Gives the settings units of the map the values saved in the file (nil
    // for a tag the file lacks). Nothing when the file does not exist.
    static void load(ZTFaxCoverUnitMap &map, const QString &path);
    // Writes the map's settings units to the file ({"FaxCover": [...]},
    // compact UTF-8 JSON, replaced atomically); removes the file when the map
    // has none. False when the file could not be written.
    static bool save(const ZTFaxCoverUnitMap &map, const QString &path);
};
