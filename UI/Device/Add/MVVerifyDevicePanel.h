#pragma once

#include "Base/Sheet/MVSheetPanel.h"
#include "Device/Add/MVVerifyDeviceViewController.h"

// The device account panel: a borderless sheet on a window asking for a
// server account and password (see MVVerifyDeviceViewController). A new
// panel is made for every use; it deletes itself when it ends.
class MVVerifyDevicePanel : public MVSheetPanel
{
    Q_OBJECT
public:
    explicit MVVerifyDevicePanel(QWidget *window);

    static MVVerifyDevicePanel *beginSheetModalForWindow(QWidget *window, const QString &titleKey,
                                                         MVVerifyDeviceViewController::CompletionHandler handler);

    MVVerifyDeviceViewController *verifyDeviceViewController() const { return m_viewController; }
    // Cancel's path: the handler hears response 0, the sheet ends.
    void cancelButtonClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    MVVerifyDeviceViewController *m_viewController = nullptr;
};
