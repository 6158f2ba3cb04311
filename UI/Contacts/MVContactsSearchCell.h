#pragma once

#include "Base/Cell/MVTableViewCell.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"

#include <functional>

class QLabel;
class ZTProfilePicBtn;

// A row of the compose screen's search list: the owner's picture and name
// over the number. A press hands the number on without selecting the row.
class MVContactsSearchCell : public MVTableViewCell
{
    Q_OBJECT
public:
    explicit MVContactsSearchCell(QWidget *parent = nullptr);

    std::function<void(MVContactsSearchCell *, const ZTContactsPhoneModelPtr &)> didSelectPhone;

    const ZTContactsPhoneModelPtr &phone() const { return m_phone; }
    void setPhone(const ZTContactsPhoneModelPtr &phone);
    ZTProfilePicBtn *profilePhotoButton() const { return m_profilePhotoButton; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *numberLabel() const { return m_numberLabel; }

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ZTContactsPhoneModelPtr m_phone;
    ZTProfilePicBtn *m_profilePhotoButton = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_numberLabel = nullptr;
};
