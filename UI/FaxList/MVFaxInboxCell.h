#pragma once

#include "FaxList/MVFaxListBaseTableViewCell.h"

#include <QImage>
#include <QList>

class MVImageView;
class MVProgressIndicator;
class QLabel;
class ZTProfilePicBtn;
class ZTThumbnailsView;

// The row of the newer inbox list: the sender's avatar with up to two status
// marks, the contact names, caller number, sender and receiver, the server,
// the remark, the time and a strip of page thumbnails. Until the file is
// here, the strip's first place shows its download state live (spinner,
// percentage, failure icon). Every server and machine text is plain text.
class MVFaxInboxCell : public MVFaxListBaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 160;
    static constexpr QSize kThumbnailSize{85, 110};
    static constexpr int kTextColumnWidth = 190;
    static constexpr int kWideTextColumnWidth = 420;
    // The text column's width in a row with `room` right of the picture.
    static int textColumnWidth(int room);
    static constexpr int kThumbnailSpacing = 10;

    // What the download box shows.
    enum class DownloadState { Waiting, Downloading, Failed, PictureError, Loading, Thumbnails };

    explicit MVFaxInboxCell(QWidget *parent = nullptr);

    void setFax(const ZTFaxModelPtr &fax) override;
    void updateFaxStatusViews() override;
    void updateContactsLabel() override;
    void updateDateTimeLabel() override;
    QMenu *menu() override;

    // The two status marks of a fax, in order (image names; none, one or two).
    static QStringList statusMarkNames(const ZTFaxModel &fax);

    void updateDowloadFileStatus();
    void waitingForDownload();
    void downloading();
    void downloadFailed();
    void pictureError();
    void downloadCompletd();
    // A thumbnail delivery for the fax of that ID (dropped when the row shows another fax now).
    void thumbnailsDelivered(qint64 faxID, const QList<QImage> &images);
    DownloadState downloadState() const { return m_downloadState; }

    // Menu actions.
    void reply();
    void forwarding();
    void modifyReadStatus();
    void markAllAsRead();
    void favorite();
    void distribute();
    void remarks();
    void askDelete();

    // Views, for the list and for tests.
    ZTProfilePicBtn *profilePhotoButton() const { return m_profilePhotoButton; }
    MVImageView *statusIconView1() const { return m_statusIconView1; }
    MVImageView *statusIconView2() const { return m_statusIconView2; }
    QStringList statusIconNames() const { return m_statusIconNames; }
    QLabel *contactsLabel() const { return m_contactsLabel; }
    QLabel *calleridLabel() const { return m_calleridLabel; }
    QLabel *senderLabel() const { return m_senderLabel; }
    QLabel *receiverLabel() const { return m_receiverLabel; }
    QLabel *deviceLabel() const { return m_deviceLabel; }
    QLabel *remarkLabel() const { return m_remarkLabel; }
    MVImageView *remarkIconView() const { return m_remarkIconView; }
    QLabel *dateTimeLabel() const { return m_dateTimeLabel; }
    ZTThumbnailsView *thumbnailsView() const { return m_thumbnailsView; }
    QList<QImage> thumbnails() const { return m_thumbnails; }
    QWidget *downloadContainerView() const { return m_downloadContainerView; }
    MVProgressIndicator *progressIndicator() const { return m_progressIndicator; }
    QLabel *progressLabel() const { return m_progressLabel; }
    MVImageView *errorIconView() const { return m_errorIconView; }
    QString errorIconName() const { return m_errorIconName; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *makeTextLabel(int pixelSize = 12);
    MVImageView *makeIconView(const QString &imageName, double alpha);
    void setIcon(MVImageView *view, const QString &imageName);
    void setThumbnails(const QList<QImage> &images);
    void showBox(bool spinner, bool error);
    void layoutViews();

    ZTProfilePicBtn *m_profilePhotoButton = nullptr;
    MVImageView *m_statusIconView1 = nullptr;
    MVImageView *m_statusIconView2 = nullptr;
    QStringList m_statusIconNames;
    QLabel *m_contactsLabel = nullptr;
    MVImageView *m_calleridIconView = nullptr;
    QLabel *m_calleridLabel = nullptr;
    MVImageView *m_senderIconView = nullptr;
    QLabel *m_senderLabel = nullptr;
    MVImageView *m_sendToIconView = nullptr;
    QLabel *m_receiverLabel = nullptr;
    MVImageView *m_deviceIconView = nullptr;
    QLabel *m_deviceLabel = nullptr;
    MVImageView *m_remarkIconView = nullptr;
    QLabel *m_remarkLabel = nullptr;
    QLabel *m_dateTimeLabel = nullptr;
    ZTThumbnailsView *m_thumbnailsView = nullptr;
    QList<QImage> m_thumbnails;
    QWidget *m_downloadContainerView = nullptr;
    MVProgressIndicator *m_progressIndicator = nullptr;
    QLabel *m_progressLabel = nullptr;
    MVImageView *m_errorIconView = nullptr;
    QString m_errorIconName;
    DownloadState m_downloadState = DownloadState::Waiting;
};
