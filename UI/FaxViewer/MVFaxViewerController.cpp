#include "FaxViewer/MVFaxViewerController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Alert/ZTAlert.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTSavePanel.h"
#include "Expand/Language/ZTLocalizedString.h"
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
#include "Model/Export/ZTAutomaticExportConfigure.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Fax/ZTFaxListNotifications.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Network/Fax/ZTDownloadFileSession.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {
struct ButtonInfo
{
    const char *tip;
    const char *image;
};
// Tool tips are keys, except the window button's fixed text.
const ButtonInfo kButtons[MVFaxViewerController::ButtonCount] = {
    {"action_zoom_in", "viewer_zoom_in_small"},
    {"action_zoom_out", "viewer_zoom_out_small"},
    {"action_rotate", "viewer_anticlockwise_rotate"},
    {"action_reply", "viewer_reply"},
    {"action_forwarding", "viewer_forwarding"},
    {"action_collect", "viewer_no_favorite"},
    {"action_print", "viewer_print"},
    {"action_save_as", "viewer_save_as"},
    {"action_delete", "viewer_delete"},
    {nullptr, "viewer_windowed"},
};
const QSize kIconSize(22, 22);
// Icon and a 6-point margin on every side.
const QSize kButtonSize(34, 34);
} // namespace

MVFaxViewerController::MVFaxViewerController(QWidget *parent) : MVBaseViewController(parent) {}

ZTImageViewer *MVFaxViewerController::imageViewer() const
{
    return m_imageViewer.data();
}

MVFaxViewerController::~MVFaxViewerController()
{
    cancelWork();
    cancelPrint();
}

void MVFaxViewerController::cancelPrint()
{
    // A cancelled job reports nothing; its folder goes with it.
    if (m_printJob)
        m_printJob->cancel();
    m_printJob.reset();
}

void MVFaxViewerController::initSubviews()
{
    initToolbarAndConstraintsWithParentView(this, 60);
    m_buttonsContainer = new QWidget(toolbar());
    for (int tag = 0; tag < ButtonCount; ++tag) {
        auto *button = new MVToolbarButton(m_buttonsContainer);
        button->setPadding(6);
        button->setFixedSize(kButtonSize);
        button->hide();
        connect(button, &QAbstractButton::clicked, this, [this, tag] { toolbarButtonClick(tag); });
        m_buttons.append(button);
    }
    m_closeButton = new MVToolbarButton(toolbar());
    m_closeButton->setPadding(6);
    m_closeButton->setFixedSize(kButtonSize);
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] { emit didClickCloseButton(); });

    m_infoContainer = new QWidget(this);
    m_infoContainer->setAutoFillBackground(true);
    m_leftLabel = new QLabel(m_infoContainer);
    m_sendToIcon = new QLabel(m_infoContainer);
    m_rightLabel = new QLabel(m_infoContainer);
    m_dateTimeLabel = new QLabel(m_infoContainer);
    for (QLabel *label : {m_leftLabel, m_rightLabel, m_dateTimeLabel})
        label->setTextFormat(Qt::PlainText); // server texts are never markup
    QFont small = m_dateTimeLabel->font();
    small.setPixelSize(12);
    m_dateTimeLabel->setFont(small);

    m_viewerContainer = new QWidget(this);
    m_viewerContainer->setAutoFillBackground(true);

    m_statusContainer = new QWidget(this);
    m_statusContainer->hide();
    m_progress = new QProgressBar(m_statusContainer);
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progressLabel = new QLabel(m_statusContainer);
    m_progressLabel->setAlignment(Qt::AlignCenter);
    m_progressLabel->setTextFormat(Qt::PlainText);
    m_errorLabel = new QLabel(m_statusContainer);
    m_errorLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    m_errorButton = new QPushButton(m_statusContainer);
    m_errorButton->setFlat(true);
    m_errorButton->setCursor(Qt::PointingHandCursor);
    m_errorButton->setIconSize(QSize(48, 48));
    m_errorButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    connect(m_errorButton, &QPushButton::clicked, this, [this] { downloadFaxFile(); });
    updateToolbarButtons();
}

