#pragma once

#include "Device/MVDeviceNotifications.h"
#include "FaxList/MVFaxListBaseTableViewCell.h"

class MVImageView;
class QLabel;

// Outbox fax-action requests, with the fax (ZTFaxModelPtr) as object; the
// line-monitor request (kZTMonitorDeviceNotification) carries the fax's server.
inline const QString kZTPauseSendFaxNotification = QStringLiteral("kZTPauseSendFaxNotification");
inline const QString kZTRetryFaxNotification = QStringLiteral("kZTRetryFaxNotification");
inline const QString kZTFaxTransmissionReportNotification = QStringLiteral("kZTFaxTransmissionReportNotification");

// The row of the outbox: status icon (with a favourite mark), recipient,
// a live status line with the upload or sending percentage, page count,
// priority, time and remark; its menu offers every outbox action, each
// enabled by the fax's state, also while the list is multi-selecting.
class MVFaxOutboxCell : public MVFaxListBaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kBandHeight = 60;

    explicit MVFaxOutboxCell(QWidget *parent = nullptr);

    void setFax(const ZTFaxModelPtr &fax) override;
    void updateFaxStatusViews() override;
    void updateContactsLabel() override;
    void updateDateTimeLabel() override;
    QMenu *menu() override;

    // The priority mark's image; empty for unknown and default priority.
    static QString priorityIconName(qint32 priority);

    QAction *addItemToMenu(QMenu *menu, const QString &titleKey, void (MVFaxOutboxCell::*action)(), bool enabled);

    void pauseSend();
    void forwarding();
    void retry();
    void monitor();
    void favorite();
    void distribute();
    void remarks();
    void transmissionReport();
    void askDelete();

    QString statusIconName() const { return m_statusIconName; }
    QString pageIconName() const { return m_pageIconName; }
    QString priorityIconNameShown() const { return m_priorityIconName; }
    MVImageView *favoriteIconView() const { return m_favoriteIconView; }
    QLabel *contactsLabel() const { return m_contactsLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    QLabel *pageCountLabel() const { return m_pageCountLabel; }
    QLabel *dateTimeLabel() const { return m_dateTimeLabel; }
    QLabel *remarkLabel() const { return m_remarkLabel; }

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    MVImageView *m_favoriteIconView = nullptr;
    MVImageView *m_statusIconView = nullptr;
    MVImageView *m_pageIconView = nullptr;
    MVImageView *m_priorityIconView = nullptr;
    QLabel *m_contactsLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_pageCountLabel = nullptr;
    QLabel *m_dateTimeLabel = nullptr;
    QLabel *m_remarkLabel = nullptr;
    QString m_statusIconName;
    QString m_pageIconName;
    QString m_priorityIconName;
};
