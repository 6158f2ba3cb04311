/*
 * Builds the picker page into a sheet panel and links them both ways: the page's closeSheet ends
 * the sheet and heightChanged resizes it at width 300, while the sheet's yes or no outcome is
 * routed to the page's confirm or cancel.
 */
#include "Base/Sheet/MVPickerPanel.h"

#include "Expand/Language/ZTLocalizedString.h"

#include <QPointer>

MVPickerPanel::MVPickerPanel(QWidget *window)
    : MVSheetPanel(window)
{
    m_controller = KKMake<MVPickerViewController>();
    setContentPage(m_controller);
    setContentSize(QSize(300, 400));
    // Guarded pointers make callbacks that fire after the panel is gone do nothing.
    QPointer<MVPickerPanel> self(this);
    m_controller->closeSheet = [self] {
        if (self)
            self->endSheet();
    };
    m_controller->heightChanged = [self](int height) {
        if (self)
            self->setContentSize(QSize(300, height));
    };
}

MVPickerPanel *MVPickerPanel::beginSheetModalForWindow(QWidget *window, bool allowsMultipleSelection,
                                                       const QString &titleKey, const QStringList &items,
                                                       const QList<int> &selectedIndexes,
                                                       MVPickerViewController::CompletionHandler handler)
{
    // Configured before beginSheet so the list is already filled when the sheet opens.
    auto *panel = new MVPickerPanel(window);
    MVPickerViewController *controller = panel->m_controller;
    controller->setAllowsMultipleSelection(allowsMultipleSelection, titleKey, items, selectedIndexes,
                                           std::move(handler));
    QPointer<MVPickerViewController> guard(controller);
    // An empty title key gives an empty title instead of a lookup.
    panel->beginSheet(titleKey.isEmpty() ? QString() : ZTLocalizedString(titleKey), [guard](bool yes) {
        if (!guard)
            return;
        if (yes)
            guard->confirmButtonClick();
        else
            guard->cancelButtonClick();
    });
    return panel;
}
