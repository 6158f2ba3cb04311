/*
 * Declares the picker's contact row, which keeps the contact it shows and exposes its picture
 * button and name label; the widgets are built in initSubviews, coloured in updateAppearance and
 * placed in resizeEvent.
 */
#pragma once

#include "Base/Cell/MVTableViewCell.h"
#include "Model/Contacts/ZTContactsModel.h"

class QLabel;
class ZTProfilePicBtn;

// A contact row of the contacts picker: picture and display name.
class MVContactsPickerCell : public MVTableViewCell
{
    Q_OBJECT
public:
    explicit MVContactsPickerCell(QWidget *parent = nullptr);

    const ZTContactsModelPtr &contacts() const { return m_contacts; }
    void setContacts(const ZTContactsModelPtr &contacts);
    ZTProfilePicBtn *profilePhotoButton() const { return m_profilePhotoButton; }
    QLabel *nameLabel() const { return m_nameLabel; }

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZTContactsModelPtr m_contacts;
    ZTProfilePicBtn *m_profilePhotoButton = nullptr;
    QLabel *m_nameLabel = nullptr;
};
