/*
 * Puts the cover-page form into a sheet panel and opens it on a window. The constructor creates
 * the controller, makes it the panel's content and wires its closeSheet hook to endSheet.
 * beginSheetModalForWindow gives the controller its handler and page, then turns the sheet's
 * yes/no result into ok or cancel.
 */
#include "Compose/Cover/ZTFaxCoverPanel.h"

#include "Expand/Language/ZTLocalizedString.h"

#include <QLineEdit>
#include <QPointer>

ZTFaxCoverPanel::ZTFaxCoverPanel(QWidget *window) : MVSheetPanel(window)
{
    setObjectName(QStringLiteral("ZTFaxCoverPanel"));
    m_controller = KKMake<ZTFaxCoverVC>();
    setContentPage(m_controller);
    setContentSize(QSize(kWidth, kHeight));
    // A QPointer, so a closeSheet call that comes after the panel is destroyed does nothing.
    QPointer<ZTFaxCoverPanel> self(this);
    m_controller->closeSheet = [self] {
        if (self)
            self->endSheet();
    };
}

ZTFaxCoverPanel *ZTFaxCoverPanel::beginSheetModalForWindow(QWidget *window, const ZTFaxPagePtr &page,
                                                           ZTFaxCoverVC::Handler handler)
{
    auto *panel = new ZTFaxCoverPanel(window);
    ZTFaxCoverVC *controller = panel->m_controller;
    // The handler is set before the page; setFaxPage fills every control and resets the finished
    // flag.
    controller->setHandler(std::move(handler));
    controller->setFaxPage(page);
    // The sheet's result may arrive after the controller is gone; the guard turns that case into a
    // no-op.
    QPointer<ZTFaxCoverVC> guard(controller);
    panel->beginSheet(ZTLocalizedString(QStringLiteral("text_cover_page")), [guard](bool yes) {
        if (!guard)
            return;
        if (yes)
            guard->ok();
        else
            guard->cancel();
    });
    // The first field is Date, the first text tag; with no fields, nothing takes focus.
    if (!controller->textFields().isEmpty())
        controller->textFields().first()->setFocus();
    return panel;
}
