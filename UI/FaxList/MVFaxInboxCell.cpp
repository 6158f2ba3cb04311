/*
 * Shows one inbox fax in a table row: the sender's picture with up to two status marks to its
 * left, and a text column of contacts, caller ID, sender and receiver, server, remark and date. To
 * the right it shows either the page thumbnails or a box with the download's state. setFax() fills
 * every view from the fax model, while the single-field updates also run alone when a notification
 * reports a change; each ends in layoutViews(), which places everything from the row's width. The
 * download box follows ZTInboxFaxRow's state, and once complete, thumbnails load asynchronously
 * and are checked against the fax shown when they arrive. The context menu is built from
 * ZTInboxFaxRow's item list, each item mapped to a member here.
 */
#include "FaxList/MVFaxInboxCell.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/MVImageView.h"
#include "Base/MVProgressIndicator.h"
#include "Base/Thumbnails/ZTThumbnailsView.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTPlainToolTip.h"
#include "Convenience/KKLabel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/MVFaxListText.h"
#include "FaxList/ZTInboxFaxRow.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <algorithm>
#include <QMenu>
#include <QPainter>
#include <QPointer>

namespace {

// The download box over the strip's first place.
class DownloadBox : public QWidget
{
public:
    using QWidget::QWidget;
    void setBorderColor(const QColor &color)
    {
        m_border = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128, 51));
        painter.setPen(QPen(m_border, 1));
        // A translucent grey fill and a 1-pixel border inset by half a pixel, so the border stays
        // inside the box.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor m_border;
};

QPixmap iconNamed(const QString &name)
{
    // An empty name gives a null pixmap without a lookup.
    return name.isEmpty() ? QPixmap() : MVImageView::imageNamed(name);
}

void setAlpha(QWidget *view, double alpha)
{
    // Alpha 1 or more adds no effect; the view draws as it is.
    if (alpha >= 1)
        return;
    auto *effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(alpha);
    view->setGraphicsEffect(effect);
}

} // namespace

MVFaxInboxCell::MVFaxInboxCell(QWidget *parent) : MVFaxListBaseTableViewCell(parent) {}

