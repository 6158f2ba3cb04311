/*
 * Converts the send options to and from a JSON object and reads or writes the user's default file.
 * defaultOption starts from the struct's own values, and applyJson overwrites only keys that hold
 * a usable value, so a partial or hand-edited file still gives a full set. Because the file's
 * presence marks a user default, saveOption either writes the JSON or removes the file.
 */
#include "Model/Fax/ZTFaxSendOptions.h"

#include "Expand/File/ZTFileFunctions.h"

#include <QFile>
#include <QJsonDocument>

#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// Files larger than this are not an option set.
constexpr qint64 kMaxOptionFileSize = 64 * 1024;

// Keys that are missing, or hold strings, null or objects, leave the value as it is. For example,
// 1e20 or NaN is ignored for a qint32, 2 becomes true for a bool, and JSON true becomes 1 for a
// number. The bound on max is exclusive because double(max) of qint64 rounds up to 2^63.
template<typename T>
void readNumber(const QJsonObject &object, const char *key, T &value)
{
    const QJsonValue json = object.value(QLatin1String(key));
    if (json.isDouble()) {
        // A number the setting cannot hold (an edited file, say) leaves the default.
        const double number = json.toDouble();
        if constexpr (std::is_same_v<T, bool>)
            value = number != 0;
        else if (std::isfinite(number) && number >= double(std::numeric_limits<T>::lowest())
                 && number < double(std::numeric_limits<T>::max()))
            value = T(number);
    } else if (json.isBool())
        value = T(json.toBool());
}

} // namespace

QJsonObject ZTFaxSendOptions::toJson() const
{
    return QJsonObject{
        {QStringLiteral("priority"), priority},
        {QStringLiteral("quality"), qint64(quality)},
        {QStringLiteral("dateTimePlan"), dateTimePlan},
        {QStringLiteral("dateTimeStop"), dateTimeStop},
        {QStringLiteral("timeLimitStart"), timeLimitStart},
        {QStringLiteral("timeLimitEnd"), timeLimitEnd},
        {QStringLiteral("dialRetryTime"), dialRetryTime},
        {QStringLiteral("totalDial"), totalDial},
        {QStringLiteral("disableServerHeader"), disableServerHeader ? 1 : 0},
        {QStringLiteral("disableDialPrefix"), disableDialPrefix ? 1 : 0},
    };
}

void ZTFaxSendOptions::applyJson(const QJsonObject &object)
{
    readNumber(object, "priority", priority);
    readNumber(object, "quality", quality);
    readNumber(object, "dateTimePlan", dateTimePlan);
    readNumber(object, "dateTimeStop", dateTimeStop);
    readNumber(object, "timeLimitStart", timeLimitStart);
    readNumber(object, "timeLimitEnd", timeLimitEnd);
    readNumber(object, "dialRetryTime", dialRetryTime);
    readNumber(object, "totalDial", totalDial);
    readNumber(object, "disableServerHeader", disableServerHeader);
    readNumber(object, "disableDialPrefix", disableDialPrefix);
}

ZTFaxSendOptions ZTFaxSendOptions::defaultOption(const QString &filePath)
{
    ZTFaxSendOptions options;
    // Oversized, missing or non-regular files are not read, so they give the built-in values.
    if (filePath.isEmpty() || !ZTIsFile(filePath) || ZTFileSize(filePath) > kMaxOptionFileSize)
        return options;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return options;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject() || document.object().isEmpty())
        return options;
    options.applyJson(document.object());
    options.setAsDefaultOption = true;
    return options;
}

bool ZTFaxSendOptions::saveOption(const QString &filePath) const
{
    if (filePath.isEmpty())
        return false;
    if (setAsDefaultOption)
        return ZTWriteToFile(QJsonDocument(toJson()).toJson(QJsonDocument::Compact), filePath);
    return !ZTFileExists(filePath) || ZTRemoveFile(filePath);
}
