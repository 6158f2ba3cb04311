/*
 * Shows the help page in a popup above an anchor widget and closes any previous one first. The
 * page comes from the shell's makeHelpPage factory; when that gives none, nothing is shown or
 * closed.
 */
#include "Account/ZTLoginHelpPopover.h"

#include "Account/MVAccountShell.h"
#include "Base/KKPage.h"
#include "Expand/Language/ZTHelper.h"

#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

QWidget *ZTLoginHelpPopover::popUp(QWidget *page, QWidget *anchor, bool alignRight, QWidget *previous)
{
    const auto &makeHelp = MVAccountShell::shared().makeHelpPage;
    KKPage *help = makeHelp ? makeHelp() : nullptr;
    if (!help)
        return nullptr;
    if (previous)
        previous->close();
    auto *popover = new QWidget(page, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("helpPopover"));
    auto *layout = new QVBoxLayout(popover);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(help);
    // The popover's height depends on the interface language.
    const QSize size(320, ZTHelper::helper().alikeLanguage() == 2 ? 360 : 250);
    popover->resize(size);
    // With right alignment the popover's right edge lines up with the anchor's. It opens 4 pixels
    // above the anchor and is then clamped into the screen's available area, so a top of -30
    // becomes the area's top.
    const int left = alignRight ? anchor->width() - size.width() : 0;
    QPoint origin = anchor->mapToGlobal(QPoint(left, -size.height() - 4));
    if (const QScreen *screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        origin.setX(qBound(area.left(), origin.x(), qMax(area.left(), area.right() - size.width())));
        origin.setY(qBound(area.top(), origin.y(), qMax(area.top(), area.bottom() - size.height())));
    }
    popover->move(origin);
    popover->show();
    return popover;
}
