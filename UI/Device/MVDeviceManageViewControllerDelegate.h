#pragma once

class MVDeviceManageViewController;

// What the management menu tells its window.
class MVDeviceManageViewControllerDelegate
{
public:
    virtual ~MVDeviceManageViewControllerDelegate() = default;
    virtual void deviceManageViewControllerDidSelectTag(MVDeviceManageViewController *menu, unsigned tag) = 0;
    // The back button: the menu is about to leave the stack.
    virtual void deviceManageViewControllerWillClose(MVDeviceManageViewController *menu) = 0;
};
