/*
 * Stateless helpers that turn a ZTFaxModel into what an inbox row shows: the contact's photo or
 * title, the contact names, the status mark names, the download state and the percent text.
 * loadThumbnails fetches page thumbnails asynchronously. A QPointer on the receiver and the
 * caller's predicate drop results that arrive too late. menuItems lists the row's menu in a fixed
 * order. perform makes read and favourite changes itself through ZTFaxStateChanges and turns the
 * other actions into notifications carrying the fax.
 */
#include "FaxList/ZTInboxFaxRow.h"

#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/ZTPlainToolTip.h"
#include "FaxList/MVFaxListNotifications.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QLabel>
#include <QMap>
#include <QPointer>
#include <algorithm>

void ZTInboxFaxRow::showSenderPicture(ZTProfilePicBtn *button, const ZTFaxModel &fax)
{
    const QList<std::shared_ptr<ZTContactsModel>> contacts = fax.getContacts();
    // Only the first matching contact is used.
    const std::shared_ptr<ZTContactsModel> contact = contacts.isEmpty() ? nullptr : contacts.first();
    if (contact && contact->hasCustomProfilePhoto()) {
        // A contact with its own photo shows that photo with an empty title.
        button->setTitle(QString(), QColor());
        button->setImage(QPixmap::fromImage(contact->profilePhoto().image()));
        return;
    }
    button->setImage(QPixmap());
    // Otherwise the image is cleared and the fax's title is shown. When the fax has no color, an
    // invalid QColor is used.
    button->setTitle(fax.getProfilePictureTitle(), fax.getProfilePictureColor().value_or(QColor()));
}

void ZTInboxFaxRow::showContactsNames(QLabel *label, const ZTFaxModel &fax)
{
    label->setText(fax.getContactsNames());
    // The tool tip carries the whole names when the label cuts them.
    ZTPlainToolTip::set(label, label->text());
}

QStringList ZTInboxFaxRow::statusMarkNames(const ZTFaxModel &fax)
{
    QStringList names;
    // Favourite outranks unread, so a favourite unread fax shows only the favourite mark. At most
    // one handled mark follows, so the list has zero to two names.
    if (fax.isFavorite())
        names << QStringLiteral("fax_status_favorite");
    else if (!fax.isRead())
        names << QStringLiteral("fax_status_unread");
    switch (fax.status()) {
    case ZTFaxModel::StatusReplied:
        names << QStringLiteral("fax_status_replied");
        break;
    case ZTFaxModel::StatusForwarded:
        names << QStringLiteral("fax_status_forwarded");
        break;
    case ZTFaxModel::StatusPrinted:
        names << QStringLiteral("fax_status_printed");
        break;
    default:
        break;
    }
    return names;
}

ZTInboxFaxRow::Download ZTInboxFaxRow::downloadOf(const ZTFaxModel *fax)
{
    // A null fax counts as FileStatusNone. Every status other than the three listed becomes
    // Failed.
    switch (fax ? fax->fileStatus() : ZTFaxModel::FileStatusNone) {
    case ZTFaxModel::FileStatusNone:
        return Download::Waiting;
    case ZTFaxModel::FileStatusDownloading:
        return Download::Downloading;
    case ZTFaxModel::FileStatusDownloaded:
        return Download::Downloaded;
    default:
        return Download::Failed;
    }
}

QString ZTInboxFaxRow::progressText(const ZTFaxModel &fax)
{
    // Empty when either length is unknown or zero. The clamp keeps the percent between 0 and 100,
    // so 104 shows as "100%".
    if (fax.receivedFileLength() <= 0 || fax.totalFileLength() <= 0)
        return QString();
    return QString::number(std::clamp(fax.getProgressPercent(), 0, 100)) + QLatin1Char('%');
}

void ZTInboxFaxRow::loadThumbnails(const ZTFaxModelPtr &fax, QObject *receiver, std::function<bool(qint64)> shows,
                                   std::function<void(const QList<QImage> &)> delivered)
{
    // The guard turns null if the receiver is destroyed before the thumbnails arrive.
    const QPointer<QObject> guard(receiver);
    fax->useThumbnailsWithFaxID(fax->DBID(), [guard, shows = std::move(shows), delivered = std::move(delivered)](
                                                 qint64 faxID, const QList<ZTImage> &thumbnails) {
        // The row may show another fax by now: its pages are not that fax's.
        if (!guard || !shows(faxID))
            return;
        QList<QImage> images;
        for (const ZTImage &thumbnail : thumbnails)
            images << thumbnail.image();
        // Called with the images in the order they were delivered, possibly none.
        delivered(images);
    });
}

QList<ZTInboxFaxRow::MenuItem> ZTInboxFaxRow::menuItems(const ZTFaxModel &fax)
{
    // The read and favourite titles name the opposite of the fax's current state.
    QList<MenuItem> items{
        {QStringLiteral("action_reply"), Action::Reply},
        {QStringLiteral("action_forwarding"), Action::Forward},
        {fax.isRead() ? QStringLiteral("action_mark_as_unread") : QStringLiteral("action_mark_as_read"),
         Action::ToggleRead},
        {QStringLiteral("text_all_read"), Action::AllRead},
        {fax.isFavorite() ? QStringLiteral("text_remove_favourites") : QStringLiteral("text_add_favourites"),
         Action::ToggleFavourite},
    };
    // Distribute appears only when the fax allows it.
    if (fax.allowDistribute())
        items.append({QStringLiteral("action_distribute"), Action::Distribute});
    items.append({fax.remarks().isEmpty() ? QStringLiteral("action_add_remarks") : QStringLiteral("action_edit_remarks"),
                  Action::Remarks});
    items.append({QStringLiteral("action_multiple_selection"), Action::MultipleSelection});
    items.append({QStringLiteral("action_delete"), Action::Delete});
    return items;
}

void ZTInboxFaxRow::perform(Action action, const ZTFaxModelPtr &fax)
{
    if (!fax)
        return;
    switch (action) {
    case Action::ToggleRead:
        ZTFaxStateChanges::modifyReadStatus(fax, !fax->isRead(), {});
        return;
    case Action::AllRead:
        ZTFaxStateChanges::markAllAsRead();
        return;
    case Action::ToggleFavourite:
        ZTFaxStateChanges::modifyFavoriteStatus(fax, !fax->isFavorite());
        return;
    // Nothing happens here: ZTInboxCell::menu handles this action itself.
    case Action::MultipleSelection:
        return;
    default:
        break;
    }
    // The rest are requests with the fax, answered by the fax pages.
    const QMap<Action, QString> requests{{Action::Reply, kZTReplyFaxNotification},
                                         {Action::Forward, kZTForwardFaxNotification},
                                         {Action::Distribute, kZTFaxDistributeNotification},
                                         {Action::Remarks, kZTFaxEditRemarksNotification},
                                         {Action::Delete, kZTAskDeleteFaxNotification}};
    // The remaining actions become a notification named in the map, with the fax wrapped in a
    // QVariant as its object.
    ZTObject::postNotificationName(requests.value(action), QVariant::fromValue(fax));
}
