/*
 * Builds the fax viewer screen: a toolbar of segmented button groups, a header with the contact
 * picture, direction line, remark and date, and a page area below for the pages and the download
 * status view. m_shown does the loading and page work. This controller turns its signals into
 * header updates and pagesShown, and hands print, export and deletion to m_shown's actions.
 * viewFax sets the page, then the style, then the fax, and setFax clears the old pages and labels
 * before load starts. Geometry is placed by hand in layoutViews from the widget's size, and each
 * appearance change repaints the icons for the mode.
 */
#include "FaxViewer/ZTFaxViewerController.h"

#include "Base/ZTColorFunctions.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Base/ZTView.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/MVFaxViewerIcons.h"
#include "FaxViewer/ZTFaxPrinting.h"
#include "FaxViewer/ZTImageViewer.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {

const QSize kSegmentIconSize(18, 18);
// A group of n segments is 34*n by 26: the three-segment more group is 102 wide, the two-segment
// ones 68.
constexpr int kSegmentWidth = 34;
constexpr int kFaxViewerControllerSegmentHeight = 26;

// Parallel lists: the image name and tooltip key for segment i sit at the same index.
struct SegmentGroup
{
    QStringList images;
    QStringList toolTips;
};

// Our own line icons for the groups, in segment order.
const SegmentGroup kSendGroup{{"viewer_reply", "viewer_forwarding"}, {"action_reply", "action_forwarding"}};
const SegmentGroup kZoomGroup{{"viewer_zoom_in_small", "viewer_zoom_out_small"}, {"action_zoom_in", "action_zoom_out"}};
const SegmentGroup kRotationGroup{{"viewer_anticlockwise_rotate", "viewer_clockwise_rotate"},
                                  {"text_rotate_left", "text_rotate_right"}};
const SegmentGroup kMoreGroup{{"viewer_print", "viewer_save_as", "viewer_delete"},
                              {"action_print", "action_save_as", "action_delete"}};
// A single segment whose selected image updateSegmentImages swaps for a different star.
const SegmentGroup kFavoriteGroup{{"viewer_no_favorite"}, {"action_collect"}};
const SegmentGroup kWindowGroup{{"viewer_windowed"}, {"action_open_in_window"}};

// trackingMode picks between buttons that only fire (Momentary) and ones that keep a selection
// (SelectAny, used for the star).
ZTSegmentedControl *makeGroup(QWidget *parent, int count, int trackingMode)
{
    auto *group = new ZTSegmentedControl(parent);
    group->setImageItemsWithCount(count, trackingMode);
    group->setCornerRadius(4);
    group->resize(kSegmentWidth * count, kFaxViewerControllerSegmentHeight);
    return group;
}

// The group's images in the segment colour, white while pressed or
// selected (on the tint), faded while disabled.
void paintGroup(ZTSegmentedControl *group, const SegmentGroup &info, const QColor &colour)
{
    QColor faded = colour;
    // Disabled segments use the same colour at 30% opacity.
    faded.setAlphaF(0.3);
    // Stops at the shorter of the segment count and the image list, so surplus segments are left
    // unpainted.
    for (int i = 0; i < group->segmentCount() && i < info.images.size(); ++i) {
        const QString name = info.images.at(i);
        ZTSCSubButton *item = group->itemAtIndex(i);
        group->setImage(MVFaxViewerIcons::icon(name, kSegmentIconSize, colour),
                        MVFaxViewerIcons::icon(name, kSegmentIconSize, QColor(Qt::white)), i);
        item->setImage(MVFaxViewerIcons::icon(name, kSegmentIconSize, faded), ZTButtonStateDisabled);
    }
}

} // namespace

ZTFaxViewerController::ZTFaxViewerController(QWidget *parent) : ZTViewController(parent) {}

// --- Building

