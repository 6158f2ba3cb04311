#pragma once

#include "Base/Cell/ZTTableViewCell.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QImage>
#include <QList>

class MVProgressIndicator;
class QMenu;
class ZTFaxDirectionView;
class ZTImageView;
class ZTLabel;
class ZTProfilePicBtn;
class ZTThumbnailsView;
class ZTView;

// The 170-point row of the older inbox for one received fax: who sent it to
// whom, the matching contact's picture or initials, caller number, server,
// remarks, time, read/favourite and handled marks, and the file's download
// state with its percentage or the page thumbnails. A click opens the page
// under the pointer in the viewer (or asks for the file again when there are
// no pages to show); a secondary click opens the fax's menu.
class ZTInboxCell : public ZTTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 170;
    static constexpr double kThumbnailPitch = 95; // 85 wide + 10 apart

    enum class DownloadState { NoDownload, Downloading, Completed, PictureError, Failed };

    explicit ZTInboxCell(QWidget *parent = nullptr);

    ZTFaxModelPtr fax() const { return m_fax; }
    void setFax(const ZTFaxModelPtr &fax);

    // The row's menu, built anew each time; none while selecting.
    QMenu *menu();
    void setSelecting(bool selecting) override;

    void setupSender();
    void setupFaxStatus();
    void setupContactsLabel();
    void setupDateTime();
    void setupDowloadFileStatus();
    // The page a click at x (cell coordinates) opens: its thumbnail's index, else 0.
    static int pageIndexForClick(double x, double thumbnailsLeft, int thumbnailCount);
    // The two mark names: favourite or unread first, then the handled state.
    static QStringList statusImageNames(const ZTFaxModel &fax);
    // The text, or "unknown" when it is empty.
    static QString nonnullString(const QString &text);

    QList<QImage> thums() const { return m_thums; }
    void setThums(const QList<QImage> &images);
    DownloadState downloadState() const { return m_downloadState; }
    QStringList statusNames() const { return m_statusNames; }

    ZTLabel *contactsLabel() const { return m_contactsLabel; }
    ZTLabel *callerIDLabel() const { return m_callerIDLabel; }
    ZTFaxDirectionView *senderLabel() const { return m_senderLabel; }
    ZTLabel *deviceLabel() const { return m_deviceLabel; }
    ZTLabel *remarkLabel() const { return m_remarkLabel; }
    ZTLabel *timeLabel() const { return m_timeLabel; }
    ZTLabel *progressLabel() const { return m_progressLabel; }
    ZTProfilePicBtn *profilePicBtn() const { return m_profilePicBtn; }
    ZTThumbnailsView *thumbnailsView() const { return m_thumbnailsView; }
    ZTView *downloadView() const { return m_downloadView; }
    MVProgressIndicator *loadingView() const { return m_loadingView; }
    ZTImageView *errorView() const { return m_errorView; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void layoutContentSubViewsFrame() override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void noDownload();
    void downloading();
    void downloadCompletd();
    void downloadFailed();
    void pictureError();
    void setLoadingViewHidden(bool hidden);
    void showDownloadView(bool spinner, const QString &errorImage);
    void postFaxNotification(const QString &name);
    void applyDownloadViewColors(bool dark);

    ZTFaxModelPtr m_fax;
    QList<QImage> m_thums;
    DownloadState m_downloadState = DownloadState::NoDownload;
    QStringList m_statusNames;
    bool m_dark = false;

    ZTLabel *m_timeLabel = nullptr;
    ZTLabel *m_contactsLabel = nullptr;
    ZTLabel *m_callerIDLabel = nullptr;
    ZTFaxDirectionView *m_senderLabel = nullptr;
    ZTLabel *m_deviceLabel = nullptr;
    ZTLabel *m_remarkLabel = nullptr;
    ZTLabel *m_progressLabel = nullptr;
    ZTImageView *m_callerIDIcon = nullptr;
    ZTImageView *m_senderIcon = nullptr;
    ZTImageView *m_deviceIcon = nullptr;
    ZTImageView *m_remarkIcon = nullptr;
    ZTImageView *m_statusViewTop = nullptr;
    ZTImageView *m_statusViewBottom = nullptr;
    ZTProfilePicBtn *m_profilePicBtn = nullptr;
    ZTThumbnailsView *m_thumbnailsView = nullptr;
    ZTView *m_downloadView = nullptr;
    MVProgressIndicator *m_loadingView = nullptr;
    ZTImageView *m_errorView = nullptr;
};
