#include "FaxList/MVFaxListBaseTableViewCell.h"

#include "Convenience/KKLabel.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "FaxList/MVFaxListNotifications.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>

MVFaxListBaseTableViewCell::MVFaxListBaseTableViewCell(QWidget *parent) : MVTableViewCell(parent) {}

void MVFaxListBaseTableViewCell::setFax(const ZTFaxModelPtr &fax)
{
    m_fax = fax;
    ++m_binding;
}

void MVFaxListBaseTableViewCell::setDelegate(QObject *context, MVFaxListBaseTableViewCellDelegate *delegate)
{
    m_delegateContext = context;
    m_delegateGuarded = context != nullptr;
    m_delegate = delegate;
}

MVFaxListBaseTableViewCellDelegate *MVFaxListBaseTableViewCell::delegate() const
{
    if (m_delegateGuarded && !m_delegateContext)
        return nullptr;
    return m_delegate;
}

void MVFaxListBaseTableViewCell::initCallbacks()
{
    MVTableViewCell::initCallbacks();
    // Observed with the row as the QObject: the centre forgets a destroyed row.
    const auto contactsChanged = [this](const ZTNotification &) { updateContactsLabel(); };
    ZTObject::observeNotification(this, kZTUpdatedContactsNotification, contactsChanged);
    ZTObject::observeNotification(this, kZTRemovedContactsNotification, contactsChanged);
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion,
                                  [this](const ZTNotification &n) { faxStatusChanged(n.object); });
}

void MVFaxListBaseTableViewCell::updateLocalizableStrings()
{
    MVTableViewCell::updateLocalizableStrings();
    updateDateTimeLabel();
}

void MVFaxListBaseTableViewCell::faxStatusChanged(const QVariant &object)
{
    // Another object with equal values is another fax's row.
    if (m_fax && object.value<ZTFaxModelPtr>() == m_fax)
        updateFaxStatusViews();
}

bool MVFaxListBaseTableViewCell::isMultipleSelecting() const
{
    MVFaxListBaseTableViewCellDelegate *owner = delegate();
    return owner && owner->isMultipleSelectingFaxCell(const_cast<MVFaxListBaseTableViewCell *>(this));
}

void MVFaxListBaseTableViewCell::enterMultipleSelection()
{
    if (MVFaxListBaseTableViewCellDelegate *owner = delegate())
        owner->faxCellShouldMultipleSelection(this, m_fax);
}

QAction *MVFaxListBaseTableViewCell::addItemToMenu(QMenu *menu, const QString &titleKey,
                                                   void (MVFaxListBaseTableViewCell::*action)())
{
    // QAction reads '&' as a mnemonic; a translated title shows it as written.
    QString title = ZTLocalizedString(titleKey);
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction *item = menu->addAction(title);
    item->setObjectName(titleKey);
    QPointer<MVFaxListBaseTableViewCell> cell(this);
    // A reload may give the row another fax while its menu is open: the item
    // acts on the fax the menu was built for, never on the one shown now.
    connect(item, &QAction::triggered, this, [cell, action, offered = m_fax] {
        if (!cell)
            return;
        const ZTFaxModelPtr shown = cell->m_fax;
        const quint64 binding = cell->m_binding;
        cell->m_fax = offered;
        (cell.data()->*action)();
        if (cell && cell->m_binding == binding)
            cell->m_fax = shown;
    });
    return item;
}

void MVFaxListBaseTableViewCell::postFaxNotification(const QString &name) const
{
    if (m_fax)
        ZTObject::postNotificationName(name, QVariant::fromValue(m_fax));
}

bool MVFaxListBaseTableViewCell::popUpMenu(const QPoint &globalPosition)
{
    QMenu *built = menu();
    if (!built)
        return false;
    if (!built->parent())
        built->setParent(this, built->windowFlags()); // goes with the row at the latest
    connect(built, &QMenu::aboutToHide, this, [this, built] {
        // Qt hides the menu before it runs the chosen item: report the close,
        // and let the menu go, after the item ran.
        QPointer<QMenu> guard(built);
        QMetaObject::invokeMethod(
            this,
            [this, guard] {
                menuDidClose(guard.data());
                if (guard)
                    guard->deleteLater();
            },
            Qt::QueuedConnection);
    });
    menuWillOpen(built);
    built->popup(globalPosition);
    return true;
}

void MVFaxListBaseTableViewCell::contextMenuEvent(QContextMenuEvent *event)
{
    if (popUpMenu(event->globalPos()))
        event->accept();
    else
        event->ignore();
}

void MVFaxListBaseTableViewCell::menuWillOpen(QMenu *menu)
{
    m_openedMenu = menu;
    if (MVFaxListBaseTableViewCellDelegate *owner = delegate())
        owner->faxCellMenuWillOpen(this, menu, m_fax);
}

void MVFaxListBaseTableViewCell::menuDidClose(QMenu *menu)
{
    m_openedMenu = nullptr;
    if (MVFaxListBaseTableViewCellDelegate *owner = delegate())
        owner->faxCellMenuDidClose(this, menu, m_fax);
}

QLabel *MVFaxListBaseTableViewCell::makeLabel(int pixelSize)
{
    // Names and numbers from servers may be longer than their room: they end
    // in an ellipsis, never cut through a letter.
    auto *label = new KKLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setForegroundRole(QPalette::WindowText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

void MVFaxListBaseTableViewCell::setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void MVFaxListBaseTableViewCell::layoutRemarkLabel(QLabel *label, int left, int width, int bandHeight)
{
    const int lineHeight = label->fontMetrics().height();
    label->setText(label->fontMetrics().elidedText(m_fax ? m_fax->remarks() : QString(), Qt::ElideRight, width));
    label->setGeometry(left, height() - 8 - lineHeight, width, lineHeight);
    label->setVisible(height() > bandHeight && !label->text().isEmpty());
}