void MVFaxViewerController::initConstraints()
{
    layoutViews();
}

void MVFaxViewerController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutViews();
}

void MVFaxViewerController::layoutViews()
{
    if (!m_infoContainer)
        return;
    const int w = width(), h = height();
    m_buttonsContainer->setGeometry(0, 0, qMin(460, w), 60);
    m_closeButton->move(w - 20 - m_closeButton->width(), (60 - m_closeButton->height()) / 2);
    m_infoContainer->setGeometry(0, 60, w, 40);
    const QSize left = m_leftLabel->sizeHint(), icon = m_sendToIcon->sizeHint(), right = m_rightLabel->sizeHint(),
                date = m_dateTimeLabel->sizeHint();
    const int dateX = w - 20 - date.width();
    m_dateTimeLabel->setGeometry(dateX, (40 - date.height()) / 2, date.width(), date.height());
    const int room = qMax(0, dateX - 20 - 30 - icon.width() - 8);
    const int leftWidth = qMin(left.width(), room / 2 + qMax(0, room / 2 - right.width()));
    m_leftLabel->setGeometry(30, (40 - left.height()) / 2, leftWidth, left.height());
    m_sendToIcon->setGeometry(30 + leftWidth + 4, (40 - icon.height()) / 2, icon.width(), icon.height());
    const int rightX = m_sendToIcon->geometry().right() + 5;
    m_rightLabel->setGeometry(rightX, (40 - right.height()) / 2, qMax(0, qMin(right.width(), dateX - 20 - rightX)),
                              right.height());
    m_viewerContainer->setGeometry(0, 100, w, qMax(0, h - 100));
    if (m_imageViewer)
        m_imageViewer->setGeometry(m_viewerContainer->rect());
    m_statusContainer->setGeometry((w - 200) / 2, (h - 100) / 2, 200, 130);
    m_progress->setGeometry(0, 50 - 3, 200, 6);
    m_progressLabel->setGeometry(0, 50 + 3 + 15, 200, 20);
    m_errorLabel->setGeometry(0, 50 + 28 + 6, 200, 40);
    m_errorButton->setGeometry(100 - 28, 50 - 28, 56, 56);
}

void MVFaxViewerController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    ZTObject::observeNotification(this, kZTFaxDownloadFileNotification, [this](const ZTNotification &notice) {
        if (!m_fax || notice.object.value<ZTFaxModelPtr>() != m_fax)
            return;
        m_progress->setValue(m_fax->getProgressPercent());
        m_progressLabel->setText(m_fax->getProgressString());
    });
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion, [this](const ZTNotification &notice) {
        if (m_fax && notice.object.value<ZTFaxModelPtr>() == m_fax)
            updateFavoriteButton();
    });
    ZTObject::observeNotification(this, kZTFaxDeletedPermanentlyNotification, [this](const ZTNotification &notice) {
        // A server history fax's window closes once the server deleted it.
        if (m_fax && m_type == 2 && notice.object.value<ZTFaxModelPtr>() == m_fax)
            ZTCloseViewWindow(this);
    });
    // The information bar names the contacts of the numbers it shows.
    for (const QString &name : {kZTUpdatedContactsNotification, kZTRemovedContactsNotification})
        ZTObject::observeNotification(this, name, [this](const ZTNotification &) { updateInfoBar(); });
}

void MVFaxViewerController::updateLocalizableStrings()
{
    for (int tag = 0; tag < m_buttons.size(); ++tag)
        m_buttons[tag]->setToolTip(kButtons[tag].tip ? ZTLocalizedString(kButtons[tag].tip) : QStringLiteral("Window"));
    m_closeButton->setToolTip(ZTLocalizedString("action_close"));
    m_errorButton->setToolTip(ZTLocalizedString("action_retry_download"));
    updateInfoBar();
}

