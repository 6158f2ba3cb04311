/*
 * Lets the user pick a range of days, downloads the server's log for that range through one
 * ZTDeviceLogSession, writes the bytes to a new file in the download folder and opens it. viewLog
 * both starts and cancels: while m_isDownloading is set the button reads Cancel, the date pickers
 * are locked and a second press ends the session. The progress, success and failure callbacks each
 * check the reply guard and m_isDownloading first, so answers arriving after a cancel or after the
 * page is gone do nothing. Every end of a download, whether success, failure or cancel, emits
 * workFinished once the page is idle again.
 */
#include "Device/ZTDeviceLogVC.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/MVProgressBar.h"
#include "Base/ZTSavePanel.h"
#include "Device/ZTDeviceBoxForm.h"
#include "Device/ZTDeviceBoxView.h"
#include "Device/ZTDeviceButtonFit.h"
#include "Device/ZTDeviceFormStyle.h"
#include "Expand/Date/ZTDate.h"
#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Imaging/PDF/ZTExportDestination.h"
#include "Network/Files/ZTDeviceLogSession.h"

#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QIODevice>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Shared by every log page; an empty function means downloadLogsSuccessful falls back to
// QDesktopServices.
ZTDeviceLogVC::FileOpener &fileOpener()
{
    static ZTDeviceLogVC::FileOpener opener;
    return opener;
}

// Shared by every log page; only a null string counts as no override, so an empty but non-null
// path is kept as the folder.
QString &downloadDirectoryOverride()
{
    static QString path;
    return path;
}

QDateEdit *deviceLogMakeDatePicker(QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setFixedHeight(28);
    picker->setMinimumWidth(150);
    return picker;
}

} // namespace

ZTDeviceLogVC::ZTDeviceLogVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
{
}

ZTDeviceLogVC::~ZTDeviceLogVC()
{
    // A download still running has nobody left to report to.
    if (m_session)
        m_session->cancel();
}

void ZTDeviceLogVC::setFileOpener(FileOpener opener)
{
    fileOpener() = std::move(opener);
}

void ZTDeviceLogVC::setDownloadDirectory(const QString &path)
{
    downloadDirectoryOverride() = path;
}

QString ZTDeviceLogVC::downloadDirectory()
{
    const QString &path = downloadDirectoryOverride();
    // isNull rather than isEmpty: an empty non-null override is returned as is, and
    // downloadLogsSuccessful then writes nothing and shows its alert.
    return path.isNull() ? ZTSavePanel::downloadDirectoryPath() : path;
}

QString ZTDeviceLogVC::fileNameForRange(const QDateTime &from, const QDateTime &to)
{
    // The two dates are passed in the pickers' order without sorting, so a range picked backwards
    // gives a name in that backward order.
    return ZTDate::stringFromDate(from, to) + QStringLiteral(".txt");
}

void ZTDeviceLogVC::setUpUI()
{
    const ZTDeviceBoxForm frame = ZTDeviceBoxForm::makeOnPage(this);
    m_form = frame.form;
    m_box = frame.box;
    QVBoxLayout *formLayout = frame.column;

    QWidget *content = m_box->contentView();
    QFormLayout *grid = ZTDeviceFormStyle::makeFormLayout(content, 15, 15);
    m_timeFromLabel = new QLabel(content);
    m_timeToLabel = new QLabel(content);
    m_fromDatePicker = deviceLogMakeDatePicker(content);
    m_toDatePicker = deviceLogMakeDatePicker(content);
    const QDate today = QDate::currentDate();
    // By default the range ends today and starts at the date ZTDate::dateByAddingYear gives for
    // offsets 0, 0, -6 from now.
    m_fromDatePicker->setDate(ZTDate::dateByAddingYear(QDateTime::currentDateTime(), 0, 0, -6).date());
    m_toDatePicker->setDate(today);
    const auto pickerRow = [](QDateEdit *picker) {
        auto *row = new QHBoxLayout;
        row->addWidget(picker);
        row->addStretch(1);
        return row;
    };
    grid->addRow(m_timeFromLabel, pickerRow(m_fromDatePicker));
    grid->addRow(m_timeToLabel, pickerRow(m_toDatePicker));

    m_progressView = new MVProgressBar(content);
    // Matches the 0 to 100 percent the session reports to showProgress.
    m_progressView->setMaxValue(100);
    m_progressView->setFixedHeight(4);
    m_progressView->hide();
    grid->addRow(m_progressView);
    // The bar alone shows nothing until the first block arrives.
    m_progressLabel = new QLabel(content);
    m_progressLabel->hide();
    grid->addRow(m_progressLabel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *viewLogButton = new MVThemeButton(m_form);
    viewLogButton->setPadding(QMarginsF(16, 4, 16, 4));
    viewLogButton->setFixedHeight(30);
    viewLogButton->setMinimumWidth(100);
    connect(viewLogButton, &QAbstractButton::clicked, this, [this] { viewLog(); });
    m_viewLogButton = viewLogButton;
    buttons->addWidget(viewLogButton);
    formLayout->addLayout(buttons);

    ZTDeviceBaseViewController::setUpUI();
}

void ZTDeviceLogVC::setUpLocalizableStrings()
{
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    m_box->setTitle(ZTLocalizedString(QStringLiteral("text_device_log")));
    m_timeFromLabel->setText(ZTLocalizedString(QStringLiteral("text_time_from")));
    m_timeToLabel->setText(ZTLocalizedString(QStringLiteral("text_to")));
    const QLocale locale = ZTCurrentLocale();
    for (QDateEdit *picker : {m_fromDatePicker, m_toDatePicker}) {
        picker->setLocale(locale);
        picker->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat));
    }
    // The text depends on m_isDownloading, which is why every change of that state is followed by
    // another call to this method.
    m_viewLogButton->setText(ZTLocalizedString(m_isDownloading ? QStringLiteral("action_cancel")
                                                                : QStringLiteral("action_view_log")));
    ZTDeviceFitButton(m_viewLogButton, 100);
}

void ZTDeviceLogVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    styleLabels(true);
}

void ZTDeviceLogVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    styleLabels(false);
}

void ZTDeviceLogVC::styleLabels(bool light)
{
    ZTDeviceFormStyle::styleLabels({m_timeFromLabel, m_timeToLabel}, light);
}

// Also resets the shown progress to 0 on both start and stop, and locks the pickers so the range
// the file is named after cannot change mid-download.
void ZTDeviceLogVC::setIsDownloading(bool downloading)
{
    m_isDownloading = downloading;
    m_progressView->setVisible(downloading);
    m_progressLabel->setVisible(downloading);
    showProgress(0);
    m_fromDatePicker->setEnabled(!downloading);
    m_toDatePicker->setEnabled(!downloading);
}

void ZTDeviceLogVC::showProgress(int percent)
{
    m_progressView->setDoubleValue(percent);
    m_progressLabel->setText(ZTLocalizedString(QStringLiteral("text_downloading_log_percent")).arg(percent));
}

void ZTDeviceLogVC::cancelDownload()
{
    // m_session is a QPointer, so a session that has already been deleted is simply skipped here.
    if (m_session)
        m_session->cancel();
    m_session = nullptr;
    m_progressView->setDoubleValue(0);
    setIsDownloading(false);
    setUpLocalizableStrings();
    // Lets a host holding this page after the user left it release the page now that no download
    // runs.
    emit workFinished();
}

QString ZTDeviceLogVC::workUnderWay() const
{
    return m_isDownloading ? outcomeText(QStringLiteral("tips_server_work_log_download"))
                           : ZTDeviceBaseViewController::workUnderWay();
}

void ZTDeviceLogVC::viewLog()
{
    if (m_isDownloading) {
        cancelDownload();
        return;
    }
    if (!device() || !checkPermission())
        return;
    // Both ends are taken at the start of their day; the file name and the request use exactly
    // these two values.
    const QDateTime from = m_fromDatePicker->date().startOfDay();
    const QDateTime to = m_toDatePicker->date().startOfDay();
    const QString fileName = fileNameForRange(from, to);
    setIsDownloading(true);
    m_progressView->setDoubleValue(0);
    setUpLocalizableStrings();

    // Every callback tests alive() before touching self; the finish lambda is only ever run after
    // that test.
    auto alive = replyGuard();
    QPointer<ZTDeviceLogVC> self(this);
    auto finish = [self] {
        self->m_session = nullptr;
        self->m_progressView->setDoubleValue(0);
        self->setIsDownloading(false);
        self->setUpLocalizableStrings();
    };
    m_session = ZTDeviceLogSession::downloadWithFromDate(
        from, to, device()->endpoint(),
        [self, alive](qint64, qint64, int percent) {
            if (alive() && self->m_isDownloading)
                self->showProgress(percent);
        },
        [self, alive, finish, fileName](const QByteArray &data) {
            // A result that arrives after a cancel finds m_isDownloading false and is dropped, so
            // a cancelled log is never written.
            if (!alive() || !self->m_isDownloading)
                return;
            // The page is made idle before the file is written and before workFinished, so
            // isWorking is already false when the host reacts to the signal.
            finish();
            self->downloadLogsSuccessful(data, fileName);
            emit self->workFinished();
        },
        [self, alive, finish](int, const QString &message) {
            if (!alive() || !self->m_isDownloading)
                return;
            finish();
            // The page may have been left behind: the outcome names its server.
            self->showError(self->outcomeText(QStringLiteral("tips_log_download_failed_from"), message), [self] {
                if (self)
                    self->viewLog();
            });
            emit self->workFinished();
        });
}

bool ZTDeviceLogVC::downloadLogsSuccessful(const QByteArray &data, const QString &fileName)
{
    const QString folder = downloadDirectory();
    QString path;
    // The name is made from two dates, so it never leaves the folder. A file
    // already there (an earlier download of the range, or the user's own) is
    // kept: the log takes the next free "<name> (n).txt", as exports do.
    if (!folder.isEmpty() && QDir(folder).exists() && !fileName.contains(QLatin1Char('/'))) {
        path = ZTExportDestination::writeNewFile(QDir(folder).filePath(fileName), [&data](QIODevice &out) {
            // A short write counts as a failure of the writer.
            return out.write(data) == data.size();
        });
    }
    if (path.isEmpty()) {
        ZTAskAlert::presentToWindowWithTitle(window(), outcomeText(QStringLiteral("tips_log_not_saved_from")));
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // The opener's result is ignored: the method answers true whenever a file was written.
    if (fileOpener())
        fileOpener()(url);
    else
        QDesktopServices::openUrl(url);
    return true;
}
