/*
 * Fills a row of the outbox list, lays it out and builds its context menu. setFax sets the page
 * count, page icon and priority icon, then calls the three update methods. Each of those re-reads
 * the stored fax, refreshes its views and calls layoutViews, which resizeEvent also runs. They
 * return early until initSubviews has built the labels. layoutViews rewrites the contacts text,
 * cut to the width it gets, so that label's text is final only after a layout. Most menu actions
 * post a request through postFaxNotification; monitor and favorite act directly.
 */
#include "FaxList/MVFaxOutboxCell.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/MVImageView.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTPlainToolTip.h"
#include "FaxList/MVFaxListNotifications.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QLabel>
#include <QMenu>

namespace {
QPixmap faxOutboxCellIconNamed(const QString &name)
{
    return name.isEmpty() ? QPixmap() : MVImageView::imageNamed(name);
}
} // namespace

MVFaxOutboxCell::MVFaxOutboxCell(QWidget *parent) : MVFaxListBaseTableViewCell(parent) {}

void MVFaxOutboxCell::initSubviews()
{
    MVFaxListBaseTableViewCell::initSubviews();
    m_statusIconView = new MVImageView(this);
    m_statusIconView->setScalesToFill(true);
    // The star image is set once here. Later updates only show or hide it.
    m_favoriteIconView = new MVImageView(faxOutboxCellIconNamed(QStringLiteral("fax_status_favorite")), this);
    m_favoriteIconView->hide();
    m_contactsLabel = makeLabel(15);
    m_statusLabel = makeLabel(12);
    m_pageIconView = new MVImageView(this);
    m_pageIconView->setScalesToFill(true);
    m_pageCountLabel = makeLabel(10);
    m_priorityIconView = new MVImageView(this);
    m_priorityIconView->setScalesToFill(true);
    m_dateTimeLabel = makeLabel(12);
    m_remarkLabel = makeLabel(13);
}

void MVFaxOutboxCell::updateAppearance()
{
    MVFaxListBaseTableViewCell::updateAppearance();
    if (!m_contactsLabel)
        return;
    const bool light = KKIsLightAppearance();
    setTextColor(m_contactsLabel, light ? QColor(0, 0, 0, 230) : QColor(255, 255, 255, 230));
    setTextColor(m_statusLabel, light ? QColor(0, 0, 0, 204) : QColor(255, 255, 255, 204));
    setTextColor(m_dateTimeLabel, light ? QColor(0, 0, 0, 204) : QColor(255, 255, 255, 204));
    setTextColor(m_pageCountLabel, light ? QColor(0, 0, 0, 153) : QColor(255, 255, 255, 153));
    setTextColor(m_remarkLabel, ZTColor::remarkColor());
}

QString MVFaxOutboxCell::priorityIconName(qint32 priority)
{
    // Any priority other than low, high or critical gives an empty name, and setFax then hides the
    // priority view.
    switch (priority) {
    case ZTFaxModel::PriorityLow:
        return QStringLiteral("fax_priority_low");
    case ZTFaxModel::PriorityHigh:
        return QStringLiteral("fax_priority_high");
    case ZTFaxModel::PriorityCritical:
        return QStringLiteral("fax_priority_critical");
    default:
        return QString();
    }
}

void MVFaxOutboxCell::setFax(const ZTFaxModelPtr &fax)
{
    MVFaxListBaseTableViewCell::setFax(fax);
    m_pageCountLabel->setText(fax ? QString::number(fax->totalPage()) : QString());
    // Under 10 pages the plain icon is used, from 10 pages the many-pages one. No fax gives an
    // empty name and an empty image.
    m_pageIconName = !fax ? QString() : fax->totalPage() < 10 ? QStringLiteral("fax_multi_page")
                                                               : QStringLiteral("fax_multi_page_many");
    m_pageIconView->setImage(faxOutboxCellIconNamed(m_pageIconName));
    m_priorityIconName = fax ? priorityIconName(fax->priority()) : QString();
    m_priorityIconView->setImage(faxOutboxCellIconNamed(m_priorityIconName));
    // The priority icon's visibility follows its name.
    m_priorityIconView->setVisible(!m_priorityIconName.isEmpty());
    updateFaxStatusViews();
    updateContactsLabel();
    updateDateTimeLabel();
}

