#pragma once

class ZTDeviceBaseViewController;

// The setting pages of a server's management menu, by menu tag (the tags of
// MVDeviceManageCellModel): both device screens open the same pages.
class ZTDeviceSettingPages
{
public:
    // The class name of the page a tag opens; null for the action rows.
    static const char *className(unsigned tag);
    // The page of a tag, made anew; null for the action rows.
    static ZTDeviceBaseViewController *make(unsigned tag);
};
