#pragma once

#include "Base/Cell/MVTableViewCell.h"
#include "Model/Contacts/ZTContactsModel.h"

class QLabel;
class QPushButton;

inline const QString kMVContactsDetailCellShowSendFaxButtonNotification =
    QStringLiteral("MVContactsDetailCellShowSendFaxButtonNotification");
// Posted with the number (a ZTContactsPhoneModelPtr): start a new fax to it.
inline const QString kMVSendFaxToPhoneNotification = QStringLiteral("MVSendFaxToPhoneNotification");

// A row of the contact detail: a number with its label (and, while the
// pointer is over it, a send-fax button), or the remarks row.
class MVContactsDetailCell : public MVTableViewCell
{
    Q_OBJECT
public:
    explicit MVContactsDetailCell(QWidget *parent = nullptr);

    // A number row.
    void setPhone(const ZTContactsPhoneModelPtr &phone);
    // The remarks row.
    void setContacts(const ZTContactsModelPtr &contacts);
    bool isRemarksRow() const { return !m_phone; }
    const ZTContactsPhoneModelPtr &phone() const { return m_phone; }

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *detailLabel() const { return m_detailLabel; }
    QPushButton *sendFaxButton() const { return m_sendFaxButton; }
    // The remarks row always hides it.
    void setSendFaxButtonHidden(bool hidden);
    void sendFaxButtonClick();

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void updateTitleLabel();

    ZTContactsPhoneModelPtr m_phone;
    ZTContactsModelPtr m_contacts;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    QPushButton *m_sendFaxButton = nullptr;
};
