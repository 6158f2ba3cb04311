#pragma once

class ZTDeviceManagerViewController;

// What the older device management menu tells the device page: the tag of a
// chosen row, and the back button. Both answers are optional.
class ZTDeviceManagerVCDelegate
{
public:
    virtual ~ZTDeviceManagerVCDelegate() = default;
    virtual void deviceManagerViewControllerSelectedCell(ZTDeviceManagerViewController *, unsigned) {}
    virtual void closeDeviceManagerViewController(ZTDeviceManagerViewController *) {}
};
