#include "FaxViewer/ZTFaxViewerController.h"

#include "Base/ZTColorFunctions.h"
#include "Base/Alert/ZTAlert.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTSavePanel.h"
#include "Base/ZTView.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/MVFaxViewerController.h"
#include "FaxViewer/MVFaxViewerIcons.h"
#include "FaxViewer/ZTFaxPrintJob.h"
#include "FaxViewer/ZTFaxPrinting.h"
#include "FaxViewer/ZTImageViewer.h"
#include "FaxViewer/ZTTransmissionReport.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/PDF/ZTFaxExporter.h"
#include "Imaging/PDF/ZTPDFCreator.h"
#include "Imaging/ZTImagingOperation.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"
#include "Model/Fax/ZTFaxListNotifications.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Network/Fax/ZTDownloadFileSession.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

const QSize kSegmentIconSize(18, 18);
constexpr int kSegmentWidth = 34;
constexpr int kFaxViewerControllerSegmentHeight = 26;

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
const SegmentGroup kFavoriteGroup{{"viewer_no_favorite"}, {}};
const SegmentGroup kWindowGroup{{"viewer_windowed"}, {}};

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
    faded.setAlphaF(0.3);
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

ZTFaxViewerController::~ZTFaxViewerController()
{
    cancelWork();
    cancelPrint();
}

ZTImageViewer *ZTFaxViewerController::imageViewer() const
{
    return m_imageViewer.data();
}

ZTProgressAlertView *ZTFaxViewerController::progressAlert() const
{
    return m_actions->progressAlert();
}

// --- Building

void ZTFaxViewerController::setUpUI()
{
    setAutoFillBackground(true);
    m_topToolbarView = new ZTView(this);
    m_sendButtons = makeGroup(m_topToolbarView, 2, ZTSegmentedControl::Momentary);
    m_zoomButtons = makeGroup(m_topToolbarView, 2, ZTSegmentedControl::Momentary);
    m_rotationButtons = makeGroup(m_topToolbarView, 2, ZTSegmentedControl::Momentary);
    m_moreButtons = makeGroup(m_topToolbarView, 3, ZTSegmentedControl::Momentary);
    m_favoriteButton = makeGroup(m_topToolbarView, 1, ZTSegmentedControl::SelectAny);
    m_windowButton = makeGroup(m_topToolbarView, 1, ZTSegmentedControl::Momentary);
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
    m_statusView = new QWidget(m_bottomView);
    m_statusView->hide();
    m_progressView = new QProgressBar(m_statusView);
    m_progressView->setRange(0, 100);
    m_progressView->setTextVisible(false);
    m_progressLabel = new QLabel(m_statusView);
    m_progressLabel->setAlignment(Qt::AlignCenter);
    m_progressLabel->setTextFormat(Qt::PlainText);
    m_errorButton = new QPushButton(m_statusView);
    m_errorButton->setFlat(true);
    m_errorButton->setCursor(Qt::PointingHandCursor);
    m_errorButton->setIconSize(QSize(48, 48));
    m_errorButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    connect(m_errorButton, &QPushButton::clicked, this, [this] { downloadFaxFile(); });

    // Hosts that want the window and close buttons show them.
    m_windowButton->hide();
    m_closeButton->hide();
    setStyle(m_style);
    layoutViews();
}

void ZTFaxViewerController::setUpObserveNotifications()
{
    ZTObject::observeNotification(this, kZTFaxDownloadFileNotification, [this](const ZTNotification &notice) {
        if (!m_fax || notice.object.value<ZTFaxModelPtr>() != m_fax)
            return;
        m_progressView->setValue(m_fax->getProgressPercent());
        m_progressLabel->setText(m_fax->getProgressString());
    });
    ZTObject::observeNotification(this, kZTFaxDeletedPermanentlyNotification, [this](const ZTNotification &notice) {
        // A history record's own window closes once the server deleted it.
        if (m_fax && m_style == StyleHistory && notice.object.value<ZTFaxModelPtr>() == m_fax)
            ZTCloseViewWindow(this);
    });
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion, [this](const ZTNotification &notice) {
        if (!m_fax || notice.object.value<ZTFaxModelPtr>() != m_fax)
            return;
        setupDirection();
        setupFaxStatus();
    });
    for (const QString &name : {kZTUpdatedContactsNotification, kZTRemovedContactsNotification})
        ZTObject::observeNotification(this, name, [this](const ZTNotification &) { setupDirection(); });
}

