/*
 * Builds and drives the older inbox row for one received fax. initSubviews creates every child
 * once, and setFax copies the fax's fields into them, drops old thumbnails and runs the download
 * state. Notifications for download progress, fax status and contact edits refresh only the parts
 * they touch, and the fax notifications only for this cell's own fax. setupDowloadFileStatus maps
 * the file status to one state method. That method shows either the grey download box (spinner,
 * error picture, percent) or the thumbnail strip, once thumbnails arrive asynchronously. The
 * appearance hooks set m_dark, which later calls to setupSender read.
 */
#include "FaxList/ZTInboxCell.h"

#include "Base/ZTPlainToolTip.h"
#include "FaxList/MVFaxListText.h"

#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Cell/ZTTVContentView.h"
#include "Base/MVProgressIndicator.h"
#include "Base/Thumbnails/ZTThumbnailsView.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Base/ZTView.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/ZTFaxCellSupport.h"
#include "FaxList/ZTFaxDirectionView.h"
#include "FaxList/ZTFaxRedownload.h"
#include "FaxList/ZTInboxFaxRow.h"
#include "FaxList/ZTOlderFaxNotifications.h"
#include "FaxList/ZTViewFaxModel.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

using namespace ZTFaxCellSupport;

namespace {
// Left edge of the text column, and also the separator's inset.
constexpr int kTextLeft = 80;
// Narrowest text column, and the widest the time label may grow.
constexpr int kInboxCellTextWidth = 210;
constexpr int kLineHeight = 18;
constexpr int kInboxCellIconSide = 14;
// Top of both the thumbnail strip and the download box, which share one place.
constexpr int kThumbnailsTop = 30;
} // namespace

ZTInboxCell::ZTInboxCell(QWidget *parent) : ZTTableViewCell(parent) {}

void ZTInboxCell::initSubviews()
{
    ZTTableViewCell::initSubviews();
    removeDefaultSubviews();
    setIsAutoAppearanceMode(true);
    setSeparatorStyle(2);
    setSeparatorLineInterval(kTextLeft);
    QWidget *content = contentView();

    m_profilePicBtn = new ZTProfilePicBtn(content);
    // The picture lets presses through, so mousePressEvent sees every click on the row.
    m_profilePicBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_statusViewTop = makeImageView(content);
    m_statusViewBottom = makeImageView(content);
    m_contactsLabel = makeLabel(content, 14, true);
    m_callerIDIcon = makeImageView(content, QStringLiteral("fax_icon_fax"));
    m_callerIDLabel = makeLabel(content, 12);
    m_senderIcon = makeImageView(content, QStringLiteral("fax_icon_flag"));
    m_senderLabel = new ZTFaxDirectionView(content);
    m_senderLabel->setFontPixelSize(12);
    m_deviceIcon = makeImageView(content, QStringLiteral("fax_icon_address"));
    m_deviceLabel = makeLabel(content, 12);
    m_remarkIcon = makeImageView(content, QStringLiteral("fax_icon_remark"));
    m_remarkLabel = makeLabel(content, 12);
    m_remarkLabel->setTextColor(ZTColor::remarkColor());
    m_timeLabel = makeLabel(content, 12);
    m_timeLabel->setTextColor(QColor(0x99, 0x99, 0x99));

    m_thumbnailsView = new ZTThumbnailsView(content);
    // Clicks on a thumbnail reach the cell, which works out the page from the pointer position.
    m_thumbnailsView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // An 85-wide page plus a 10-point gap gives kThumbnailPitch, 95.
    m_thumbnailsView->setImageBGSize(QSizeF(85, 110));
    m_thumbnailsView->setInterval(10);
    m_thumbnailsView->hide();

    m_downloadView = KKMake<ZTView>(content);
    m_downloadView->setResponseMode(ZTView::ResponsePassOn);
    // The spinner, error picture and percent are children of the download box, so their geometry
    // is relative to it.
    m_loadingView = new MVProgressIndicator(MVProgressIndicator::Small, m_downloadView);
    m_errorView = makeImageView(m_downloadView, QStringLiteral("base_icon_error_regular"));
    m_errorView->hide();
    m_progressLabel = makeLabel(m_downloadView, 11);
    m_progressLabel->setAlignment(Qt::AlignCenter);
    m_progressLabel->hide();
}

