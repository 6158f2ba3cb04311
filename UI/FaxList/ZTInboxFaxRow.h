#pragma once

#include "Model/Fax/ZTFaxModel.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QObject;
class ZTProfilePicBtn;

// What a row of both inbox lists shows and offers for a received fax: the
// sender's picture and names, the file's download state, the page
// thumbnails and the row's menu. The rows keep their own views and layout.
class ZTInboxFaxRow
{
public:
    // The matching contact's own picture, else the fax's initials on its colour.
    static void showSenderPicture(ZTProfilePicBtn *button, const ZTFaxModel &fax);
    // The contacts' names, with a plain tip for when the label cuts them.
    static void showContactsNames(QLabel *label, const ZTFaxModel &fax);

    // The two status marks (image names): favourite or unread first, then
    // the handled state; none, one or two.
    static QStringList statusMarkNames(const ZTFaxModel &fax);

    // In this order: a row may keep one handler per state in an array.
    enum class Download { Waiting, Downloading, Downloaded, Failed };
    // The file's state; a state the rows do not know counts as failed.
    static Download downloadOf(const ZTFaxModel *fax);
    // "n%" while the size is known, else empty.
    static QString progressText(const ZTFaxModel &fax);
    // Loads the fax's page thumbnails in the background. `delivered` runs on
    // the main thread while `receiver` lives and `shows(faxID)` says the row
    // still shows that fax.
    static void loadThumbnails(const ZTFaxModelPtr &fax, QObject *receiver, std::function<bool(qint64 faxID)> shows,
                               std::function<void(const QList<QImage> &images)> delivered);

    // In this order: a row may keep one handler per action in an array.
    enum class Action { Reply, Forward, ToggleRead, AllRead, ToggleFavourite, Distribute, Remarks, MultipleSelection,
                        Delete };
    struct MenuItem
    {
        QString titleKey;
        Action action;
        bool operator==(const MenuItem &) const = default;
    };
    // The menu's items for the fax, in order.
    static QList<MenuItem> menuItems(const ZTFaxModel &fax);
    // Runs an item on the fax. Multiple selection is the list's own.
    static void perform(Action action, const ZTFaxModelPtr &fax);
};