void ZTFaxViewerController::setUpLocalizableStrings()
{
    m_sendButtons->setTooltipsWithLocalizableKeys(kSendGroup.toolTips);
    m_zoomButtons->setTooltipsWithLocalizableKeys(kZoomGroup.toolTips);
    m_rotationButtons->setTooltipsWithLocalizableKeys(kRotationGroup.toolTips);
    m_moreButtons->setTooltipsWithLocalizableKeys(kMoreGroup.toolTips);
    m_closeButton->setToolTip(ZTLocalizedString("action_close"));
    m_remarkButton->setToolTip(ZTLocalizedString(QStringLiteral("action_edit_remarks")));
    m_errorButton->setToolTip(ZTLocalizedString("action_retry_download"));
    if (m_fax)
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
    m_light = light;
    // The remark reads on both grounds: dark amber on light, bright on dark.
    const QColor remark = ZTColorWithHex(light ? ZTColor::kRemarkLight : ZTColor::kRemarkDark);
    m_remarkButton->setImage(MVFaxViewerIcons::icon(QStringLiteral("device_edit_name"), QSize(16, 16), remark),
                             ZTButtonStateNormal);
    m_remarkLabel->setTextColor(remark);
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
            group->setUpLightModeStyleWithTintColor(QColor(0x6D, 0xB4, 0xFF));
        else
            group->setUpDarkModeStyle();
    }
    updateSegmentImages();
    m_closeButton->setImage(MVFaxViewerIcons::icon(QStringLiteral("viewer_close"), QSize(18, 18),
                                                   light ? QColor(0x1A, 0x1A, 0x1A) : QColor(Qt::white)),
                            ZTButtonStateNormal);
    m_dateTimeLabel->setTextColor(light ? QColor(0, 0, 0, 160) : QColor(255, 255, 255, 160));
    m_errorButton->setIcon(MVFaxViewerIcons::icon(QStringLiteral("PicError"), QSize(48, 48), false));
    m_progressLabel->setStyleSheet(light ? QStringLiteral("color: #555555") : QStringLiteral("color: #BBBBBB"));
    // The direction line follows the mode.
    setupDirection();
}

void ZTFaxViewerController::updateSegmentImages()
{
    const QColor colour = m_light ? QColor(0x6D, 0xB4, 0xFF) : QColor(Qt::white);
    paintGroup(m_sendButtons, kSendGroup, colour);
    paintGroup(m_zoomButtons, kZoomGroup, colour);
    paintGroup(m_rotationButtons, kRotationGroup, colour);
    paintGroup(m_moreButtons, kMoreGroup, colour);
    paintGroup(m_windowButton, kWindowGroup, colour);
    // The favourite star: an outline, filled while the fax is a favourite.
    paintGroup(m_favoriteButton, kFavoriteGroup, colour);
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
    if (!m_bottomView)
        return;
    const int w = width(), h = height();
    m_topToolbarView->setGeometry(0, 0, w, kToolbarHeight);
    const int y = (kToolbarHeight - kFaxViewerControllerSegmentHeight) / 2;
    int x = 20;
    for (ZTSegmentedControl *group : {m_sendButtons, m_zoomButtons, m_rotationButtons, m_moreButtons, m_favoriteButton}) {
        group->move(x, y);
        x += group->width() + 12;
    }
    int right = w - 20;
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
    m_contactsLabel->setGeometry(textX, 10, qMax(0, w - 20 - dateWidth - 16 - textX), 22);
    m_remarkButton->move(textX, 37);
    const int remarkX = textX + m_remarkButton->width() + 6;
    // The remark label sizes itself to its text, within the header.
    m_remarkLabel->setGeometry(remarkX, 35, qMin(m_remarkLabel->sizeHint().width(), qMax(0, w - 20 - remarkX)), 20);

    const int top = kToolbarHeight + kHeaderHeight;
    m_bottomView->setGeometry(0, top, w, qMax(0, h - top));
    if (m_imageViewer)
        m_imageViewer->setGeometry(m_bottomView->rect());
    const QRect area = m_bottomView->rect();
    m_statusView->setGeometry((area.width() - 200) / 2, (area.height() - 100) / 2, 200, 100);
    m_progressView->setGeometry(0, 47, 200, 6);
    m_progressLabel->setGeometry(0, 68, 200, 20);
    m_errorButton->setGeometry(72, 22, 56, 56);
}

