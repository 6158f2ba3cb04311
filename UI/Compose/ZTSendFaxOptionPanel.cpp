/*
 * Puts a ZTSendFaxOptionViewController into a sheet on a window and joins its two ways of ending.
 * One is the controller's own OK and Cancel buttons. The other is the sheet's yes/no answer, which
 * is sent to those same two buttons. Both end in the controller's completion, which passes the
 * result to the caller's handler at most once and then ends the sheet.
 */
#include "Compose/ZTSendFaxOptionPanel.h"

#include "Compose/ZTSendFaxOptionViewController.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QPointer>

ZTSendFaxOptionPanel::ZTSendFaxOptionPanel(QWidget *window) : MVSheetPanel(window)
{
    setObjectName(QStringLiteral("ZTSendFaxOptionPanel"));
    m_controller = KKMake<ZTSendFaxOptionViewController>();
    setContentPage(m_controller);
    setContentSize(QSize(ZTSendFaxOptionViewController::kWidth, ZTSendFaxOptionViewController::kHeight));
}

ZTSendFaxOptionPanel *ZTSendFaxOptionPanel::beginSheetModalForWindow(QWidget *window, const ZTFaxModelPtr &faxOption,
                                                                     std::function<void(bool ok)> completionHandler)
{
    auto *panel = new ZTSendFaxOptionPanel(window);
    panel->m_completionHandler = std::move(completionHandler);
    // The guarded pointer makes the completion do nothing if the panel has already been destroyed.
    QPointer<ZTSendFaxOptionPanel> self(panel);
    panel->m_controller->setCompletion([self](bool ok) {
        if (!self)
            return;
        if (self->m_completionHandler)
            std::exchange(self->m_completionHandler, {})(ok);
        self->endSheet();
    });
    panel->m_controller->setOption(faxOption);
    QPointer<ZTSendFaxOptionViewController> guard(panel->m_controller);
    // A yes takes the OK path, which writes and saves the record, and a no takes Cancel; both come
    // back through the completion set above.
    panel->beginSheet(ZTLocalizedString(QStringLiteral("text_fax_options")), [guard](bool yes) {
        if (!guard)
            return;
        if (yes)
            guard->okButtonClick();
        else
            guard->cancelButtonClick();
    });
    return panel;
}