void ZTInboxCell::initCallbacks()
{
    ZTTableViewCell::initCallbacks();
    ZTObject::observeNotification(this, kZTFaxDownloadFileNotification, [this](const ZTNotification &n) {
        // Shared pointers are compared, so only the very same model instance refreshes this row.
        if (m_fax && n.object.value<ZTFaxModelPtr>() == m_fax)
            setupDowloadFileStatus();
    });
    for (const QString &name : {kZTUpdatedContactsNotification, kZTRemovedContactsNotification})
        ZTObject::observeNotification(this, name, [this](const ZTNotification &) { setupContactsLabel(); });
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion, [this](const ZTNotification &n) {
        if (m_fax && n.object.value<ZTFaxModelPtr>() == m_fax)
            setupFaxStatus();
    });
}

void ZTInboxCell::setUpLocalizableStrings()
{
    // After a language change only the texts are set again, and there is nothing to set without a
    // fax.
    if (!m_fax)
        return;
    setupContactsLabel();
    setupDateTime();
    setupSender();
}

void ZTInboxCell::applyDownloadViewColors(bool dark)
{
    // m_dark is stored before the guard, so a later setupSender picks the right colors even when
    // the views are not built yet.
    m_dark = dark;
    if (!m_downloadView)
        return;
    m_downloadView->setBackgroundColor(ZTColorWithHex(dark ? 0x646464 : 0xD2D2D2));
    m_progressLabel->setTextColor(dark ? QColor(Qt::white) : QColor(0x55, 0x55, 0x55));
    const QColor text = dark ? QColor(Qt::white) : QColor(0x22, 0x22, 0x22);
    for (ZTLabel *label : {m_contactsLabel, m_callerIDLabel, m_deviceLabel})
        label->setTextColor(text);
    m_timeLabel->setTextColor(dark ? QColor(0x88, 0x88, 0x88) : QColor(0x99, 0x99, 0x99));
    // The line pictures stay readable on the dark rows.
    const QColor ink = dark ? QColor(0xAA, 0xAA, 0xAA) : QColor(0x8A, 0x8A, 0x8E);
    // The line pictures are tinted again from their names each time the mode changes.
    m_callerIDIcon->setImage(image(QStringLiteral("fax_icon_fax"), ink));
    m_senderIcon->setImage(image(QStringLiteral("fax_icon_flag"), ink));
    m_deviceIcon->setImage(image(QStringLiteral("fax_icon_address"), ink));
    m_remarkIcon->setImage(image(QStringLiteral("fax_icon_remark"), ink));
    // The sender line's text and arrow colors depend on m_dark, so it is rebuilt.
    if (m_fax)
        setupSender();
}

void ZTInboxCell::setUpAppearanceLightMode()
{
    ZTTableViewCell::setUpAppearanceLightMode();
    applyDownloadViewColors(false);
    // The remarks color is read again from ZTColor::remarkColor after each switch.
    if (m_remarkLabel)
        m_remarkLabel->setTextColor(ZTColor::remarkColor());
}

void ZTInboxCell::setUpAppearanceDarkMode()
{
    ZTTableViewCell::setUpAppearanceDarkMode();
    applyDownloadViewColors(true);
    if (m_remarkLabel)
        m_remarkLabel->setTextColor(ZTColor::remarkColor());
}

QString ZTInboxCell::nonnullString(const QString &text)
{
    return text.isEmpty() ? ZTLocalizedString(QStringLiteral("text_unknown")) : text;
}

void ZTInboxCell::setFax(const ZTFaxModelPtr &fax)
{
    m_fax = fax;
    // A reused cell must not keep the previous fax's pages. downloadCompletd loads them anew
    // because the list is empty.
    m_thums.clear();
    m_thumbnailsView->setImages({});
    m_callerIDLabel->setText(fax ? fax->callerID() : QString());
    setupSender();
    setupFaxStatus();
    setupContactsLabel();
    setupDateTime();
    // The selected mark follows the fax only in multi-select mode.
    if (isSelecting())
        setSelected(fax && fax->selected());
    const ZTDeviceModelPtr device = fax ? fax->device() : nullptr;
    // "name(ID)" put together here: a server's name is never a format.
    m_deviceLabel->setText(device ? device->getDeviceName() + QLatin1Char('(') + device->productID() + QLatin1Char(')')
                                  : QString());
    // The tool tip carries the whole text when the label cuts it.
    ZTPlainToolTip::set(m_deviceLabel, m_deviceLabel->text());
    setupDowloadFileStatus();
    layoutContentSubViewsFrame();
}

