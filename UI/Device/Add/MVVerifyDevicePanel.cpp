/*
 * Hosts the account prompt in a sheet on a window. The constructor sets the view controller as the
 * content page and lets it resize the sheet. The static opener sets the title and handler, then
 * maps the sheet's yes/no answer to OK or Cancel. Cancel tells the handler response 0 before
 * ending the sheet.
 */
#include "Device/Add/MVVerifyDevicePanel.h"

#include "Base/Button/MVCancelButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

MVVerifyDevicePanel::MVVerifyDevicePanel(QWidget *window)
    : MVSheetPanel(window)
{
    m_viewController = KKMake<MVVerifyDeviceViewController>();
    setContentPage(m_viewController);
    setFixedSize(m_viewController->contentSize());
    // The size callback reaches the panel through a weak pointer, so a call that comes after the
    // panel is gone does nothing.
    QPointer<MVVerifyDevicePanel> self(this);
    m_viewController->contentSizeChanged = [self](QSize size) {
        if (self)
            self->setContentSize(size);
    };
    connect(m_viewController->cancelButton(), &QAbstractButton::clicked, this, [this] { cancelButtonClick(); });
}

MVVerifyDevicePanel *MVVerifyDevicePanel::beginSheetModalForWindow(
    QWidget *window, const QString &titleKey, MVVerifyDeviceViewController::CompletionHandler handler)
{
    auto *panel = new MVVerifyDevicePanel(window);
    panel->m_viewController->setTitleKey(titleKey, std::move(handler));
    QPointer<MVVerifyDevicePanel> self(panel);
    // A yes goes through confirmButtonClick, so it meets the same enabled and loading checks as a
    // click on OK.
    panel->beginSheet(panel->m_viewController->titleLabel()->text(), [self](bool yes) {
        if (!self)
            return;
        if (yes)
            self->m_viewController->confirmButtonClick();
        else
            self->cancelButtonClick();
    });
    return panel;
}

void MVVerifyDevicePanel::cancelButtonClick()
{
    // The controller clicks Cancel after a successful check, so this guard keeps a second click
    // from calling the handler again once the sheet has ended.
    if (isEnded())
        return;
    if (const auto &handler = m_viewController->completionHandler())
        handler(0, QString(), QString(), {});
    endSheet();
}

void MVVerifyDevicePanel::mousePressEvent(QMouseEvent *event)
{
    // Focus is cleared after the base handling, so a click on bare panel area ends editing.
    MVSheetPanel::mousePressEvent(event);
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
}
