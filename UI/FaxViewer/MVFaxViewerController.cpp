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
const QSize kFaxViewerControllerButtonSize(34, 34);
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
    m_actions->cancelPrint();
}

void MVFaxViewerController::initSubviews()
{
    initToolbarAndConstraintsWithParentView(this, 60);
    m_buttonsContainer = new QWidget(toolbar());
    for (int tag = 0; tag < ButtonCount; ++tag) {
        auto *button = new MVToolbarButton(m_buttonsContainer);
        button->setPadding(6);
        button->setFixedSize(kFaxViewerControllerButtonSize);
        button->hide();
        connect(button, &QAbstractButton::clicked, this, [this, tag] { toolbarButtonClick(tag); });
        m_buttons.append(button);
    }
    m_closeButton = new MVToolbarButton(toolbar());
    m_closeButton->setPadding(6);
    m_closeButton->setFixedSize(kFaxViewerControllerButtonSize);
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
    m_actions->cancelWork();
}

void MVFaxViewerController::setFax(const ZTFaxModelPtr &fax)
{
    cancelWork();
    m_fax = fax;
    m_actions->forgetFile();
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
    m_actions->forgetFile();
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

void MVFaxViewerController::resetImageViewer()
{
    m_imageViewer = m_actions->replaceImageViewer(m_imageViewer, m_viewerContainer);
}

void MVFaxViewerController::showMessage(const QString &text)
{
    m_actions->showMessage(text);
}

void MVFaxViewerController::showMessageKey(const QString &key)
{
    m_actions->showMessageKey(key);
}

void MVFaxViewerController::decodeFax()
{
    m_statusContainer->hide();
    resetImageViewer();
    QPointer<MVFaxViewerController> self(this);
    auto shown = [self](ZTImageViewer *viewer) {
        if (!self)
            return;
        if (viewer->skippedPageCount() > 0)
            self->showMessage(ZTLocalizedString("text_pages_skipped").arg(viewer->skippedPageCount()));
        emit self->pagesShown();
    };
    if (m_type == 3) {
        if (!m_actions->showFile(m_fax, m_imageViewer, true, 0, [] { return 0; }, [self](ZTImageViewer *) {
                if (self)
                    emit self->pagesShown();
            }))
            displayError();
        return;
    }
    // On the next turn of the event loop, so the page area is laid out first.
    m_actions->showFile(m_fax, m_imageViewer, false, 0, [self] { return self ? self->m_viewPage : 0; }, shown);
}

// --- Print and save

ZTProgressAlertView *MVFaxViewerController::progressAlert() const
{
    return m_actions->progressAlert();
}

QString MVFaxViewerController::printTemporaryPath() const
{
    return m_actions->printTemporaryPath();
}

void MVFaxViewerController::print()
{
    ZTFaxPrinting::askForPrinter(this, [this](QPrinter *printer, std::function<void(bool ok)> done) {
        printToPrinter(printer, std::move(done));
    });
}

void MVFaxViewerController::printToPrinter(QPrinter *printer, std::function<void(bool ok)> done)
{
    const bool marksPrinted = m_type == 0 && m_fax && m_fax->type() == ZTFaxModel::TypeInbox;
    m_actions->printToPrinter(m_fax, m_imageViewer, printer, marksPrinted, std::move(done));
}

QString MVFaxViewerController::exportFileName() const
{
    return ZTFaxActions::exportFileName(m_fax);
}

void MVFaxViewerController::saveAs()
{
    QPointer<MVFaxViewerController> self(this);
    m_actions->askExportPath(m_fax, m_imageViewer, [self](const QString &path) {
        if (self)
            self->saveAsFaxAtPath(path);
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
    // A transmission report is its picture, not the file.
    if (!m_actions->exportPDF(m_imageViewer, path, m_type == 3, result))
        result(false);
}

void MVFaxViewerController::askDeleteFax()
{
    QPointer<MVFaxViewerController> self(this);
    m_actions->askDelete(m_fax, m_type != 1 && m_type != 2, [self](const ZTFaxModelPtr &fax) {
        if (!self)
            return;
        MVProgressHUD::showHUDAddedTo(self);
        self->m_actions->deleteFromHistory(fax, [self] {
            if (self)
                MVProgressHUD::hideHUDForView(self, false);
        });
    });
}

// --- Toolbar actions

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
        if (tag == Reply)
            ZTFaxActions::reply(m_fax);
        else
            ZTFaxActions::forward(m_fax);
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
