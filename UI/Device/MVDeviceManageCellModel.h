#pragma once

#include <QString>

// One row of a server's management menu: what it opens or does (its tag)
// and how it looks.
struct MVDeviceManageCellModel
{
    enum Tag : unsigned {
        DeviceID = 0,
        Rename = 1,
        Information = 2,
        ChangeAccount = 3,
        Users = 4,
        FaxSettings = 5,
        Email = 6,
        Network = 7,
        DateTime = 8,
        SendQueue = 9,
        FaxHistory = 10,
        VoiceMonitor = 11,
        Log = 12,
        AdvancedParameters = 13,
        Firmware = 14,
        Delete = 15,
    };

    unsigned tag = 0;
    QString icon;          // image name; empty: the title starts at the margin
    QString titleKey;
    QString centerTextKey; // a centred red action text
    QString detail;        // shown as it stands
    bool hasGoForward = true;
    QString accessoryIcon;
    bool enabled = true;
};