void ZTFaxViewerController::setUpUI()
{
    // Fills with the palette's Window colour, which setUpAppearance sets for each mode.
    setAutoFillBackground(true);
    m_topToolbarView = new ZTView(this);
    m_sendButtons = makeGroup(m_topToolbarView, 2, ZTSegmentedControl::Momentary);
    m_zoomButtons = makeGroup(m_topToolbarView, 2, ZTSegmentedControl::Momentary);
    m_rotationButtons = makeGroup(m_topToolbarView, 2, ZTSegmentedControl::Momentary);
    m_moreButtons = makeGroup(m_topToolbarView, 3, ZTSegmentedControl::Momentary);
    m_favoriteButton = makeGroup(m_topToolbarView, 1, ZTSegmentedControl::SelectAny);
    m_windowButton = makeGroup(m_topToolbarView, 1, ZTSegmentedControl::Momentary);
    // All six groups share one handler, which tells them apart by sender.
    for (ZTSegmentedControl *group :
         {m_sendButtons, m_zoomButtons, m_rotationButtons, m_moreButtons, m_favoriteButton, m_windowButton})
        connect(group, &ZTSegmentedControl::actionTriggered, this,
                [this](ZTSegmentedControl *sender) { segmentedControlValueChanged(sender); });
    m_closeButton = new ZTButton(m_topToolbarView);
    m_closeButton->setImagePosition(ZTButton::ImageOnly);
    m_closeButton->resize(kFaxViewerControllerSegmentHeight, kFaxViewerControllerSegmentHeight);
    m_closeButton->addTarget(this, [this](ZTButton *) { closeButtonClicked(); });

    m_middleView = new ZTView(this);
    m_separatorLine = new ZTView(m_middleView);
    m_profilePicBtn = new ZTProfilePicBtn(m_middleView);
    m_profilePicBtn->resize(40, 40);
    // Only a picture of the other side: nothing to press.
    m_profilePicBtn->setFocusPolicy(Qt::NoFocus);
    m_contactsLabel = new QWidget(m_middleView);
    auto *line = new QHBoxLayout(m_contactsLabel);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    m_ownSideLabel = new QLabel(m_contactsLabel);
    m_directionIcon = new QLabel(m_contactsLabel);
    m_directionIcon->setFixedSize(16, 16);
    m_otherSideLabel = new QLabel(m_contactsLabel);
    QFont lineFont = m_ownSideLabel->font();
    lineFont.setPixelSize(15);
    for (QLabel *label : {m_ownSideLabel, m_otherSideLabel}) {
        label->setTextFormat(Qt::PlainText); // server and address-book texts are never markup
        label->setFont(lineFont);
    }
    // The Ignored horizontal policy lets a long contacts title be cut by the layout instead of
    // widening the header; stretch 1 gives it the spare width.
    m_otherSideLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(m_ownSideLabel);
    line->addWidget(m_directionIcon);
    line->addWidget(m_otherSideLabel, 1);

    m_remarkButton = new ZTButton(m_middleView);
    m_remarkButton->setImagePosition(ZTButton::ImageOnly);
    m_remarkButton->resize(16, 16);
    m_remarkButton->addTarget(this, [this](ZTButton *) { remarks(); });
    m_remarkLabel = new ZTLabel(m_middleView);
    m_remarkLabel->setTextFormat(Qt::PlainText);
    m_dateTimeLabel = new ZTLabel(m_middleView);
    m_dateTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont small = m_dateTimeLabel->font();
    small.setPixelSize(12);
    m_dateTimeLabel->setFont(small);

    m_bottomView = new ZTView(this);
    m_statusView = KKMake<ZTFaxDownloadStatusView>(m_bottomView);
    // Hands m_shown the page area and the status view it drives while a file downloads.
    m_shown->setPageArea(m_bottomView, m_statusView);

    // Hosts that want the window and close buttons show them.
    m_windowButton->hide();
    m_closeButton->hide();
    // Applies the current style again now that the delete and star segments exist; setStyle skips
    // that part while m_moreButtons is still null.
    setStyle(style());
    layoutViews();
}

void ZTFaxViewerController::setUpObserveNotifications()
{
    // A status change can alter the direction line as well as the remark and the star, so both are
    // redone.
    connect(m_shown, &ZTShownFax::statusChanged, this, [this] {
        setupDirection();
        setupFaxStatus();
    });
    connect(m_shown, &ZTShownFax::contactsChanged, this, [this] { setupDirection(); });
    // Relays m_shown's signal to the host.
    connect(m_shown, &ZTShownFax::pagesShown, this, [this] { emit pagesShown(); });
}