void MVFaxViewerController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    const bool light = KKIsLightAppearance();
    const QColor back = light ? QColor(0xF7F7F7) : QColor(0x111111);
    const QColor pages = light ? QColor(0xECEDF0) : QColor(0x222222);
    const QColor text = light ? QColor(0x1D1D1F) : QColor(0xE8E8E8);
    for (QWidget *w : {static_cast<QWidget *>(this), m_infoContainer}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, back);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::ButtonText, text);
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    }
    QPalette palette = m_viewerContainer->palette();
    palette.setColor(QPalette::Window, pages);
    m_viewerContainer->setPalette(palette);
    m_dateTimeLabel->setStyleSheet(light ? QStringLiteral("color: rgba(0,0,0,0.8)") : QStringLiteral("color: rgba(255,255,255,0.8)"));
    // Our line icons in the ink of the appearance.
    for (int tag = 0; tag < m_buttons.size(); ++tag)
        m_buttons[tag]->setImage(MVFaxViewerIcons::icon(QString::fromLatin1(kButtons[tag].image), kIconSize), kIconSize);
    m_closeButton->setImage(MVFaxViewerIcons::icon(QStringLiteral("viewer_close"), kIconSize), kIconSize);
    m_errorButton->setIcon(MVFaxViewerIcons::icon(QStringLiteral("PicError"), QSize(48, 48), false));
    updateFavoriteButton();
    updateInfoBar();
}

// --- Fax and type

void MVFaxViewerController::viewFax(const ZTFaxModelPtr &fax, int page, unsigned type)
{
    if (m_imageViewer)
        m_imageViewer->show();
    m_statusContainer->hide();
    setType(type);
    m_viewPage = page;
    setFax(fax);
}

void MVFaxViewerController::setType(unsigned type)
{
    m_type = type;
    updateToolbarButtons();
}

void MVFaxViewerController::setWindowed(bool windowed)
{
    m_windowed = windowed;
    updateToolbarButtons();
}

void MVFaxViewerController::updateToolbarButtons()
{
    if (m_buttons.isEmpty())
        return;
    m_closeButton->setVisible(!m_windowed);
    int x = 20;
    for (int tag = 0; tag < m_buttons.size(); ++tag) {
        const bool hidden = (tag == Favorite && m_type != 0) || (tag == Delete && (m_type == 1 || m_type == 3)) ||
                            (tag == Windowed && m_windowed);
        MVToolbarButton *button = m_buttons[tag];
        button->setVisible(!hidden);
        if (hidden)
            continue;
        button->move(x, (60 - button->height()) / 2);
        x += button->width() + 10;
    }
}

void MVFaxViewerController::cancelWork()
{
    if (m_asyncOperation)
        m_asyncOperation->cancel();
    m_asyncOperation.reset();
    if (m_downloadSession)
        m_downloadSession->cancel();
    m_downloadSession = nullptr;
}

void MVFaxViewerController::setFax(const ZTFaxModelPtr &fax)
{
    cancelWork();
    m_fax = fax;
    m_fileData.clear();
    updateFavoriteButton();
    updateInfoBar();
    if (fax && fax->fileExists())
        decodeFax();
    else
        downloadFaxFile();
}

void MVFaxViewerController::updateFavoriteButton()
{
    if (m_buttons.isEmpty())
        return;
    // The filled star keeps its own colour; the outline follows the ink.
    const bool favourite = m_fax && m_fax->isFavorite();
    m_buttons[Favorite]->setImage(favourite ? MVFaxViewerIcons::icon(QStringLiteral("viewer_favorite"), kIconSize, false)
                                            : MVFaxViewerIcons::icon(QStringLiteral("viewer_no_favorite"), kIconSize),
                                  kIconSize);
}

