/*
 * The firmware page unpacks the chosen package on a worker thread, uploads the resulting image
 * through an update session, and separately asks the server to restart. Three members mark work in
 * flight: m_unpacking, a shared stop flag; m_session, the upload; and m_restartSession, the
 * restart. isWorking reports true while any of them is set. Control runs from updateButtonClicked
 * to the worker, back on the main queue to endUnpacking, then to upload or uploadFailed. Each
 * outcome ends in workFinished, and every asynchronous callback holds a QPointer so it does
 * nothing once the page is gone.
 */
#include "Device/ZTDeviceUpdateVC.h"

#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/MVProgressBar.h"
#include "Base/ZTPlainToolTip.h"
#include "Base/ZTSavePanel.h"
#include "Device/ZTDeviceBoxForm.h"
#include "Device/ZTDeviceBoxView.h"
#include "Device/ZTDeviceButtonFit.h"
#include "Device/ZTDeviceFormStyle.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTMainQueue.h"
#include "Foundation/ZTOperationQueue.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Update/ZTDeviceUpdateSession.h"
#include "Network/Update/ZTFirmwarePackage.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

ZTDeviceUpdateVC::ZTDeviceUpdateVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
{
}

// Raising the flag makes a worker that is still unpacking stop at its next progress report; its
// main-queue reply then finds the page gone and deletes any image it wrote.
ZTDeviceUpdateVC::~ZTDeviceUpdateVC()
{
    if (m_unpacking)
        m_unpacking->store(true);
    if (m_session)
        m_session->cancel();
    if (m_restartSession)
        m_restartSession->cancel();
}

// Names the work that leaving the page would cut short: upload and unpacking share one text, a
// pending restart has its own, and otherwise the base class answers.
QString ZTDeviceUpdateVC::workUnderWay() const
{
    // Unpacking is the upload's first step: stopping it stops the upload.
    if (isUploading() || isUnpacking())
        return outcomeText(QStringLiteral("tips_server_work_firmware_upload"));
    if (isRestarting())
        return outcomeText(QStringLiteral("tips_server_work_restart"));
    return ZTDeviceBaseViewController::workUnderWay();
}

void ZTDeviceUpdateVC::setUpUI()
{
    // makeOnPage supplies the form, the titled box and the column below the box; the two buttons
    // go into that column, outside the box.
    const ZTDeviceBoxForm frame = ZTDeviceBoxForm::makeOnPage(this);
    m_form = frame.form;
    m_box = frame.box;
    QVBoxLayout *formLayout = frame.column;

    QWidget *content = m_box->contentView();
    QFormLayout *grid = ZTDeviceFormStyle::makeFormLayout(content, 10, 15);
    m_titleLabel = new QLabel(content);
    m_titleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pathControl = new QLineEdit(content);
    // The path is filled only by selectedFile; with the field read-only and unfocusable, the user
    // cannot type a path.
    m_pathControl->setReadOnly(true);
    m_pathControl->setFixedHeight(28);
    m_pathControl->setMinimumWidth(140);
    m_pathControl->setFocusPolicy(Qt::NoFocus);
    auto *browse = new QPushButton(content);
    browse->setFixedHeight(28);
    connect(browse, &QAbstractButton::clicked, this, [this] { selectFileButtonClicked(); });
    m_selectFileButton = browse;
    auto *fileRow = new QHBoxLayout;
    fileRow->setSpacing(10);
    fileRow->addWidget(m_pathControl, 1);
    fileRow->addWidget(browse);
    grid->addRow(m_titleLabel, fileRow);

    m_progressView = new MVProgressBar(content);
    // The bar runs from 0 to 100, because both the unpacking and the upload report whole
    // percentages.
    m_progressView->setMaxValue(100);
    m_progressView->setFixedHeight(4);
    grid->addRow(m_progressView);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *restart = ZTDeviceFormStyle::makeButton(m_form, 100);
    connect(restart, &QAbstractButton::clicked, this, [this] { restartButtonClicked(); });
    m_restartButton = restart;
    auto *update = ZTDeviceFormStyle::makeButton(m_form, 100);
    connect(update, &QAbstractButton::clicked, this, [this] { updateButtonClicked(); });
    m_updateButton = update;
    // Two long titles: each button on a row of its own, so neither is cut.
    auto *restartRow = new QHBoxLayout;
    restartRow->addWidget(restart);
    restartRow->addStretch(1);
    formLayout->addLayout(restartRow);
    buttons->addStretch(1);
    buttons->addWidget(update);
    formLayout->addLayout(buttons);

    ZTDeviceBaseViewController::setUpUI();
}