void ZTFaxViewerController::setUpLocalizableStrings()
{
    m_sendButtons->setTooltipsWithLocalizableKeys(kSendGroup.toolTips);
    m_zoomButtons->setTooltipsWithLocalizableKeys(kZoomGroup.toolTips);
    m_rotationButtons->setTooltipsWithLocalizableKeys(kRotationGroup.toolTips);
    m_moreButtons->setTooltipsWithLocalizableKeys(kMoreGroup.toolTips);
    m_favoriteButton->setTooltipsWithLocalizableKeys(kFavoriteGroup.toolTips);
    m_windowButton->setTooltipsWithLocalizableKeys(kWindowGroup.toolTips);
    m_closeButton->setToolTip(ZTLocalizedString("action_close"));
    m_remarkButton->setToolTip(ZTLocalizedString(QStringLiteral("action_edit_remarks")));
    // Without a fax, setUpLabels would only clear the header, so it runs just when one is shown.
    if (fax())
        setUpLabels();
}

void ZTFaxViewerController::setUpAppearanceLightMode()
{
    setUpAppearance(true);
}

void ZTFaxViewerController::setUpAppearanceDarkMode()
{
    setUpAppearance(false);
}

void ZTFaxViewerController::setUpAppearance(bool light)
{
    // Stored first: updateSegmentImages and setupDirection below read m_light for their colours.
    m_light = light;
    // The remark reads on both grounds: dark amber on light, bright on dark.
    const QColor remark = ZTColorWithHex(light ? ZTColor::kRemarkLight : ZTColor::kRemarkDark);
    m_remarkButton->setImage(MVFaxViewerIcons::icon(QStringLiteral("device_edit_name"), QSize(16, 16), remark),
                             ZTButtonStateNormal);
    m_remarkLabel->setTextColor(remark);
    // The toolbar and header share one colour and the page area and window share a darker one, so
    // the header reads as a band above the pages.
    const QColor bars = light ? QColor(Qt::white) : QColor(0x35, 0x35, 0x35);
    m_topToolbarView->setBackgroundColor(bars);
    m_middleView->setBackgroundColor(bars);
    m_separatorLine->setBackgroundColor(light ? QColor(0xE6, 0xE6, 0xE6) : QColor(0x2A, 0x2A, 0x2A));
    m_bottomView->setBackgroundColor(light ? QColor(0xEC, 0xED, 0xF0) : QColor(0x22, 0x22, 0x22));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, light ? QColor(0xEC, 0xED, 0xF0) : QColor(0x22, 0x22, 0x22));
    setPalette(palette);
    for (ZTSegmentedControl *group :
         {m_sendButtons, m_zoomButtons, m_rotationButtons, m_moreButtons, m_favoriteButton, m_windowButton}) {
        if (light)
            group->setUpLightModeStyleWithTintColor(ZTColorWithHex(ZTColor::kOlderTint));
        else
            group->setUpDarkModeStyle();
    }
    // Icons are rebuilt after the group styles are set, in the colour m_light now selects.
    updateSegmentImages();
    m_closeButton->setImage(MVFaxViewerIcons::icon(QStringLiteral("viewer_close"), QSize(18, 18),
                                                   light ? QColor(0x1A, 0x1A, 0x1A) : QColor(Qt::white)),
                            ZTButtonStateNormal);
    m_dateTimeLabel->setTextColor(light ? QColor(0, 0, 0, 160) : QColor(255, 255, 255, 160));
    progressLabel()->setStyleSheet(light ? QStringLiteral("color: #555555") : QStringLiteral("color: #BBBBBB"));
    // The direction line follows the mode.
    setupDirection();
}

void ZTFaxViewerController::updateSegmentImages()
{
    const QColor colour = m_light ? ZTColorWithHex(ZTColor::kOlderTint) : QColor(Qt::white);
    paintGroup(m_sendButtons, kSendGroup, colour);
    paintGroup(m_zoomButtons, kZoomGroup, colour);
    paintGroup(m_rotationButtons, kRotationGroup, colour);
    paintGroup(m_moreButtons, kMoreGroup, colour);
    paintGroup(m_windowButton, kWindowGroup, colour);
    // The favourite star: an outline, filled while the fax is a favourite.
    paintGroup(m_favoriteButton, kFavoriteGroup, colour);
    // Replaces the pair paintGroup just set: the selected image becomes the viewer_favorite
    // picture, passed an empty QColor instead of the tint.
    m_favoriteButton->setImage(MVFaxViewerIcons::icon(QStringLiteral("viewer_no_favorite"), kSegmentIconSize, colour),
                               MVFaxViewerIcons::icon(QStringLiteral("viewer_favorite"), kSegmentIconSize, QColor()),
                               0);
}

void ZTFaxViewerController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutViews();
}