void MVFaxViewerController::updateInfoBar()
{
    if (!m_leftLabel)
        return;
    if (!m_fax) {
        m_leftLabel->clear();
        m_rightLabel->clear();
        m_dateTimeLabel->clear();
        m_sendToIcon->clear();
        m_sendToIcon->setPixmap(QPixmap());
    } else {
        const bool received = m_fax->type() == ZTFaxModel::TypeInbox;
        m_leftLabel->setText(received ? m_fax->receiver() : m_fax->sender());
        m_sendToIcon->setPixmap(
            MVFaxViewerIcons::icon(received ? QStringLiteral("fax_receive_from") : QStringLiteral("fax_send_to"), QSize(16, 16))
                .pixmap(QSize(16, 16), devicePixelRatioF()));
        m_rightLabel->setText(m_fax->getTargetContactsTitle());
        m_dateTimeLabel->setText(m_fax->getDateTimeString());
    }
    layoutViews();
}

void MVFaxViewerController::showImageAtIndex(int index)
{
    if (m_imageViewer)
        m_imageViewer->showImageAtIndex(index);
}

void MVFaxViewerController::free()
{
    cancelWork();
    cancelPrint();
    if (m_imageViewer) {
        m_imageViewer->setImages({});
        m_imageViewer->deleteLater();
        m_imageViewer = nullptr;
    }
    m_fax = nullptr;
    m_fileData.clear();
    updateInfoBar();
    updateFavoriteButton();
    displayError();
}

// --- Download and decode

void MVFaxViewerController::displayProgress()
{
    if (m_imageViewer)
        m_imageViewer->hide();
    m_statusContainer->show();
    m_statusContainer->raise();
    m_errorButton->hide();
    m_errorLabel->hide();
    m_progress->show();
    m_progressLabel->show();
    m_progress->setValue(0);
    m_progressLabel->setText(QString());
}

void MVFaxViewerController::displayError()
{
    if (m_imageViewer)
        m_imageViewer->hide();
    m_statusContainer->show();
    m_statusContainer->raise();
    m_errorButton->show();
    m_progress->hide();
    m_progressLabel->hide();
    // The picture alone would not say what happened or what to do.
    m_errorLabel->setText(ZTLocalizedString(m_fax ? QStringLiteral("tips_fax_download_failed")
                                                  : QStringLiteral("tips_fax_not_available")));
    m_errorLabel->show();
}

void MVFaxViewerController::downloadFaxFile()
{
    if (!m_fax) {
        displayError();
        return;
    }
    displayProgress();
    QPointer<MVFaxViewerController> self(this);
    const ZTFaxModelPtr fax = m_fax;
    m_downloadSession = ZTDownloadFileSession::downloadFileWithFax(
        fax,
        [self, fax](auto &&...) {
            if (self && self->m_fax == fax)
                self->decodeFax();
        },
        [self, fax](auto &&...) {
            if (self && self->m_fax == fax)
                self->displayError();
        });
}

void MVFaxViewerController::resetImageViewer()
{
    if (m_imageViewer)
        m_imageViewer->deleteLater();
    m_imageViewer = KKMake<ZTImageViewer>(m_viewerContainer);
    m_imageViewer->setGeometry(m_viewerContainer->rect());
    m_imageViewer->show();
    connect(m_imageViewer, &ZTImageViewer::pageSaved, this, [this](bool ok) {
        if (!ok)
            showMessageKey(QStringLiteral("text_page_save_failed"));
    });
}

void MVFaxViewerController::showMessage(const QString &text)
{
    if (!text.isEmpty())
        ZTAskAlert::presentToWindowWithTitle(window(), text);
}

void MVFaxViewerController::showMessageKey(const QString &key)
{
    ZTAskAlert::presentToWindow(window(), key);
}