QLabel *MVFaxInboxCell::makeTextLabel(int pixelSize)
{
    // Cut with "…" where the row is narrower than the text (beside the viewer, say).
    auto *label = new KKLabel(this);
    label->setTextFormat(Qt::PlainText); // server and machine texts are never markup
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // The row view picks a foreground role for its cells; these labels draw
    // in the colours this row gives them.
    label->setForegroundRole(QPalette::WindowText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

MVImageView *MVFaxInboxCell::makeIconView(const QString &imageName, double alpha)
{
    auto *view = new MVImageView(iconNamed(imageName), this);
    setAlpha(view, alpha);
    return view;
}

void MVFaxInboxCell::setIcon(MVImageView *view, const QString &imageName)
{
    view->setImage(iconNamed(imageName));
    // An empty name hides the view rather than showing an empty image.
    view->setVisible(!imageName.isEmpty());
}

void MVFaxInboxCell::initSubviews()
{
    MVFaxListBaseTableViewCell::initSubviews();
    m_profilePhotoButton = new ZTProfilePicBtn(this);
    // Both status marks start empty; updateFaxStatusViews() fills them for each fax.
    m_statusIconView1 = makeIconView(QString(), 1);
    m_statusIconView2 = makeIconView(QString(), 1);
    m_contactsLabel = makeTextLabel(14);
    QFont bold = m_contactsLabel->font();
    bold.setBold(true);
    m_contactsLabel->setFont(bold);
    // The field icons draw at half opacity; the send-to arrow at full.
    m_calleridIconView = makeIconView(QStringLiteral("fax_icon_fax"), 0.5);
    m_calleridLabel = makeTextLabel();
    m_senderIconView = makeIconView(QStringLiteral("fax_icon_flag"), 0.5);
    m_senderLabel = makeTextLabel();
    m_sendToIconView = makeIconView(QStringLiteral("fax_send_to"), 1);
    m_receiverLabel = makeTextLabel();
    m_deviceIconView = makeIconView(QStringLiteral("fax_icon_address"), 0.5);
    m_deviceLabel = makeTextLabel();
    m_remarkIconView = makeIconView(QStringLiteral("fax_icon_remark"), 0.5);
    m_remarkLabel = makeTextLabel();
    // The remark wraps and keeps its own colour, which updateAppearance() sets again.
    m_remarkLabel->setWordWrap(true);
    QPalette remark = m_remarkLabel->palette();
    remark.setColor(QPalette::WindowText, ZTColor::remarkColor());
    m_remarkLabel->setPalette(remark);
    m_dateTimeLabel = makeTextLabel();
    setAlpha(m_dateTimeLabel, 0.7);

    m_thumbnailsView = new ZTThumbnailsView(this);
    m_thumbnailsView->setItemSize(QSizeF(kThumbnailSize));
    m_thumbnailsView->setItemSpacing(kThumbnailSpacing);
    m_thumbnailsView->setImageBGColor(ZTColorWithHex(0xECEDF0));
    m_downloadContainerView = new DownloadBox(this);
    // Spinner, progress text and error icon live in the download box and start hidden; each
    // download method shows what its state needs.
    m_progressIndicator = new MVProgressIndicator(MVProgressIndicator::Regular, m_downloadContainerView);
    m_progressIndicator->hide();
    m_progressLabel = new QLabel(m_downloadContainerView);
    m_progressLabel->setTextFormat(Qt::PlainText);
    m_progressLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont small = m_progressLabel->font();
    small.setPixelSize(12);
    m_progressLabel->setFont(small);
    m_progressLabel->setForegroundRole(QPalette::WindowText);
    m_progressLabel->hide();
    m_errorIconView = new MVImageView(m_downloadContainerView);
    m_errorIconView->hide();
}

void MVFaxInboxCell::initCallbacks()
{
    MVFaxListBaseTableViewCell::initCallbacks();
    ZTObject::observeNotification(this, kZTFaxDownloadFileNotification, [this](const ZTNotification &n) {
        // Download notifications for other faxes are ignored; the row refreshes only for the fax
        // it shows.
        if (fax() && n.object.value<ZTFaxModelPtr>() == fax())
            updateDowloadFileStatus();
    });
}

void MVFaxInboxCell::updateAppearance()
{
    MVFaxListBaseTableViewCell::updateAppearance();
    static_cast<DownloadBox *>(m_downloadContainerView)
        ->setBorderColor(ZTColorWithHex(KKIsLightAppearance() ? 0xE0E0E0 : 0x1D1D1D));
    // The texts follow the appearance; the remark keeps its own colour.
    const QColor text = KKIsLightAppearance() ? QColor(0, 0, 0, 220) : QColor(255, 255, 255, 220);
    // Every text label, the download progress included, gets the same colour at alpha 220 of 255.
    for (QLabel *label : {m_contactsLabel, m_calleridLabel, m_senderLabel, m_receiverLabel, m_deviceLabel,
                          m_dateTimeLabel, m_progressLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
    QPalette remark = m_remarkLabel->palette();
    remark.setColor(QPalette::WindowText, ZTColor::remarkColor());
    m_remarkLabel->setPalette(remark);
}

void MVFaxInboxCell::setFax(const ZTFaxModelPtr &fax)
{
    MVFaxListBaseTableViewCell::setFax(fax);
    // Old thumbnails are cleared first, so the previous fax's pages do not stay on screen while
    // the new ones load.
    setThumbnails({});
    m_calleridLabel->setText(fax ? fax->callerID() : QString());
    m_senderLabel->setText(fax ? fax->sender() : QString());
    m_receiverLabel->setText(fax ? fax->receiver() : QString());
    const ZTDeviceModelPtr device = fax ? fax->device() : nullptr;
    // "name(ID)", put together here: a server's name is never a format.
    m_deviceLabel->setText(device ? device->name() + QLatin1Char('(') + device->productID() + QLatin1Char(')')
                                  : QString());
    // Each field's tooltip carries its full text, since the labels cut long texts with an
    // ellipsis.
    for (QLabel *label : {m_calleridLabel, m_senderLabel, m_receiverLabel, m_deviceLabel})
        ZTPlainToolTip::set(label, label->text());
    updateFaxStatusViews();
    updateContactsLabel();
    updateDateTimeLabel();
    updateDowloadFileStatus();
    layoutViews();
}

QStringList MVFaxInboxCell::statusMarkNames(const ZTFaxModel &fax)
{
    return ZTInboxFaxRow::statusMarkNames(fax);
}

void MVFaxInboxCell::updateFaxStatusViews()
{
    const ZTFaxModelPtr current = fax();
    // No remark hides both the remark and its icon; the layout still keeps their line.
    const QString remark = current ? current->remarks() : QString();
    m_remarkLabel->setText(remark);
    ZTPlainToolTip::set(m_remarkLabel, remark);
    m_remarkLabel->setVisible(!remark.isEmpty());
    m_remarkIconView->setVisible(!remark.isEmpty());
    // At most two marks show: QStringList::value gives an empty name past the list's end, which
    // hides that view.
    m_statusIconNames = current ? statusMarkNames(*current) : QStringList();
    setIcon(m_statusIconView1, m_statusIconNames.value(0));
    setIcon(m_statusIconView2, m_statusIconNames.value(1));
    layoutViews();
}

void MVFaxInboxCell::updateContactsLabel()
{
    const ZTFaxModelPtr current = fax();
    if (!current) {
        // With no fax the name is cleared and the picture button gets an empty title and an
        // invalid colour.
        m_contactsLabel->clear();
        m_profilePhotoButton->setTitle(QString(), QColor());
        return;
    }
    ZTInboxFaxRow::showContactsNames(m_contactsLabel, *current);
    ZTInboxFaxRow::showSenderPicture(m_profilePhotoButton, *current);
    layoutViews();
}

void MVFaxInboxCell::updateDateTimeLabel()
{
    if (!m_dateTimeLabel)
        return; // a language change before the views stand
    const ZTFaxModelPtr current = fax();
    m_dateTimeLabel->setText(current ? current->getDateTimeString() : QString());
    layoutViews();
}

// --- download box ------------------------------------------------------------------

void MVFaxInboxCell::updateDowloadFileStatus()
{
    // The box for each state, in the order of ZTInboxFaxRow::Download.
    static constexpr void (MVFaxInboxCell::*show[])() = {&MVFaxInboxCell::waitingForDownload,
                                                         &MVFaxInboxCell::downloading,
                                                         &MVFaxInboxCell::downloadCompletd,
                                                         &MVFaxInboxCell::downloadFailed};
    (this->*show[int(ZTInboxFaxRow::downloadOf(fax().get()))])();
}

void MVFaxInboxCell::showBox(bool spinner, bool error)
{
    // The box is raised over the hidden thumbnail strip; spinner and error icon follow the
    // arguments, and each caller handles the progress text.
    m_downloadContainerView->show();
    m_downloadContainerView->raise();
    m_thumbnailsView->hide();
    m_progressIndicator->setVisible(spinner);
    m_errorIconView->setVisible(error);
}

void MVFaxInboxCell::waitingForDownload()
{
    m_downloadState = DownloadState::Waiting;
    showBox(true, false);
    m_progressLabel->hide();
}

void MVFaxInboxCell::downloading()
{
    m_downloadState = DownloadState::Downloading;
    showBox(true, false);
    const ZTFaxModelPtr current = fax();
    // No fax or an empty progress text hides the label.
    const QString progress = current ? ZTInboxFaxRow::progressText(*current) : QString();
    m_progressLabel->setText(progress);
    m_progressLabel->setVisible(!progress.isEmpty());
    layoutViews();
}

void MVFaxInboxCell::downloadFailed()
{
    m_downloadState = DownloadState::Failed;
    showBox(false, true);
    m_progressLabel->hide();
    // The name is kept in m_errorIconName as well as drawn.
    m_errorIconName = QStringLiteral("base_icon_error_regular");
    m_errorIconView->setImage(iconNamed(m_errorIconName));
    layoutViews();
}

void MVFaxInboxCell::pictureError()
{
    m_downloadState = DownloadState::PictureError;
    showBox(false, true);
    m_progressLabel->hide();
    m_errorIconName = QStringLiteral("base_icon_picture_error");
    m_errorIconView->setImage(iconNamed(m_errorIconName));
    layoutViews();
}

void MVFaxInboxCell::downloadCompletd()
{
    const ZTFaxModelPtr current = fax();
    if (!current)
        return;
    // The box and spinner stay up while the thumbnails are fetched.
    m_downloadState = DownloadState::Loading;
    m_downloadContainerView->show();
    m_downloadContainerView->raise();
    m_progressIndicator->show();
    ZTInboxFaxRow::loadThumbnails(
        current, this, [](qint64) { return true; },
        [this, faxID = current->DBID()](const QList<QImage> &images) { thumbnailsDelivered(faxID, images); });
}

void MVFaxInboxCell::thumbnailsDelivered(qint64 faxID, const QList<QImage> &images)
{
    // The row may show another fax by now: its pages are not that fax's.
    const ZTFaxModelPtr current = fax();
    if (!current || current->DBID() != faxID)
        return;
    m_downloadState = DownloadState::Thumbnails;
    m_downloadContainerView->hide();
    m_progressIndicator->hide();
    setThumbnails(images);
    m_thumbnailsView->show();
    // An empty delivery counts as a picture error: the box comes back over the strip with the
    // error icon.
    if (images.isEmpty())
        pictureError();
}

void MVFaxInboxCell::setThumbnails(const QList<QImage> &images)
{
    // m_thumbnails keeps the images the strip shows.
    m_thumbnails = images;
    m_thumbnailsView->setImages(images);
}

// --- menu -------------------------------------------------------------------------

QMenu *MVFaxInboxCell::menu()
{
    const ZTFaxModelPtr current = fax();
    if (!current || isMultipleSelecting())
        return nullptr;
    auto *menu = new QMenu(this);
    menu->setTitle(QString());
    // The row's member for each action, in the order of ZTInboxFaxRow::Action.
    static constexpr void (MVFaxInboxCell::*actions[])() = {
        &MVFaxInboxCell::reply,   &MVFaxInboxCell::forwarding, &MVFaxInboxCell::modifyReadStatus,
        &MVFaxInboxCell::markAllAsRead, &MVFaxInboxCell::favorite, &MVFaxInboxCell::distribute,
        &MVFaxInboxCell::remarks, &MVFaxInboxCell::enterMultipleSelection, &MVFaxInboxCell::askDelete};
    for (const ZTInboxFaxRow::MenuItem &item : ZTInboxFaxRow::menuItems(*current)) {
        // Delete gets a separator above it.
        if (item.action == ZTInboxFaxRow::Action::Delete)
            menu->addSeparator();
        // item.action indexes the member table, so the table's order must match
        // ZTInboxFaxRow::Action.
        addItemToMenu(menu, item.titleKey, actions[int(item.action)]);
    }
    return menu;
}

void MVFaxInboxCell::reply()
{
    postFaxNotification(kZTReplyFaxNotification);
}

void MVFaxInboxCell::forwarding()
{
    postFaxNotification(kZTForwardFaxNotification);
}

void MVFaxInboxCell::modifyReadStatus()
{
    if (const ZTFaxModelPtr current = fax())
        ZTFaxStateChanges::modifyReadStatus(current, !current->isRead(), {});
}

void MVFaxInboxCell::markAllAsRead()
{
    ZTFaxStateChanges::markAllAsRead();
}

void MVFaxInboxCell::favorite()
{
    if (const ZTFaxModelPtr current = fax())
        ZTFaxStateChanges::modifyFavoriteStatus(current, !current->isFavorite());
}

void MVFaxInboxCell::distribute()
{
    postFaxNotification(kZTFaxDistributeNotification);
}

void MVFaxInboxCell::remarks()
{
    postFaxNotification(kZTFaxEditRemarksNotification);
}

void MVFaxInboxCell::askDelete()
{
    postFaxNotification(kZTAskDeleteFaxNotification);
}

// --- layout -------------------------------------------------------------------------

void MVFaxInboxCell::resizeEvent(QResizeEvent *event)
{
    MVFaxListBaseTableViewCell::resizeEvent(event);
    layoutViews();
}

void MVFaxInboxCell::layoutViews()
{
    // m_dateTimeLabel is null until initSubviews() has run; a resize before then lays out nothing.
    if (!m_dateTimeLabel)
        return;
    const QRect avatar(30, 20, 37, 37);
    m_profilePhotoButton->setGeometry(avatar);
    const QSize mark(16, 16);
    // Worked numbers: the avatar spans x 30–66 and y 20–56, so its centre y is 38 and the first
    // mark sits at (9, 31), 5 left of the avatar; the second is 26 lower at (9, 57).
    const QRect mark1(avatar.left() - 5 - mark.width(), avatar.center().y() - mark.height() / 2 + 1, mark.width(),
                      mark.height());
    m_statusIconView1->setGeometry(mark1);
    m_statusIconView2->setGeometry(mark1.translated(0, mark.height() + 10));

    // Text starts 14 right of the avatar, at x 81.
    const int left = avatar.right() + 1 + 14;
    // The text column is 190 wide in a narrow row and takes two fifths of a
    // wider one (up to 420), the thumbnails the rest.
    // A row narrower than that (the list beside the viewer) gives the text
    // what there is, and the thumbnails fall outside it.
    const int textWidth =
        std::min(MVFaxInboxCell::textColumnWidth(width() - left - 20), std::max(0, width() - left - 10));
    // E.g. in a 200-wide row the text is capped at 200 - 81 - 10 = 109, and the strip starts at 81
    // + 109 + 10 = 200, at the row's right edge.
    const int thumbnailsLeft = left + textWidth + 10;
    const auto fitWidth = [](QLabel *label, int maxWidth) {
        return std::min(label->sizeHint().width(), maxWidth);
    };
    const int nameHeight = m_contactsLabel->sizeHint().height();
    m_contactsLabel->setGeometry(left, avatar.top(), textWidth, nameHeight);

    const int icon = 18;
    // Each info line is an 18-square icon and, 2 to its right, a label centred on the icon's
    // height and cut to the room given.
    const auto placeLine = [&](MVImageView *iconView, QLabel *label, int top, int maxWidth) {
        iconView->setGeometry(left, top, icon, icon);
        const int h = label->sizeHint().height();
        label->setGeometry(left + icon + 2, top + (icon - h) / 2, fitWidth(label, maxWidth), h);
    };
    // Lines start 2 below the name, each 20 lower than the last.
    int top = avatar.top() + nameHeight + 2;
    placeLine(m_calleridIconView, m_calleridLabel, top, textWidth - icon - 2);
    top += icon + 2;
    // Sender and receiver share the line; the shorter stays whole.
    const QSize arrow(12, 12);
    // The two labels share the text width less the sender icon and its gap, and the 12-wide arrow
    // with 4 on each side: textWidth - 40.
    const auto [senderWidth, receiverWidth] =
        MVFaxListText::sharedWidths(m_senderLabel->sizeHint().width(), m_receiverLabel->sizeHint().width(),
                                    textWidth - icon - 2 - 4 - arrow.width() - 4);
    placeLine(m_senderIconView, m_senderLabel, top, senderWidth);
    // Arrow and receiver follow the sender label's actual right edge, so a short sender pulls them
    // left.
    m_sendToIconView->setGeometry(m_senderLabel->geometry().right() + 1 + 4, top + (icon - arrow.height()) / 2,
                                  arrow.width(), arrow.height());
    const int receiverHeight = m_receiverLabel->sizeHint().height();
    m_receiverLabel->setGeometry(m_sendToIconView->geometry().right() + 1 + 4, top + (icon - receiverHeight) / 2,
                                 fitWidth(m_receiverLabel, receiverWidth), receiverHeight);
    top += icon + 2;
    placeLine(m_deviceIconView, m_deviceLabel, top, textWidth - icon - 2);
    top += icon + 2;
    m_remarkIconView->setGeometry(left, top, icon, icon);
    const int remarkWidth = textWidth - icon - 2;
    const int lineHeight = m_remarkLabel->fontMetrics().lineSpacing();
    // The remark takes the height its wrapped text needs, at most two lines and at least one, so
    // an empty or short remark still keeps a line.
    const int remarkHeight = std::min(m_remarkLabel->heightForWidth(std::max(1, remarkWidth)), 2 * lineHeight);
    m_remarkLabel->setGeometry(left + icon + 2, top + 1, remarkWidth, std::max(remarkHeight, lineHeight));

    const int timeHeight = m_dateTimeLabel->sizeHint().height();
    // The date is pinned 10 above the row's bottom, not placed below the remark.
    m_dateTimeLabel->setGeometry(left, height() - 10 - timeHeight, textWidth, timeHeight);

    // The strip runs from thumbnailsLeft to 20 before the right edge, never below 0 wide, and the
    // download box covers its first thumbnail place.
    const QRect strip(thumbnailsLeft, avatar.top(), std::max(0, width() - 20 - thumbnailsLeft), kThumbnailSize.height());
    m_thumbnailsView->setGeometry(strip);
    const QRect box(strip.topLeft(), kThumbnailSize);
    m_downloadContainerView->setGeometry(box);
    const QSize spinner = m_progressIndicator->sizeHint();
    // Spinner and error icon are centred in the box; the progress text spans the box's width, 5
    // below the spinner.
    const QRect spinnerRect(QPoint((box.width() - spinner.width()) / 2, (box.height() - spinner.height()) / 2), spinner);
    m_progressIndicator->setGeometry(spinnerRect);
    m_progressLabel->setGeometry(0, spinnerRect.bottom() + 1 + 5, box.width(), m_progressLabel->sizeHint().height());
    const QSize error(24, 24);
    m_errorIconView->setGeometry((box.width() - error.width()) / 2, (box.height() - error.height()) / 2, error.width(),
                                 error.height());
}

int MVFaxInboxCell::textColumnWidth(int room)
{
    // The text width for the room left beside the avatar, chosen by MVFaxListText from the narrow
    // and wide column constants.
    return MVFaxListText::textColumnWidth(room, kTextColumnWidth, kWideTextColumnWidth);
}
