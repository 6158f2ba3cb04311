#pragma once

#include "Base/Cell/MVTableViewCell.h"
#include "Model/Contacts/ZTContactsModel.h"

class QLabel;
class QMenu;
class ZTProfilePicBtn;

// A row of the contacts list: picture (or initials) and display name. Its
// context menu deletes the contact after a question.
class MVContactsListCell : public MVTableViewCell
{
    Q_OBJECT
public:
    explicit MVContactsListCell(QWidget *parent = nullptr);

    const ZTContactsModelPtr &contacts() const { return m_contacts; }
    void setContacts(const ZTContactsModelPtr &contacts);
    ZTProfilePicBtn *profilePhotoButton() const { return m_profilePhotoButton; }
    QLabel *nameLabel() const { return m_nameLabel; }

    // The context menu, made anew each time (the caller owns it).
    QMenu *makeMenu();
    // Asks, then deletes the contact with its numbers.
    void askDelete();

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    ZTContactsModelPtr m_contacts;
    ZTProfilePicBtn *m_profilePhotoButton = nullptr;
    QLabel *m_nameLabel = nullptr;
};