void ZTFaxViewerController::layoutViews()
{
    // Returns until setUpUI has created m_bottomView, so a resize or style change before then
    // places nothing.
    if (!m_bottomView)
        return;
    const int w = width(), h = height();
    m_topToolbarView->setGeometry(0, 0, w, kToolbarHeight);
    // The toolbar's vertical centre for a 26-high control; the close and window buttons use the
    // same y.
    const int y = (kToolbarHeight - kFaxViewerControllerSegmentHeight) / 2;
    int x = 20;
    // Groups run from x = 20 with 12 between them: send (68 wide) starts at 20, zoom at 100,
    // rotation at 180, more at 260 and the star at 374.
    for (ZTSegmentedControl *group : {m_sendButtons, m_zoomButtons, m_rotationButtons, m_moreButtons, m_favoriteButton}) {
        group->move(x, y);
        x += group->width() + 12;
    }
    int right = w - 20;
    // The window button sits left of the close button only while that one is shown, which is why
    // setCloseButtonHidden lays out again.
    if (!m_closeButton->isHidden()) {
        m_closeButton->move(right - m_closeButton->width(), y);
        right -= m_closeButton->width() + 12;
    }
    m_windowButton->move(right - m_windowButton->width(), y);

    m_middleView->setGeometry(0, kToolbarHeight, w, kHeaderHeight);
    m_separatorLine->setGeometry(0, 0, w, 1);
    m_profilePicBtn->move(20, (kHeaderHeight - m_profilePicBtn->height()) / 2);
    const int textX = 20 + m_profilePicBtn->width() + 12;
    const int dateWidth = m_dateTimeLabel->sizeHint().width();
    m_dateTimeLabel->setGeometry(w - 20 - dateWidth, 11, dateWidth, 20);
    // The contacts line takes the width between the picture and the date, with 16 clear before the
    // date; qMax keeps a narrow view from giving it a negative width.
    m_contactsLabel->setGeometry(textX, 10, qMax(0, w - 20 - dateWidth - 16 - textX), 22);
    m_remarkButton->move(textX, 37);
    const int remarkX = textX + m_remarkButton->width() + 6;
    // The remark label sizes itself to its text, within the header.
    m_remarkLabel->setGeometry(remarkX, 35, qMin(m_remarkLabel->sizeHint().width(), qMax(0, w - 20 - remarkX)), 20);

    const int top = kToolbarHeight + kHeaderHeight;
    m_bottomView->setGeometry(0, top, w, qMax(0, h - top));
    if (imageViewer())
        imageViewer()->setGeometry(m_bottomView->rect());
    const QRect area = m_bottomView->rect();
    // Centred in the page area at 200 by 100: a 600 by 400 area puts it at (200, 150).
    m_statusView->setGeometry((area.width() - 200) / 2, (area.height() - 100) / 2, 200, 100);
}

void ZTFaxViewerController::setCloseButtonHidden(bool hidden)
{
    m_closeButton->setHidden(hidden);
    layoutViews();
}

void ZTFaxViewerController::setWindowButtonHidden(bool hidden)
{
    // Its position is computed in each layoutViews pass and nothing else is placed against it, so
    // no relayout runs here.
    m_windowButton->setHidden(hidden);
}

// --- Fax and style

void ZTFaxViewerController::viewFax(const ZTFaxModelPtr &fax, int page, unsigned style)
{
    // Page and style go in before setFax because setFax starts the load through m_shown.
    m_shown->showPages(page);
    setStyle(style);
    setFax(fax);
}

void ZTFaxViewerController::setStyle(unsigned style)
{
    m_shown->setSource(style);
    if (!m_moreButtons)
        return;
    // A queued fax is deleted by its queue page, a report belongs to its fax.
    m_moreButtons->itemAtIndex(Delete)->setEnabled(style != StyleSendQueue && style != StyleTransmissionReport);
    // The star is disabled for transmission reports only.
    m_favoriteButton->itemAtIndex(0)->setEnabled(style != StyleTransmissionReport);
}

void ZTFaxViewerController::setFax(const ZTFaxModelPtr &fax)
{
    m_shown->setFax(fax);
    // Old pages are cleared before the header changes, so the previous fax's pages never show
    // under the new header.
    if (imageViewer())
        imageViewer()->setImages({});
    setUpLabels();
    // Without a fax nothing loads, and the page area and status view are hidden.
    if (!fax) {
        hideStatusView();
        return;
    }
    setupFaxStatus();
    m_shown->load();
}

