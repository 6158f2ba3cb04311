/*
 * Builds a text-input sheet around a fresh MVTextInputViewController page and wires the page's
 * close and height callbacks back to the panel. beginSheetModalForWindow creates the panel,
 * configures the page and opens the sheet with the localized title as alert text. It then focuses
 * the field. The alert centre's yes or no answer is forwarded to the page's confirm or cancel
 * path.
 */
#include "Base/Sheet/MVTextInputPanel.h"

#include "Base/TextField/MVPasswordTextField.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QLineEdit>
#include <QPointer>

MVTextInputPanel::MVTextInputPanel(QWidget *window)
    : MVSheetPanel(window)
{
    m_controller = KKMake<MVTextInputViewController>();
    setContentPage(m_controller);
    setContentSize(QSize(300, 190));
    // Both callbacks hold QPointers, so a call that arrives after the panel is destroyed does
    // nothing.
    QPointer<MVTextInputPanel> self(this);
    m_controller->closeSheet = [self] {
        if (self)
            self->endSheet();
    };
    m_controller->heightChanged = [self](int height) {
        if (self)
            self->setContentSize(QSize(300, height));
    };
}

MVTextInputPanel *MVTextInputPanel::beginSheetModalForWindow(QWidget *window, const QString &titleKey,
                                                             const QString &placeholderKey, const QString &text,
                                                             bool isSecureTextEntry,
                                                             MVTextInputViewController::CompletionHandler handler)
{
    auto *panel = new MVTextInputPanel(window);
    MVTextInputViewController *controller = panel->m_controller;
    controller->setTitleKey(titleKey, placeholderKey, text, isSecureTextEntry, std::move(handler));
    QPointer<MVTextInputViewController> guard(controller);
    // The guard drops answers that arrive once the page is gone.
    panel->beginSheet(titleKey.isEmpty() ? QString() : ZTLocalizedString(titleKey), [guard](bool yes) {
        if (!guard)
            return;
        if (yes)
            guard->confirmButtonClick();
        else
            guard->cancelButtonClick();
    });
    controller->textField()->textField()->setFocus(Qt::OtherFocusReason);
    return panel;
}
