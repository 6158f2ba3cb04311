/*
 * Builds the device-picker sheet around a picker controller and routes the controller's close and
 * resize requests back to the sheet. beginSheetModalForWindow stores the caller's handler on the
 * controller and sends the sheet's own yes/no answer to the controller's OK or Cancel path, so
 * every ending passes through the controller's finish.
 */
#include "Device/MVDevicePickerPanel.h"

#include "Expand/Language/ZTLocalizedString.h"

#include <QPointer>

MVDevicePickerPanel::MVDevicePickerPanel(QWidget *window)
    : MVSheetPanel(window)
{
    m_controller = KKMake<MVDevicePickerViewController>();
    setContentPage(m_controller);
    setContentSize(MVDevicePickerViewController::contentSizeForCount(m_controller->devices().size()));
    // The callbacks hold a guarded pointer, so a request that arrives after the panel is destroyed
    // does nothing.
    QPointer<MVDevicePickerPanel> self(this);
    m_controller->closeSheet = [self] {
        if (self)
            self->endSheet();
    };
    m_controller->contentSizeChanged = [self](QSize size) {
        if (self)
            self->setContentSize(size);
    };
}

MVDevicePickerPanel *MVDevicePickerPanel::beginSheetModalForWindow(QWidget *window,
                                                                   MVDevicePickerViewController::CompletionHandler handler)
{
    auto *panel = new MVDevicePickerPanel(window);
    MVDevicePickerViewController *controller = panel->m_controller;
    controller->completionHandler = std::move(handler);
    QPointer<MVDevicePickerViewController> guard(controller);
    panel->beginSheet(ZTLocalizedString(QStringLiteral("tips_please_choose_device_to_send_fax")), [guard](bool yes) {
        if (!guard)
            return;
        if (yes)
            guard->confirmButtonClick();
        else
            guard->cancelButtonClick();
    });
    return panel;
}