void MVFaxOutboxCell::updateFaxStatusViews()
{
    if (!m_statusLabel)
        return;
    const ZTFaxModelPtr current = fax();
    // The status icon and the detail text come from the fax model's own status helpers.
    m_statusIconName = current ? current->getStatusImageName() : QString();
    m_statusIconView->setImage(faxOutboxCellIconNamed(m_statusIconName));
    m_statusLabel->setText(current ? current->getStatusDetailText() : QString());
    // The star shows only for a fax marked as favourite.
    m_favoriteIconView->setVisible(current && current->isFavorite());
    ZTPlainToolTip::set(m_remarkLabel, current ? current->remarks() : QString());
    layoutViews();
}

void MVFaxOutboxCell::updateContactsLabel()
{
    if (!m_contactsLabel)
        return;
    const ZTFaxModelPtr current = fax();
    // layoutViews replaces this full title with an elided copy. The tooltip, set from it here,
    // keeps the whole title.
    m_contactsLabel->setText(current ? current->getTargetContactsTitle() : QString());
    ZTPlainToolTip::set(m_contactsLabel, m_contactsLabel->text());
    layoutViews();
}

void MVFaxOutboxCell::updateDateTimeLabel()
{
    if (!m_dateTimeLabel)
        return;
    const ZTFaxModelPtr current = fax();
    m_dateTimeLabel->setText(current ? current->getDateTimeString() : QString());
    layoutViews();
}

void MVFaxOutboxCell::resizeEvent(QResizeEvent *event)
{
    MVFaxListBaseTableViewCell::resizeEvent(event);
    layoutViews();
}

void MVFaxOutboxCell::layoutViews()
{
    if (!m_contactsLabel)
        return;
    const int w = width();
    // The 27-point status icon is centred in the 60-point band at x 29: (60 − 27) / 2 = 16 from
    // the top.
    const QRect status(29, (kBandHeight - 27) / 2, 27, 27);
    m_statusIconView->setGeometry(status);
    const QSize star = m_favoriteIconView->image().isNull() ? QSize(16, 16)
                                                             : m_favoriteIconView->image().deviceIndependentSize().toSize();
    // The star sits at x 7, left of the status icon and centred on it. Without an image it is
    // taken as 16 by 16.
    m_favoriteIconView->setGeometry(7, status.center().y() - star.height() / 2, star.width(), star.height());
    const QRect page(w - 20 - 16, 10, 16, 16);
    m_pageIconView->setGeometry(page);
    // The count stands before the page icon, so two and three digits stay whole.
    m_pageCountLabel->adjustSize();
    m_pageCountLabel->move(page.left() - 3 - m_pageCountLabel->width(),
                           page.center().y() - m_pageCountLabel->height() / 2);
    // The priority icon goes 8 left of the count, and it is placed even when hidden.
    m_priorityIconView->setGeometry(m_pageCountLabel->x() - 8 - 16, page.top(), 16, 16);
    const int textLeft = status.right() + 1 + 10;
    // The contacts line stops 10 before the priority icon when there is one, else 10 before the
    // count. Example: at width 400 with a 12-wide count, the page icon is at 364, the count at 349
    // and the priority icon at 325, so the text runs from 66 to 315.
    const int rightEdge = (!m_priorityIconName.isEmpty() ? m_priorityIconView->x() : m_pageCountLabel->x()) - 10;
    const int contactHeight = m_contactsLabel->fontMetrics().height();
    // The elided text is built from the model's title, not from the label, so a row that shrinks
    // and grows again gets the whole title back.
    m_contactsLabel->setText(m_contactsLabel->fontMetrics().elidedText(
        fax() ? fax()->getTargetContactsTitle() : QString(), Qt::ElideRight, std::max(0, rightEdge - textLeft)));
    m_contactsLabel->setGeometry(textLeft, status.top() - 5, std::max(0, rightEdge - textLeft), contactHeight);
    m_dateTimeLabel->adjustSize();
    const int timeHeight = m_dateTimeLabel->height();
    const int timeWidth = m_dateTimeLabel->width();
    const int statusHeight = m_statusLabel->fontMetrics().height();
    // The status line's bottom sits 5 below the icon's bottom. Its width leaves room for the time
    // plus a 10-point gap on the right.
    m_statusLabel->setGeometry(textLeft, status.bottom() + 1 + 5 - statusHeight,
                               std::max(0, w - 20 - timeWidth - 10 - textLeft), statusHeight);
    // The time first goes 8 above the row's bottom, which is its place on the remark line of a
    // taller row.
    m_dateTimeLabel->move(w - 20 - timeWidth, height() - 8 - timeHeight);
    // With a remark the time sits on its line at the right, the remark before it.
    layoutRemarkLabel(m_remarkLabel, textLeft, std::max(0, w - 20 - timeWidth - 10 - textLeft), kBandHeight);
    // A row no taller than the band has no remark line, so the time moves up to share the status
    // line's bottom at 48.
    if (height() <= kBandHeight)
        m_dateTimeLabel->move(w - 20 - timeWidth, status.bottom() + 1 + 5 - timeHeight);
}