void ZTInboxCell::setupSender()
{
    if (!m_senderLabel)
        return;
    m_senderLabel->setTextColor(m_dark ? QColor(Qt::white) : QColor(Qt::black));
    m_senderLabel->setParts(nonnullString(m_fax ? m_fax->sender() : QString()),
                            image(QStringLiteral("fax_send_to"), m_dark ? QColor(0xBB, 0xBB, 0xBB) : QColor(Qt::gray)),
                            nonnullString(m_fax ? m_fax->receiver() : QString()));
}

void ZTInboxCell::setupContactsLabel()
{
    if (!m_fax)
        return;
    ZTInboxFaxRow::showContactsNames(m_contactsLabel, *m_fax);
    ZTInboxFaxRow::showSenderPicture(m_profilePicBtn, *m_fax);
}

void ZTInboxCell::setupDateTime()
{
    if (!m_fax)
        return;
    m_timeLabel->setText(m_fax->getDateTimeString());
    // The label is sized to its text, up to kInboxCellTextWidth. Layout keeps that width.
    sizeToFit(m_timeLabel, kInboxCellTextWidth);
}

QStringList ZTInboxCell::statusImageNames(const ZTFaxModel &fax)
{
    return ZTInboxFaxRow::statusMarkNames(fax);
}

void ZTInboxCell::setupFaxStatus()
{
    if (!m_fax)
        return;
    const QString remarks = m_fax->remarks();
    m_remarkLabel->setText(remarks);
    ZTPlainToolTip::set(m_remarkLabel, remarks);
    // The remarks line and its picture disappear together when there are no remarks.
    m_remarkLabel->setVisible(!remarks.isEmpty());
    m_remarkIcon->setVisible(!remarks.isEmpty());
    m_statusNames = statusImageNames(*m_fax);
    // value() returns an empty name past the list's end. A read, unhandled fax has no names, and a
    // favourite replied fax gets favourite on top and replied below.
    setImage(m_statusViewTop, m_statusNames.value(0));
    setImage(m_statusViewBottom, m_statusNames.value(1));
}

// --- download state ---------------------------------------------------------------

void ZTInboxCell::setupDowloadFileStatus()
{
    using State = ZTInboxFaxRow::Download;
    // A null fax maps to Waiting, so only noDownload runs without one. The other state methods may
    // rely on m_fax.
    const State state = ZTInboxFaxRow::downloadOf(m_fax.get());
    if (state == State::Downloaded)
        downloadCompletd();
    else if (state == State::Failed)
        downloadFailed();
    else if (state == State::Downloading)
        downloading();
    else
        noDownload();
}

void ZTInboxCell::setLoadingViewHidden(bool hidden)
{
    // The indicator spins exactly while it is shown.
    m_loadingView->setVisible(!hidden);
}

void ZTInboxCell::showDownloadView(bool spinner, const QString &errorImage)
{
    m_downloadView->show();
    m_thumbnailsView->hide();
    // The download box replaces the thumbnail strip. An empty error name hides the error picture
    // and leaves its image as it was.
    setLoadingViewHidden(!spinner);
    if (!errorImage.isEmpty())
        m_errorView->setImage(image(errorImage));
    m_errorView->setVisible(!errorImage.isEmpty());
}

void ZTInboxCell::noDownload()
{
    m_downloadState = DownloadState::NoDownload;
    // A file not yet asked for shows the spinning box with no percent.
    showDownloadView(true, {});
    m_progressLabel->hide();
}

void ZTInboxCell::downloading()
{
    m_downloadState = DownloadState::Downloading;
    showDownloadView(true, {});
    // The percent stays empty, and hidden, until both file lengths are known.
    const QString progress = ZTInboxFaxRow::progressText(*m_fax);
    m_progressLabel->setText(progress);
    m_progressLabel->setVisible(!progress.isEmpty());
}

void ZTInboxCell::downloadFailed()
{
    m_downloadState = DownloadState::Failed;
    // No spinner: the error picture alone says the download failed.
    showDownloadView(false, QStringLiteral("base_icon_error_regular"));
    m_progressLabel->hide();
}

void ZTInboxCell::pictureError()
{
    m_downloadState = DownloadState::PictureError;
    // The file is here but gave no thumbnails.
    showDownloadView(false, QStringLiteral("base_icon_picture_error"));
    m_progressLabel->hide();
}