void ZTDeviceUpdateVC::setUpLocalizableStrings()
{
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    m_box->setTitle(ZTLocalizedString(QStringLiteral("text_update_firmware")));
    m_pathControl->setPlaceholderText(ZTLocalizedString(QStringLiteral("text_select_package")));
    m_titleLabel->setText(ZTLocalizedStringWithColon(QStringLiteral("text_upgrade_file")));
    m_selectFileButton->setText(ZTLocalizedString(QStringLiteral("action_browse")));
    m_restartButton->setText(ZTLocalizedString(QStringLiteral("action_reboot_the_server")));
    m_updateButton->setText(ZTLocalizedString(QStringLiteral("action_start_upgrade")));
    // The buttons are fitted after their texts are set, since the width they need depends on the
    // localised title; 100 matches the value they were made with.
    ZTDeviceFitButton(m_restartButton, 100);
    ZTDeviceFitButton(m_updateButton, 100);
}

void ZTDeviceUpdateVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    style(true);
}

void ZTDeviceUpdateVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    style(false);
}

void ZTDeviceUpdateVC::style(bool light)
{
    ZTDeviceFormStyle::styleLabel(m_titleLabel, light);
}

void ZTDeviceUpdateVC::selectFileButtonClicked()
{
    // A panel that is already open is not opened twice; m_openPanel is a QPointer, so it becomes
    // null once the dialog is destroyed.
    if (m_openPanel)
        return;
    QPointer<ZTDeviceUpdateVC> self(this);
    m_openPanel = ZTOpenPanel::openPanelAtWindow(window(), true, false, false, QStringLiteral("img"),
                                                 [self](bool ok, const QList<QUrl> &urls) {
                                                     // Only an accepted panel with at least one URL
                                                     // counts, and only its first URL is used.
                                                     if (self && ok && !urls.isEmpty())
                                                         self->selectedFile(urls.first());
                                                 });
}

void ZTDeviceUpdateVC::selectedFile(const QUrl &url)
{
    m_url = url;
    // A URL that is not a local file gives an empty path, which updateButtonClicked later refuses.
    const QString path = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : QString();
    m_pathControl->setText(path);
    // A long path shows its end, the package's name; the whole of it is in the tool tip.
    m_pathControl->setCursorPosition(int(path.size()));
    ZTPlainToolTip::set(m_pathControl, path);
}

void ZTDeviceUpdateVC::updateButtonClicked()
{
    // A second click while an upload or unpacking is running does nothing, as does a click with no
    // device or without permission.
    if (m_session || m_unpacking || !device() || !checkPermission())
        return;
    const QString path = m_url.isLocalFile() ? m_url.toLocalFile() : QString();
    // The file is checked again at click time, because it may have been moved or deleted since it
    // was chosen.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;

    // A package may hold an image of 512 MB: it is unpacked on a worker, its
    // progress on the bar, under the page's wait and, when it takes a while,
    // an overlay that offers Cancel.
    auto stop = std::make_shared<std::atomic_bool>(false);
    // Each start gets its own flag. Every callback compares its flag with m_unpacking, so the
    // replies of a cancelled or replaced run change nothing on the page.
    m_unpacking = stop;
    m_progressView->setDoubleValue(0);
    startWait();
    QPointer<ZTDeviceUpdateVC> self(this);
    // After 400 ms the overlay appears, but only if this same run is still unpacking and no
    // overlay is up; it offers Cancel after kUnpackCancelAfterSeconds, and Cancel calls
    // cancelUnpacking.
    QTimer::singleShot(kUnpackOverlayAfterMs, this, [self, stop] {
        if (!self || self->m_unpacking != stop || self->m_unpackOverlay)
            return;
        self->m_unpackOverlay = ZTAlertView::animateAtView(self, QStringLiteral("text_unpacking_firmware"),
                                                           kUnpackCancelAfterSeconds, [self] {
                                                               if (self)
                                                                   self->cancelUnpacking();
                                                           });
    });
    const QString folder = ZTFileHelper::tempFilesDirectoryPath();
    ZTOperationQueue::executeBlock([self, stop, path, folder] {
        // Starting at -1 makes the first report post even when it is 0%.
        int shown = -1;
        const QString image = ZTFirmwarePackage::unpackImage(path, folder, [&](qint64 written, qint64 total) {
            // For example, 256 MB written of 512 MB gives 50. A post to the main queue happens
            // only when the whole percentage changes, so there are at most 101 posts. A total of 0
            // gives 0.
            const int percent = total > 0 ? int(written * 100 / total) : 0;
            if (percent != shown) {
                shown = percent;
                ZTMainQueue::async([self, stop, percent] {
                    if (self && self->m_unpacking == stop)
                        self->m_progressView->setDoubleValue(percent);
                });
            }
            // Returning false tells unpackImage to stop once cancelUnpacking or the destructor has
            // raised the flag.
            return !stop->load();
        });
        ZTMainQueue::async([self, stop, image] {
            // A cancelled or abandoned unpacking leaves nothing behind.
            if (!self || self->m_unpacking != stop || stop->load()) {
                if (!image.isEmpty())
                    QFile::remove(image);
                return;
            }
            // The wait and any overlay end before the result is acted on, whether it succeeded or
            // failed.
            self->endUnpacking();
            // An empty result is reported as a refused package: passing true turns the generic
            // command-failure text into the invalid-package message.
            if (image.isEmpty()) {
                self->uploadFailed(ZTSessionStatus::CommandFailed,
                                   ZTSessionStatus::message(ZTSessionStatus::CommandFailed), true);
                return;
            }
            self->upload(image);
        });
    });
}