// --- menu ------------------------------------------------------------------------------

QAction *MVFaxOutboxCell::addItemToMenu(QMenu *menu, const QString &titleKey, void (MVFaxOutboxCell::*action)(),
                                        bool enabled)
{
    // The base adds the item. This overload only applies the enabled flag.
    QAction *item = MVFaxListBaseTableViewCell::addItemToMenu(menu, titleKey, action);
    item->setEnabled(enabled);
    return item;
}

QMenu *MVFaxOutboxCell::menu()
{
    const ZTFaxModelPtr current = fax();
    // Without a fax there is no menu, and the caller gets null.
    if (!current)
        return nullptr;
    // The menu is parented to the cell, so it is deleted with the cell at the latest.
    auto *menu = new QMenu(this);
    // Actions the fax does not allow stay in the menu, disabled, so every fax gets the same items.
    addItemToMenu(menu, QStringLiteral("action_stop_sending"), &MVFaxOutboxCell::pauseSend, current->allowPauseSend());
    addItemToMenu(menu, QStringLiteral("action_forwarding"), &MVFaxOutboxCell::forwarding, true);
    addItemToMenu(menu, QStringLiteral("action_retry"), &MVFaxOutboxCell::retry, current->allowRetrySend());
    addItemToMenu(menu, QStringLiteral("text_listen"), &MVFaxOutboxCell::monitor, true);
    // The title follows the current favourite state, and favorite() flips that same flag.
    addItemToMenu(menu,
                  current->isFavorite() ? QStringLiteral("text_remove_favourites") : QStringLiteral("text_add_favourites"),
                  &MVFaxOutboxCell::favorite, true);
    addItemToMenu(menu, QStringLiteral("action_distribute"), &MVFaxOutboxCell::distribute, current->allowDistribute());
    addItemToMenu(menu, current->remarks().isEmpty() ? QStringLiteral("action_add_remarks") : QStringLiteral("action_edit_remarks"),
                  &MVFaxOutboxCell::remarks, true);
    addItemToMenu(menu, QStringLiteral("action_transmission_report"), &MVFaxOutboxCell::transmissionReport, true);
    // The cast picks the no-argument enterMultipleSelection, the form addItemToMenu takes.
    addItemToMenu(menu, QStringLiteral("action_multiple_selection"),
                  static_cast<void (MVFaxOutboxCell::*)()>(&MVFaxOutboxCell::enterMultipleSelection), true);
    menu->addSeparator();
    // Delete is set apart by a separator. It only posts the ask-delete request and does not delete
    // anything here.
    addItemToMenu(menu, QStringLiteral("action_delete"), &MVFaxOutboxCell::askDelete, current->allowDelete());
    return menu;
}

void MVFaxOutboxCell::pauseSend()
{
    postFaxNotification(kZTPauseSendFaxNotification);
}

void MVFaxOutboxCell::forwarding()
{
    postFaxNotification(kZTForwardFaxNotification);
}

void MVFaxOutboxCell::retry()
{
    postFaxNotification(kZTRetryFaxNotification);
}

void MVFaxOutboxCell::monitor()
{
    // The monitor request carries the fax's device as its object, not the fax.
    const ZTFaxModelPtr current = fax();
    if (current)
        ZTObject::postNotificationName(kZTMonitorDeviceNotification,
                                                                      QVariant::fromValue(current->device()));
}

void MVFaxOutboxCell::favorite()
{
    // Sets the opposite of the current favourite state through ZTFaxStateChanges, without posting
    // a request.
    if (const ZTFaxModelPtr current = fax())
        ZTFaxStateChanges::modifyFavoriteStatus(current, !current->isFavorite());
}

void MVFaxOutboxCell::distribute()
{
    postFaxNotification(kZTFaxDistributeNotification);
}

void MVFaxOutboxCell::remarks()
{
    postFaxNotification(kZTFaxEditRemarksNotification);
}

void MVFaxOutboxCell::transmissionReport()
{
    postFaxNotification(kZTFaxTransmissionReportNotification);
}

void MVFaxOutboxCell::askDelete()
{
    postFaxNotification(kZTAskDeleteFaxNotification);
}