void ZTInboxCell::downloadCompletd()
{
    m_downloadState = DownloadState::Completed;
    // The second pass, from setThums, takes this branch and swaps the box for the strip.
    if (!m_thums.isEmpty()) {
        m_downloadView->hide();
        setLoadingViewHidden(true);
        m_thumbnailsView->setImages(m_thums);
        m_thumbnailsView->show();
        return;
    }
    // The pages' thumbnails come from the fax's own thumbnail file; the
    // spinner turns until they are here.
    showDownloadView(true, {});
    m_progressLabel->hide();
    // Until the thumbnails come the box keeps spinning.
    ZTInboxFaxRow::loadThumbnails(
        m_fax, this,
        [this](qint64 id) {
            // Results are dropped if the cell now shows another fax, or if that fax's file is no
            // longer marked downloaded.
            return m_fax && m_fax->DBID() == id && m_fax->fileStatus() == ZTFaxModel::FileStatusDownloaded;
        },
        [this](const QList<QImage> &images) {
            // An empty result is shown as a picture error rather than leaving the spinner running.
            if (images.isEmpty())
                pictureError();
            else
                setThums(images);
        });
}

void ZTInboxCell::setThums(const QList<QImage> &images)
{
    m_thums = images;
    // The images are kept in every case, but the strip is shown only while the file still counts
    // as downloaded.
    if (m_fax && m_fax->fileStatus() == ZTFaxModel::FileStatusDownloaded)
        downloadCompletd();
}

// --- clicks -----------------------------------------------------------------------

int ZTInboxCell::pageIndexForClick(double x, double thumbnailsLeft, int thumbnailCount)
{
    // Anything left of the strip opens the first page.
    if (x <= thumbnailsLeft)
        return 0;
    const int index = int((x - thumbnailsLeft) / kThumbnailPitch);
    // With the strip at 290, x = 480 gives 190 / 95 = 2, the third page. If only two thumbnails
    // exist it falls back to 0. A gap counts toward the thumbnail on its left.
    return index < thumbnailCount ? index : 0;
}

void ZTInboxCell::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, or a row without a fax, get the base behaviour.
    if (event->button() != Qt::LeftButton || !m_fax) {
        ZTTableViewCell::mousePressEvent(event);
        return;
    }
    event->accept();
    if (isSelecting()) {
        // In multi-select mode a click only toggles selection and never opens the viewer.
        m_fax->setSelected(!m_fax->selected());
        setSelected(m_fax->selected());
        return;
    }
    if (!m_thums.isEmpty()) {
        const QPointF point = event->position();
        // The strip's geometry is relative to the content view, so it is shifted by that view's
        // position to match the event's cell coordinates. Clicks above or below it open page 0.
        const QRect strip = m_thumbnailsView->geometry().translated(contentView()->pos());
        int page = 0;
        if (point.y() >= strip.top() && point.y() <= strip.bottom())
            page = pageIndexForClick(point.x(), strip.left(), int(m_thums.size()));
        ZTViewFaxModel::viewFax(m_fax, ZTFaxManager::ListInbox, page);
        return;
    }
    // A file that is here opens even while its thumbnails are still loading.
    if (m_fax->fileStatus() == ZTFaxModel::FileStatusDownloaded) {
        ZTViewFaxModel::viewFax(m_fax, ZTFaxManager::ListInbox, 0);
        return;
    }
    // With no file and no pages, the file is asked for again, or the reason it will not come is
    // shown.
    ZTFaxRedownload::redownloadOrExplain(m_fax, window());
}

void ZTInboxCell::setSelecting(bool selecting)
{
    ZTTableViewCell::setSelecting(selecting);
    // As in the record cells, leaving multi-select clears the fax's flag.
    if (!selecting && m_fax)
        m_fax->setSelected(false);
    setSelected(m_fax && m_fax->selected());
}

void ZTInboxCell::postFaxNotification(const QString &name)
{
    // Does nothing without a fax.
    if (m_fax)
        post(name, m_fax);
}

