#pragma once

#include "Model/Device/ZTDeviceModel.h"

#include <QList>

class QLabel;
class QVariant;

// What the find pages of both add-device windows take from LAN discovery
// alike: the servers found so far (the device manager's list, read on every
// use), whether discovery reports that nothing answered (then the help panel
// takes the list's place), which add request may open the account prompt,
// and the help panel's texts.
class ZTFoundDevices
{
public:
    // The status of discovery that means "nothing answered".
    static constexpr quint64 kNothingFound = 1;

    // The labels of the searching strip and of the help panel.
    struct HelpLabels
    {
        QLabel *searching;
        QLabel *noDeviceFound;
        QLabel *powerOnTheDevice;
        QLabel *connectToNetwork;
        QLabel *power;
        QLabel *lan;
        QLabel *line;
        QLabel *notInTheSameLAN;
    };

    static QList<ZTDeviceModelPtr> list();
    static bool nothingFound();
    // The found server an add request names, when it is not added yet; else null.
    static ZTDeviceModelPtr deviceToAdd(const QVariant &object);
    static void setHelpTexts(const HelpLabels &labels);
    // The help's way to the page that adds a server by its ID or address.
    static QString useAssignText();
};
