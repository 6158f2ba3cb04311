/*
 * Declares a sheet panel whose content page is a picker view controller made in its constructor;
 * beginSheetModalForWindow creates, configures and opens one in a single call and returns it.
 */
#pragma once

#include "Base/Sheet/MVPickerViewController.h"
#include "Base/Sheet/MVSheetPanel.h"

// The picker sheet over a window (300 x 400, growing by an error line).
class MVPickerPanel : public MVSheetPanel
{
    Q_OBJECT
public:
    explicit MVPickerPanel(QWidget *window);

    static MVPickerPanel *beginSheetModalForWindow(QWidget *window, bool allowsMultipleSelection,
                                                   const QString &titleKey, const QStringList &items,
                                                   const QList<int> &selectedIndexes,
                                                   MVPickerViewController::CompletionHandler handler);

    MVPickerViewController *pickerViewController() const { return m_controller; }

private:
    // Set once, in the constructor.
    MVPickerViewController *m_controller = nullptr;
};