void ZTFaxViewerController::free()
{
    m_shown->free();
    // Labels are redone after m_shown lets go of the fax, so they come out cleared.
    setUpLabels();
    hideStatusView();
}

// --- Header

void ZTFaxViewerController::setUpLabels()
{
    setupDirection();
    const ZTFaxModelPtr fax = this->fax();
    if (!fax) {
        m_dateTimeLabel->clear();
        m_remarkLabel->clear();
        m_profilePicBtn->setUpEmptyProfilePicture();
        layoutViews();
        return;
    }
    m_dateTimeLabel->setText(fax->getDateTimeString());
    const QList<ZTContactsModelPtr> contacts = fax->getContacts();
    // Only the first contact supplies the picture; with no contact, or no custom photo, the fax's
    // own title and colour are used.
    const ZTContactsModelPtr contact = contacts.isEmpty() ? nullptr : contacts.first();
    if (contact && contact->hasCustomProfilePhoto() && !contact->profilePhoto().isNull()) {
        m_profilePicBtn->setImage(QPixmap::fromImage(contact->profilePhoto().image()));
    } else {
        m_profilePicBtn->setImage(QPixmap());
        // value_or gives an invalid QColor when the fax has no colour.
        m_profilePicBtn->setTitle(fax->getProfilePictureTitle(), fax->getProfilePictureColor().value_or(QColor()));
    }
    // Readers hear whose picture it is.
    m_profilePicBtn->setAccessibleName(fax->getTargetContactsTitle());
    layoutViews();
}

void ZTFaxViewerController::setupFaxStatus()
{
    const ZTFaxModelPtr fax = this->fax();
    if (!fax)
        return;
    m_remarkLabel->setText(fax->remarks());
    m_favoriteButton->setSelected(fax->isFavorite(), 0);
    layoutViews();
}

