#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The ten send options of a fax and the user's default set, kept in
// "FaxOption.json" (compact JSON, numbers, the two flags as 0 or 1). The
// file's presence means the user chose its options as the default; only the
// ten keys are read from it.
struct ZTFaxSendOptions
{
    qint32 priority = 2;        // 0..4
    quint32 quality = 1;        // 1 normal, 2 fine
    qint64 dateTimePlan = 0;    // seconds since 1970; 0 at once
    qint64 dateTimeStop = 0;    // seconds since 1970; 0 none
    qint64 timeLimitStart = 0;  // daily sending window; both 0 none
    qint64 timeLimitEnd = 0;
    qint64 dialRetryTime = 1;
    qint64 totalDial = 3;
    bool disableServerHeader = false;
    bool disableDialPrefix = false;
    // Not stored in the file: whether these options become the default.
    bool setAsDefaultOption = false;

    bool operator==(const ZTFaxSendOptions &) const = default;

    QJsonObject toJson() const;
    // Applies the ten keys the object holds (numbers or booleans); others are ignored.
    void applyJson(const QJsonObject &object);

    // The defaults, overridden by the file when it holds a non-empty object
    // (setAsDefaultOption is then set). A missing or unreadable file gives the defaults.
    static ZTFaxSendOptions defaultOption(const QString &filePath);
    // With setAsDefaultOption the file is written (atomically); without, a
    // file there is removed so the defaults apply again. False when that failed.
    bool saveOption(const QString &filePath) const;
};