void ZTFaxViewerController::setCloseButtonHidden(bool hidden)
{
    m_closeButton->setHidden(hidden);
    layoutViews();
}

void ZTFaxViewerController::setWindowButtonHidden(bool hidden)
{
    m_windowButton->setHidden(hidden);
}

// --- Fax and style

void ZTFaxViewerController::viewFax(const ZTFaxModelPtr &fax, int page, unsigned style)
{
    if (m_imageViewer)
        m_imageViewer->show();
    m_statusView->hide();
    setStyle(style);
    m_viewPage = page;
    setFax(fax);
}

void ZTFaxViewerController::setStyle(unsigned style)
{
    m_style = style;
    if (!m_moreButtons)
        return;
    // A queued fax is deleted by its queue page, a report belongs to its fax.
    m_moreButtons->itemAtIndex(Delete)->setEnabled(style != StyleSendQueue && style != StyleTransmissionReport);
    m_favoriteButton->itemAtIndex(0)->setEnabled(style != StyleTransmissionReport);
}

void ZTFaxViewerController::cancelWork()
{
    m_actions->cancelWork();
}

void ZTFaxViewerController::setFax(const ZTFaxModelPtr &fax)
{
    cancelWork();
    m_fax = fax;
    m_actions->forgetFile();
    if (m_imageViewer)
        m_imageViewer->setImages({});
    if (!fax) {
        setUpLabels();
        hideStatusView();
        return;
    }
    setUpLabels();
    setupFaxStatus();
    if (fax->fileExists())
        decodeFax();
    else
        downloadFaxFile();
}

void ZTFaxViewerController::free()
{
    setFax(nullptr);
    cancelPrint();
    if (m_imageViewer) {
        m_imageViewer->setImages({});
        m_imageViewer->setTIFFData(QByteArray());
        m_imageViewer->hide();
        m_imageViewer->deleteLater();
        m_imageViewer = nullptr;
    }
    cancelWork();
}

void ZTFaxViewerController::cancelPrint()
{
    // A cancelled job reports nothing; its folder goes with it.
    m_actions->cancelPrint();
}

// --- Header

void ZTFaxViewerController::setUpLabels()
{
    setupDirection();
    if (!m_fax) {
        m_dateTimeLabel->clear();
        m_remarkLabel->clear();
        m_profilePicBtn->setUpEmptyProfilePicture();
        layoutViews();
        return;
    }
    m_dateTimeLabel->setText(m_fax->getDateTimeString());
    const QList<ZTContactsModelPtr> contacts = m_fax->getContacts();
    const ZTContactsModelPtr contact = contacts.isEmpty() ? nullptr : contacts.first();
    if (contact && contact->hasCustomProfilePhoto() && !contact->profilePhoto().isNull()) {
        m_profilePicBtn->setImage(QPixmap::fromImage(contact->profilePhoto().image()));
    } else {
        m_profilePicBtn->setImage(QPixmap());
        m_profilePicBtn->setTitle(m_fax->getProfilePictureTitle(), m_fax->getProfilePictureColor().value_or(QColor()));
    }
    layoutViews();
}