// Only the flag is raised here; the worker stops at its next progress call, and its reply, finding
// m_unpacking changed, deletes any image. workFinished is emitted here because no later reply will
// emit it.
void ZTDeviceUpdateVC::cancelUnpacking()
{
    if (!m_unpacking)
        return;
    m_unpacking->store(true);
    endUnpacking();
    m_progressView->setDoubleValue(0);
    emit workFinished();
}

void ZTDeviceUpdateVC::endUnpacking()
{
    // Clearing the flag first means a progress post already queued for this run no longer moves
    // the bar.
    m_unpacking = nullptr;
    stopWait();
    if (m_unpackOverlay)
        m_unpackOverlay->dismiss();
    m_unpackOverlay = nullptr;
}

void ZTDeviceUpdateVC::upload(const QString &imagePath)
{
    // Nothing else deletes the unpacked image, so it is removed here when the upload cannot start.
    if (!device() || !checkPermission()) {
        QFile::remove(imagePath);
        emit workFinished();
        return;
    }
    QPointer<ZTDeviceUpdateVC> self(this);
    // The session checks the image before it connects; a failure that
    // arrives while it is being started is the package's, not the server's.
    auto starting = std::make_shared<bool>(true);
    auto session = ZTDeviceUpdateSession::uploadUnpackedImage(
        imagePath, device()->endpoint(),
        [self](qint64, qint64, int percent) {
            if (self)
                self->m_progressView->setDoubleValue(percent);
        },
        [self] {
            if (!self)
                return;
            // m_session is cleared before workFinished, so isUploading is already false when
            // listeners ask.
            self->m_session = nullptr;
            // The page may have been left behind: the outcome names its server.
            ZTAskAlert::presentToWindowWithTitle(
                self->window(), self->outcomeText(QStringLiteral("tips_upload_upgrade_file_success_to")));
            emit self->workFinished();
        },
        [self, starting](int status, const QString &message) {
            if (self)
                self->uploadFailed(status, message, *starting);
        });
    *starting = false;
    m_session = session;
}

void ZTDeviceUpdateVC::uploadFailed(int status, const QString &message, bool packageRefused)
{
    m_session = nullptr;
    QString reason = message;
    // Only the exact generic command-failure text from the start-up phase is replaced; every other
    // message is shown unchanged.
    if (packageRefused && status == ZTSessionStatus::CommandFailed
        && message == ZTSessionStatus::message(ZTSessionStatus::CommandFailed))
        reason = ZTLocalizedString(QStringLiteral("tips_firmware_package_invalid"));
    QPointer<ZTDeviceUpdateVC> self(this);
    // Retry repeats the whole start, including a fresh unpacking of the file still chosen.
    showError(outcomeText(QStringLiteral("tips_upload_upgrade_file_failed_to"), reason), [self] {
        if (self)
            self->updateButtonClicked();
    });
    emit workFinished();
}

void ZTDeviceUpdateVC::restartButtonClicked()
{
    if (!device() || !checkPermission())
        return;
    QPointer<ZTDeviceUpdateVC> self(this);
    // The restart is asked for only after Yes, and only if the page still exists.
    ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_reboot_server_description"), [self](bool yes) {
        if (yes && self)
            self->rebootDevice();
    });
}

void ZTDeviceUpdateVC::rebootDevice()
{
    // A restart that is still awaiting its answer is not requested a second time.
    if (m_restartSession || !device() || !checkPermission())
        return;
    // The restart is work of its own: its answer is shown even when the user
    // looked at another page meanwhile.
    QPointer<ZTDeviceUpdateVC> self(this);
    m_restartSession = ZTDeviceUpdateSession::rebootDevice(
        device()->endpoint(),
        [self] {
            if (!self)
                return;
            self->m_restartSession = nullptr;
            ZTAskAlert::presentToWindowWithTitle(self->window(),
                                                 self->outcomeText(QStringLiteral("tips_reboot_server_success_of")));
            emit self->workFinished();
        },
        [self](int, const QString &message) {
            if (!self)
                return;
            self->m_restartSession = nullptr;
            self->showError(self->outcomeText(QStringLiteral("tips_reboot_server_failed_of"), message), [self] {
                if (self)
                    self->rebootDevice();
            });
            emit self->workFinished();
        });
    // A session that is already closing when the call returns is not kept as the pending restart.
    if (m_restartSession && m_restartSession->isClosing())
        m_restartSession = nullptr;
}