void MVFaxViewerController::decodeFax()
{
    m_statusContainer->hide();
    resetImageViewer();
    m_fileData = m_fax ? m_fax->getFileData() : QByteArray();
    QPointer<MVFaxViewerController> self(this);
    QPointer<ZTImageViewer> viewer(m_imageViewer);
    auto reportSkipped = [self, viewer] {
        if (self && viewer && viewer->skippedPageCount() > 0)
            self->showMessage(ZTLocalizedString("text_pages_skipped").arg(viewer->skippedPageCount()));
    };

    if (m_type == 3) {
        const QList<ZTTIFFImage> first = ZTTIFFImage::imagesWithData(m_fileData, 1);
        const QImage report = first.isEmpty() || !m_fax ? QImage() : ZTTransmissionReport::createImage(*m_fax, first.first().image());
        if (report.isNull()) {
            displayError();
            return;
        }
        m_imageViewer->setImages({report});
        emit pagesShown();
        return;
    }
    m_dynamicLoading = ZTTIFFImage::pageCountWithTIFFData(m_fileData) >= kDynamicPageCount;
    if (m_dynamicLoading) {
        const QByteArray data = m_fileData;
        const int page = m_viewPage;
        // On the next turn of the event loop, so the page area is laid out first.
        QTimer::singleShot(0, this, [self, viewer, data, page, reportSkipped] {
            if (!self || !viewer)
                return;
            viewer->setTIFFData(data);
            viewer->showImageAtIndex(page);
            reportSkipped();
            emit self->pagesShown();
        });
        return;
    }
    m_asyncOperation = ZTTIFFImage::decodeTIFFData(m_fileData, nullptr, [self, viewer, reportSkipped](const QVariant &, const QList<ZTTIFFImage> &pages) {
        if (!self)
            return;
        self->m_asyncOperation.reset();
        if (!viewer)
            return;
        QList<QImage> images;
        for (const ZTTIFFImage &page : pages)
            images.append(page.image());
        viewer->setImages(images);
        viewer->showImageAtIndex(self->m_viewPage);
        reportSkipped();
        emit self->pagesShown();
    });
}

// --- Print and save

ZTProgressAlertView *MVFaxViewerController::progressAlert() const
{
    return m_printJob ? m_printJob->progressAlert() : nullptr;
}

QString MVFaxViewerController::printTemporaryPath() const
{
    return m_printJob ? m_printJob->temporaryPath() : QString();
}

void MVFaxViewerController::print()
{
    ZTFaxPrinting::askForPrinter(this, [this](QPrinter *printer, std::function<void(bool ok)> done) {
        printToPrinter(printer, std::move(done));
    });
}

void MVFaxViewerController::printToPrinter(QPrinter *printer, std::function<void(bool ok)> done)
{
    const bool staticList = m_imageViewer && !m_imageViewer->images().isEmpty();
    if ((!staticList && m_fileData.isEmpty()) || m_printJob) {
        if (done)
            done(false);
        return;
    }
    QPointer<MVFaxViewerController> self(this);
    const ZTFaxModelPtr fax = m_fax;
    const unsigned type = m_type;
    const QList<QImage> pictures = staticList ? m_imageViewer->images() : QList<QImage>();
    // The printer goes back through `done` once no worker uses it, also when the viewer goes first.
    m_printJob = ZTFaxPrintJob::start(this, pictures, m_fileData, printer, [self, fax, type](ZTFaxPrintJob::Outcome outcome) {
        const bool printed = outcome == ZTFaxPrintJob::Printed;
        if (self) {
            self->m_printJob.reset();
            if (outcome == ZTFaxPrintJob::Failed)
                self->showMessageKey(QStringLiteral("tips_unknown_error"));
        }
        if (printed && type == 0 && fax && fax->type() == ZTFaxModel::TypeInbox)
            ZTFaxStateChanges::printed(fax);
    }, done);
    if (!m_printJob)
        showMessageKey(QStringLiteral("tips_unknown_error"));
}

