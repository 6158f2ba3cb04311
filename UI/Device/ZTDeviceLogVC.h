#pragma once

#include "Device/ZTDeviceBaseViewController.h"

#include <QDateTime>
#include <QPointer>
#include <functional>

class MVProgressBar;
class QAbstractButton;
class QDateEdit;
class QLabel;
class ZTDeviceBoxView;
class ZTDeviceLogSession;

// The server's log page: the user picks a range of days, the page downloads
// the server's daily logs of every day of it in one exchange, writes them as
// one text file named after the range into the Downloads folder (never over
// a file already there) and opens it. The same button cancels a download under way. Nothing is read when the
// page is shown.
class ZTDeviceLogVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceLogVC(QWidget *parent = nullptr);
    ~ZTDeviceLogVC() override;

    using FileOpener = std::function<bool(const QUrl &url)>;
    // How a written log is opened (the desktop's default application unless
    // set); a null opener restores that.
    static void setFileOpener(FileOpener opener);
    // The folder logs are written to; a null path means the user's Downloads.
    static void setDownloadDirectory(const QString &path);
    static QString downloadDirectory();

    // "yyyy_MM_dd-yyyy_MM_dd.txt" of the two days in the pickers' order.
    static QString fileNameForRange(const QDateTime &from, const QDateTime &to);

    void viewLog();
    bool isDownloading() const { return m_isDownloading; }
    bool isWorking() const override { return m_isDownloading || ZTDeviceBaseViewController::isWorking(); }
    QString workUnderWay() const override;
    // Writes the data as a new file of that name in the download folder (the
    // next free "<name> (n)" when the name is taken) and opens it; answers
    // whether it was written.
    bool downloadLogsSuccessful(const QByteArray &data, const QString &fileName);

    QDateEdit *fromDatePicker() const { return m_fromDatePicker; }
    QDateEdit *toDatePicker() const { return m_toDatePicker; }
    QAbstractButton *viewLogButton() const { return m_viewLogButton; }
    MVProgressBar *progressView() const { return m_progressView; }
    QLabel *progressLabel() const { return m_progressLabel; }
    ZTDeviceBoxView *box() const { return m_box; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }

private:
    void setIsDownloading(bool downloading);
    void cancelDownload();
    void showProgress(int percent);
    void styleLabels(bool light);

    QWidget *m_form = nullptr;
    ZTDeviceBoxView *m_box = nullptr;
    QLabel *m_timeFromLabel = nullptr;
    QLabel *m_timeToLabel = nullptr;
    QDateEdit *m_fromDatePicker = nullptr;
    QDateEdit *m_toDatePicker = nullptr;
    MVProgressBar *m_progressView = nullptr;
    QLabel *m_progressLabel = nullptr;
    QAbstractButton *m_viewLogButton = nullptr;
    QPointer<ZTDeviceLogSession> m_session;
    bool m_isDownloading = false;
};