void ZTFaxViewerController::setupDirection()
{
    // Returns until setUpUI has made the header labels.
    if (!m_ownSideLabel)
        return;
    const QColor text = m_light ? QColor::fromRgbF(0.1, 0.1, 0.1) : QColor::fromRgbF(0.9, 0.9, 0.9);
    for (QLabel *label : {m_ownSideLabel, m_otherSideLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
    const ZTFaxModelPtr fax = this->fax();
    if (!fax) {
        m_ownSideLabel->clear();
        m_otherSideLabel->clear();
        m_directionIcon->setPixmap(QPixmap());
        return;
    }
    // Only inbox faxes count as received; for every other type the own side shows the sender.
    const bool received = fax->type() == ZTFaxModel::TypeInbox;
    m_ownSideLabel->setText(received ? fax->receiver() : fax->sender());
    m_otherSideLabel->setText(fax->getTargetContactsTitle());
    const QColor iconColour = m_light ? QColor(Qt::gray) : QColor(Qt::lightGray);
    m_directionIcon->setPixmap(
        MVFaxViewerIcons::icon(received ? QStringLiteral("fax_receive_from") : QStringLiteral("fax_send_to"),
                               QSize(16, 16), iconColour)
            .pixmap(QSize(16, 16), devicePixelRatioF()));
}

void ZTFaxViewerController::hideStatusView()
{
    if (imageViewer())
        imageViewer()->hide();
    m_statusView->hide();
}

// --- Actions

void ZTFaxViewerController::segmentedControlValueChanged(ZTSegmentedControl *sender)
{
    // For the more group, the segment is compared with Print, SaveAs and Delete, the same indices
    // setStyle uses to enable Delete.
    const int segment = sender->selectedSegment();
    if (sender == m_sendButtons) {
        if (segment == 0)
            reply();
        else if (segment == 1)
            forwarding();
    } else if (sender == m_zoomButtons) {
        if (segment == 0)
            zoomIn();
        else if (segment == 1)
            zoomOut();
    } else if (sender == m_rotationButtons) {
        if (segment == 0)
            m_shown->rotateLeft();
        else if (segment == 1)
            m_shown->rotateRight();
    } else if (sender == m_moreButtons) {
        if (segment == Print)
            print();
        else if (segment == SaveAs)
            saveAs();
        else if (segment == Delete)
            askDeleteFax();
    } else if (sender == m_favoriteButton) {
        favoriteButtonClicked();
    } else if (sender == m_windowButton) {
        windowButtonClicked();
    }
}

void ZTFaxViewerController::reply()
{
    ZTFaxActions::reply(fax());
    // The compose screens take the fax over, so the viewer asks its host to close it.
    closeButtonClicked();
}

void ZTFaxViewerController::forwarding()
{
    ZTFaxActions::forward(fax());
    closeButtonClicked();
}

void ZTFaxViewerController::remarks()
{
    // Other screens handle these requests by notification name, with the fax as payload; without a
    // fax nothing is posted.
    if (fax())
        ZTObject::postNotificationName(QStringLiteral("kZTFaxEditRemarksNotification"), QVariant::fromValue(fax()));
}

void ZTFaxViewerController::cancelSending()
{
    if (fax())
        ZTObject::postNotificationName(QStringLiteral("kZTPauseSendFaxNotification"), QVariant::fromValue(fax()));
}

void ZTFaxViewerController::retry()
{
    if (fax())
        ZTObject::postNotificationName(QStringLiteral("kZTRetryFaxNotification"), QVariant::fromValue(fax()));
}

void ZTFaxViewerController::favoriteButtonClicked()
{
    m_shown->toggleFavorite();
    // The star shows what the fax is, whatever the click did.
    if (fax())
        m_favoriteButton->setSelected(fax()->isFavorite(), 0);
}

void ZTFaxViewerController::windowButtonClicked()
{
    emit shouldWindow(this);
}

void ZTFaxViewerController::closeButtonClicked()
{
    emit shouldClose(this);
}

void ZTFaxViewerController::askDeleteFax()
{
    // The fax lists ask and delete their own.
    QPointer<ZTFaxViewerController> self(this);
    // Faxes viewed from the send queue or the history are confirmed here and then deleted from the
    // history; others go to the lists. self guards against the viewer being gone when the sheet
    // answers.
    m_shown->actions()->askDelete(fax(), style() != StyleSendQueue && style() != StyleHistory, [self](const ZTFaxModelPtr &) {
        if (self)
            self->deleteFromHistory();
    });
}

void ZTFaxViewerController::deleteFromHistory()
{
    if (!fax())
        return;
    // The wait mark stays until the deletion reports, whether it worked or not; a viewer gone by
    // then is skipped.
    startWait();
    QPointer<ZTFaxViewerController> self(this);
    m_shown->actions()->deleteFromHistory(fax(), [self] {
        if (self)
            self->stopWait();
    });
}

// --- Print and save

void ZTFaxViewerController::print()
{
    // With neither pages nor a file there is nothing to print, so no dialog opens.
    if (!m_shown->actions()->hasContent(imageViewer()))
        return;
    // askForPrinter itself drops the result when the viewer is gone, which is why this is captured
    // without a guard.
    ZTFaxPrinting::askForPrinter(this, [this](QPrinter *printer, std::function<void(bool ok)> done) {
        printToPrinter(printer, std::move(done));
    });
}

void ZTFaxViewerController::printToPrinter(QPrinter *printer, std::function<void(bool ok)> done)
{
    // Only a fax of the lists is marked printed (the model keeps that to received faxes).
    m_shown->actions()->printToPrinter(fax(), imageViewer(), printer, style() == StyleFaxList, std::move(done));
}

void ZTFaxViewerController::saveAs()
{
    // The actions go with this viewer, and so does their question.
    m_shown->actions()->askExportPath(fax(), imageViewer(), [this](const QString &path) { saveAsFaxAtPath(path); });
}

void ZTFaxViewerController::saveAsFaxAtPath(const QString &path, std::function<void(bool ok)> done)
{
    // Checked again here, since the path may come long after saveAs; done hears false and no wait
    // mark starts.
    if (!m_shown->actions()->hasContent(imageViewer())) {
        if (done)
            done(false);
        return;
    }
    QPointer<ZTFaxViewerController> self(this);
    startWait();
    // true prefers the pages shown over the file when there are any.
    m_shown->actions()->exportPDF(imageViewer(), path, true, [self, done](bool success) {
        if (self) {
            if (success) {
                self->stopWaitWithSucces();
            } else {
                self->stopWait();
                // A failure ends the wait and then tells of it on a sheet over the window.
                self->m_shown->actions()->showMessageKey(QStringLiteral("text_status_failed"));
            }
        }
        // done runs whether or not the viewer still exists.
        if (done)
            done(success);
    });
}