QMenu *ZTInboxCell::menu()
{
    // No menu means contextMenuEvent does nothing.
    if (!m_fax || isSelecting())
        return nullptr;
    // The lambdas hold their own pointer, so the actions still reach this fax if the cell is given
    // another one before a choice is made.
    const ZTFaxModelPtr fax = m_fax;
    auto *menu = new QMenu(this);
    menu->setTitle(QString());
    for (const ZTInboxFaxRow::MenuItem &item : ZTInboxFaxRow::menuItems(*fax)) {
        // perform ignores MultipleSelection, so it is done here: the fax is marked selected and a
        // notification carries it.
        if (item.action == ZTInboxFaxRow::Action::MultipleSelection) {
            addItem(menu, item.titleKey, this, [fax] {
                fax->setSelected(true);
                post(kZTInboxMultipleSelectionNotification, fax);
            });
            continue;
        }
        addItem(menu, item.titleKey, this, [fax, action = item.action] { ZTInboxFaxRow::perform(action, fax); });
    }
    return menu;
}

void ZTInboxCell::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *shown = menu();
    if (!shown)
        return;
    event->accept();
    // The menu is new each time and is deleted when it closes.
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->popup(event->globalPos());
}

// --- layout -----------------------------------------------------------------------

void ZTInboxCell::layoutContentSubViewsFrame()
{
    ZTTableViewCell::layoutContentSubViewsFrame();
    // Layout may run before initSubviews has built the children.
    if (!m_downloadView)
        return;
    const int W = contentView()->width();
    const int H = contentView()->height();
    // The picture's centre y is (30 + 66) / 2 = 48, so the top mark sits at 40 and the bottom one
    // at 65.
    const QRect picture(30, 30, 37, 37);
    m_profilePicBtn->setGeometry(picture);
    const int c = picture.center().y();
    m_statusViewTop->setGeometry(6, c - 8, 15, 15);
    m_statusViewBottom->setGeometry(6, c + 17, 15, 15);
    // Each line starts at the bottom edge of the one above it.
    int y = 30;
    // The text column widens with the row; the thumbnails follow it. A row
    // narrower than the narrow column (the list beside the viewer) gives the
    // text what there is, cut with "…", and the thumbnails fall outside it.
    const int textWidth = std::min(MVFaxListText::textColumnWidth(W - kTextLeft - 20, kInboxCellTextWidth, 420),
                                   std::max(0, W - kTextLeft));
    // For W = 250 the text width is at most 170, so the strip starts at or before 250.
    const int thumbnailsLeft = kTextLeft + textWidth;
    // Eight points narrower than the column, leaving a gap before the thumbnails.
    m_contactsLabel->setGeometry(kTextLeft, y, textWidth - 8, kLineHeight);
    const auto line = [&](ZTImageView *icon, QWidget *label) {
        // y moves down before each line, so the caller ID, sender, device and remarks lines start
        // at 48, 66, 84 and 102.
        y += kLineHeight;
        // (18 − 14) / 2 = 2 centres the 14-point picture in its 18-point line.
        icon->setGeometry(kTextLeft, y + (kLineHeight - kInboxCellIconSide) / 2, kInboxCellIconSide,
                          kInboxCellIconSide);
        // Clear of the thumbnails by a few points.
        label->setGeometry(kTextLeft + kInboxCellIconSide + 4, y, textWidth - kInboxCellIconSide - 4 - 8, kLineHeight);
    };
    line(m_callerIDIcon, m_callerIDLabel);
    line(m_senderIcon, m_senderLabel);
    line(m_deviceIcon, m_deviceLabel);
    line(m_remarkIcon, m_remarkLabel);
    // The time sits near the bottom, at y = 142 for the 170-point row, under the line pictures'
    // column.
    m_timeLabel->move(kTextLeft + kInboxCellIconSide + 4, H - 28);
    // Only the height is set, keeping the width sizeToFit gave it.
    m_timeLabel->resize(m_timeLabel->width(), kLineHeight);
    // The strip runs to ten points short of the right edge, never below zero width.
    m_thumbnailsView->setGeometry(thumbnailsLeft, kThumbnailsTop, std::max(0, W - 10 - thumbnailsLeft), 110);
    // The box is the size of one thumbnail, in the first thumbnail's place.
    m_downloadView->setGeometry(thumbnailsLeft, kThumbnailsTop, 85, 110);
    // The spinner's centre, 42, is about the middle of the 85-wide box.
    m_loadingView->setGeometry(34, 47, 16, 16);
    m_errorView->setGeometry(30, 42, 25, 25);
    m_progressLabel->setGeometry(0, 72, 85, 20);
}
