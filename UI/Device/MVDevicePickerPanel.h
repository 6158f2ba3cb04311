#pragma once

#include "Base/Sheet/MVSheetPanel.h"
#include "Device/MVDevicePickerViewController.h"

// The sheet in which the composition screen lets the user choose the
// servers that send a fax. The handler hears exactly once: (1, servers) on
// OK, (0, none) on Cancel.
class MVDevicePickerPanel : public MVSheetPanel
{
    Q_OBJECT
public:
    explicit MVDevicePickerPanel(QWidget *window);

    static MVDevicePickerPanel *beginSheetModalForWindow(QWidget *window,
                                                         MVDevicePickerViewController::CompletionHandler handler);

    MVDevicePickerViewController *pickerViewController() const { return m_controller; }

private:
    MVDevicePickerViewController *m_controller = nullptr;
};
