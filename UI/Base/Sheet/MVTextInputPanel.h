/*
 * Declares the text-input sheet, which keeps its page controller and offers one static call that
 * builds, opens and focuses the sheet and returns it.
 */
#pragma once

#include "Base/Sheet/MVSheetPanel.h"
#include "Base/Sheet/MVTextInputViewController.h"

// The text-input sheet over a window (300 x 190, growing by an error line).
class MVTextInputPanel : public MVSheetPanel
{
    Q_OBJECT
public:
    explicit MVTextInputPanel(QWidget *window);

    static MVTextInputPanel *beginSheetModalForWindow(QWidget *window, const QString &titleKey,
                                                      const QString &placeholderKey, const QString &text,
                                                      bool isSecureTextEntry,
                                                      MVTextInputViewController::CompletionHandler handler);

    MVTextInputViewController *textInputViewController() const { return m_controller; }

private:
    // Parented to the panel by setContentPage.
    MVTextInputViewController *m_controller = nullptr;
};
