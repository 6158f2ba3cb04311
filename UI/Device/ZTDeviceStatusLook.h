#pragma once

#include "Model/Device/ZTDeviceModel.h"

#include <QList>
#include <QString>

// How a server selector shows the state of one server or of all of them: a
// status picture (none while connecting) and whether a spinner turns. The
// older selector and the newer list toggle show the same states.
struct ZTDeviceStatusLook
{
    QString imageName; // empty: no picture
    bool spinning = false;

    // The picture of a server's status: none while idle or connecting (0, 1),
    // the local or remote login (2, 3), else a failure.
    static QString imageNameForStatus(quint64 status);
    // One server: its picture, or a spinner while it has none.
    static ZTDeviceStatusLook ofDevice(quint64 status);
    // All servers together: a spinner while one connects, a failure when
    // none is connected or connecting, else nothing.
    static ZTDeviceStatusLook ofAll(const QList<ZTDeviceModelPtr> &devices);

    bool operator==(const ZTDeviceStatusLook &) const = default;
};