void ZTFaxViewerController::setupFaxStatus()
{
    if (!m_fax)
        return;
    m_remarkLabel->setText(m_fax->remarks());
    m_favoriteButton->setSelected(m_fax->isFavorite(), 0);
    layoutViews();
}

void ZTFaxViewerController::setupDirection()
{
    if (!m_ownSideLabel)
        return;
    const QColor text = m_light ? QColor::fromRgbF(0.1, 0.1, 0.1) : QColor::fromRgbF(0.9, 0.9, 0.9);
    for (QLabel *label : {m_ownSideLabel, m_otherSideLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
    if (!m_fax) {
        m_ownSideLabel->clear();
        m_otherSideLabel->clear();
        m_directionIcon->setPixmap(QPixmap());
        return;
    }
    const bool received = m_fax->type() == ZTFaxModel::TypeInbox;
    m_ownSideLabel->setText(received ? m_fax->receiver() : m_fax->sender());
    m_otherSideLabel->setText(m_fax->getTargetContactsTitle());
    const QColor iconColour = m_light ? QColor(Qt::gray) : QColor(Qt::lightGray);
    m_directionIcon->setPixmap(
        MVFaxViewerIcons::icon(received ? QStringLiteral("fax_receive_from") : QStringLiteral("fax_send_to"),
                               QSize(16, 16), iconColour)
            .pixmap(QSize(16, 16), devicePixelRatioF()));
}

// --- Download and decode

void ZTFaxViewerController::displayProgress()
{
    if (m_imageViewer)
        m_imageViewer->hide();
    m_errorButton->hide();
    m_statusView->show();
    m_statusView->raise();
    m_progressView->show();
    m_progressLabel->show();
    m_progressView->setValue(0);
    m_progressLabel->setText(QString());
}

void ZTFaxViewerController::displayError()
{
    if (m_imageViewer)
        m_imageViewer->hide();
    m_progressView->hide();
    m_progressLabel->hide();
    m_statusView->show();
    m_statusView->raise();
    m_errorButton->show();
}

void ZTFaxViewerController::hideStatusView()
{
    if (m_imageViewer)
        m_imageViewer->hide();
    m_statusView->hide();
}

void ZTFaxViewerController::downloadFaxFile()
{
    if (!m_fax) {
        displayError();
        return;
    }
    displayProgress();
    const ZTFaxModelPtr fax = m_fax;
    m_actions->download(
        fax,
        [this, fax] {
            if (m_fax == fax)
                decodeFax();
        },
        [this, fax] {
            if (m_fax == fax)
                displayError();
        });
}

void ZTFaxViewerController::resetImageViewer()
{
    m_imageViewer = m_actions->replaceImageViewer(m_imageViewer, m_bottomView);
}

void ZTFaxViewerController::decodeFax()
{
    m_statusView->hide();
    resetImageViewer();
    QPointer<ZTFaxViewerController> self(this);
    // A moment later, so the page area is laid out first.
    const bool shown = m_actions->showFile(
        m_fax, m_imageViewer, m_style == StyleTransmissionReport, 100, [self] { return self ? self->m_viewPage : 0; },
        [self](ZTImageViewer *) {
            if (self)
                emit self->pagesShown();
        });
    if (!shown)
        displayError();
}

// --- Actions

void ZTFaxViewerController::segmentedControlValueChanged(ZTSegmentedControl *sender)
{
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
        if (m_imageViewer && segment == 0)
            m_imageViewer->rotateImageLeft();
        else if (m_imageViewer && segment == 1)
            m_imageViewer->rotateImageRight();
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

void ZTFaxViewerController::zoomIn()
{
    if (m_imageViewer)
        m_imageViewer->zoomIn();
}

void ZTFaxViewerController::zoomOut()
{
    if (m_imageViewer)
        m_imageViewer->zoomOut();
}

void ZTFaxViewerController::reply()
{
    ZTFaxActions::reply(m_fax);
    closeButtonClicked();
}

void ZTFaxViewerController::forwarding()
{
    ZTFaxActions::forward(m_fax);
    closeButtonClicked();
}

void ZTFaxViewerController::remarks()
{
    if (m_fax)
        ZTObject::postNotificationName(QStringLiteral("kZTFaxEditRemarksNotification"), QVariant::fromValue(m_fax));
}

void ZTFaxViewerController::cancelSending()
{
    if (m_fax)
        ZTObject::postNotificationName(QStringLiteral("kZTPauseSendFaxNotification"), QVariant::fromValue(m_fax));
}

void ZTFaxViewerController::retry()
{
    if (m_fax)
        ZTObject::postNotificationName(QStringLiteral("kZTRetryFaxNotification"), QVariant::fromValue(m_fax));
}

void ZTFaxViewerController::favoriteButtonClicked()
{
    if (m_fax && m_style != StyleTransmissionReport)
        ZTFaxStateChanges::modifyFavoriteStatus(m_fax, !m_fax->isFavorite());
    // The star shows what the fax is, whatever the click did.
    if (m_fax)
        m_favoriteButton->setSelected(m_fax->isFavorite(), 0);
}

void ZTFaxViewerController::windowButtonClicked()
{
    emit shouldWindow(this);
}

void ZTFaxViewerController::closeButtonClicked()
{
    emit shouldClose(this);
}

void ZTFaxViewerController::showMessage(const QString &text)
{
    m_actions->showMessage(text);
}

void ZTFaxViewerController::showMessageKey(const QString &key)
{
    m_actions->showMessageKey(key);
}

void ZTFaxViewerController::askDeleteFax()
{
    // The fax lists ask and delete their own.
    QPointer<ZTFaxViewerController> self(this);
    m_actions->askDelete(m_fax, m_style != StyleSendQueue && m_style != StyleHistory, [self](const ZTFaxModelPtr &) {
        if (self)
            self->deleteFromHistory();
    });
}

void ZTFaxViewerController::deleteFromHistory()
{
    if (!m_fax)
        return;
    startWait();
    QPointer<ZTFaxViewerController> self(this);
    m_actions->deleteFromHistory(m_fax, [self] {
        if (self)
            self->stopWait();
    });
}

// --- Print and save

void ZTFaxViewerController::print()
{
    if (!m_actions->hasContent(m_imageViewer))
        return;
    ZTFaxPrinting::askForPrinter(this, [this](QPrinter *printer, std::function<void(bool ok)> done) {
        printToPrinter(printer, std::move(done));
    });
}

void ZTFaxViewerController::printToPrinter(QPrinter *printer, std::function<void(bool ok)> done)
{
    // Only a fax of the lists is marked printed (the model keeps that to received faxes).
    m_actions->printToPrinter(m_fax, m_imageViewer, printer, m_style == StyleFaxList, std::move(done));
}

QString ZTFaxViewerController::exportFileName() const
{
    return ZTFaxActions::exportFileName(m_fax);
}

void ZTFaxViewerController::saveAs()
{
    QPointer<ZTFaxViewerController> self(this);
    m_actions->askExportPath(m_fax, m_imageViewer, [self](const QString &path) {
        if (self)
            self->saveAsFaxAtPath(path);
    });
}

void ZTFaxViewerController::saveAsFaxAtPath(const QString &path, std::function<void(bool ok)> done)
{
    if (!m_actions->hasContent(m_imageViewer)) {
        if (done)
            done(false);
        return;
    }
    QPointer<ZTFaxViewerController> self(this);
    startWait();
    m_actions->exportPDF(m_imageViewer, path, true, [self, done](bool success) {
        if (self) {
            if (success) {
                self->stopWaitWithSucces();
            } else {
                self->stopWait();
                self->showMessageKey(QStringLiteral("text_status_failed"));
            }
        }
        if (done)
            done(success);
    });
}
