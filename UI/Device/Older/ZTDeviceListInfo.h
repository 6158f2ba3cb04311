#pragma once

#include <QString>

// One row of the older device management menu: its title and detail, the
// icon, whether it leads somewhere (a chevron; it can become the highlighted
// row), what it stands for (the tag) and whether it can be chosen.
struct ZTDeviceListInfo
{
    QString title;
    QString subText;
    QString imageName;
    bool hasNextStep = false;
    unsigned tag = 0;
    bool enabled = true;
    bool isSelected = false;
};