QString MVFaxViewerController::exportFileName() const
{
    if (!m_fax)
        return QString();
    return ZTAutomaticExportConfigure::sharedConfigured()->exportFileNameWithFax(*m_fax);
}

void MVFaxViewerController::saveAs()
{
    const bool staticList = m_imageViewer && !m_imageViewer->images().isEmpty();
    if (!staticList && m_fileData.isEmpty())
        return;
    QPointer<MVFaxViewerController> self(this);
    ZTSavePanel::savePanelAtWindow(window(), QStringLiteral("pdf"), exportFileName(), [self](bool ok, const QUrl &url) {
        if (self && ok)
            self->saveAsFaxAtPath(url.toLocalFile());
    });
}

void MVFaxViewerController::saveAsFaxAtPath(const QString &path, std::function<void(bool ok)> done)
{
    QPointer<MVFaxViewerController> self(this);
    MVProgressHUD::showHUDAddedTo(this);
    auto result = [self, done](bool success) {
        if (self) {
            MVProgressHUD::hideHUDForView(self, false);
            if (success)
                MVProgressHUD::showSuccessHUDAddedTo(self);
            else
                self->showMessageKey(QStringLiteral("text_status_failed"));
        }
        if (done)
            done(success);
    };
    const bool staticList = m_imageViewer && !m_imageViewer->images().isEmpty();
    if (staticList && (m_type == 3 || m_fileData.isEmpty()))
        ZTPDFCreator::createPDF(m_imageViewer->images(), path, nullptr, result);
    else if (!m_fileData.isEmpty())
        ZTFaxExporter::exportPDF(path, m_fileData, nullptr, result);
    else
        result(false);
}

// --- Toolbar actions

void MVFaxViewerController::askDeleteFax()
{
    if (!m_fax)
        return;
    if (m_type != 1 && m_type != 2) {
        ZTObject::postNotificationName(kZTAskDeleteFaxNotification, QVariant::fromValue(m_fax));
        return;
    }
    QPointer<MVFaxViewerController> self(this);
    const ZTFaxModelPtr fax = m_fax;
    ZTAlert *sheet = ZTAskAlert::presentToWindow(
        window(), QStringLiteral("tips_are_you_sure_to_delete_this_fax"), [self, fax](bool yes) {
            if (!yes || !self)
                return;
            MVProgressHUD::showHUDAddedTo(self);
            ZTFaxStateChanges::deleteFromHistory(fax, [self](bool success, const QString &message) {
                if (!self)
                    return;
                MVProgressHUD::hideHUDForView(self, false);
                if (!success)
                    self->showMessage(message);
            });
        });
    // The OK of a deletion is red.
    if (sheet && sheet->okButton()) {
        QPalette red = sheet->okButton()->palette();
        red.setColor(QPalette::ButtonText, QColor(0xE0, 0x41, 0x3E));
        sheet->okButton()->setPalette(red);
    }
}

void MVFaxViewerController::toolbarButtonClick(int tag)
{
    switch (tag) {
    case ZoomIn:
        if (m_imageViewer)
            m_imageViewer->zoomIn();
        break;
    case ZoomOut:
        if (m_imageViewer)
            m_imageViewer->zoomOut();
        break;
    case Rotate:
        if (m_imageViewer)
            m_imageViewer->rotateImageLeft();
        break;
    case Reply:
    case Forward:
        ZTObject::postNotificationName(tag == Reply ? kZTReplyFaxNotification : kZTForwardFaxNotification,
                                       QVariant::fromValue(m_fax));
        emit didClickCloseButton();
        break;
    case Favorite:
        if (m_fax)
            ZTFaxStateChanges::modifyFavoriteStatus(m_fax, !m_fax->isFavorite());
        updateFavoriteButton();
        break;
    case Print:
        print();
        break;
    case SaveAs:
        saveAs();
        break;
    case Delete:
        askDeleteFax();
        break;
    case Windowed:
        emit didClickWindowedButton();
        break;
    }
}
