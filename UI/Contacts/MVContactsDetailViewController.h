#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Model/Contacts/ZTContactsModel.h"

class KKSimpleTableView;
class MVCancelButton;
class MVContactsDetailViewController;
class QLabel;
class ZTProfilePicBtn;

// What the contact detail tells the contacts window.
class MVContactsDetailViewControllerDelegate
{
public:
    virtual ~MVContactsDetailViewControllerDelegate() = default;
    virtual void contactsDetailViewControllerEditContacts(MVContactsDetailViewController *detail,
                                                          const ZTContactsModelPtr &contacts) = 0;
};

// The right pane's view of one contact: picture, company and name, a row per
// fax number (each with a send-fax button under the pointer), the remarks,
// and Edit. Filled once; the window makes a new one to show changes.
class MVContactsDetailViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kTopHeight = 108;
    static constexpr int kBottomHeight = 60;
    static constexpr int kRowHeight = 44;

    explicit MVContactsDetailViewController(QWidget *parent = nullptr);

    void setDelegate(MVContactsDetailViewControllerDelegate *delegate) { m_delegate = delegate; }
    const ZTContactsModelPtr &contacts() const { return m_contacts; }
    void setContacts(const ZTContactsModelPtr &contacts);
    void editButtonClick();

    ZTProfilePicBtn *profilePhotoButton() const { return m_profilePhotoButton; }
    QLabel *companyLabel() const { return m_companyLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    KKSimpleTableView *tableView() const { return m_tableView; }
    MVCancelButton *editButton() const { return m_editButton; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MVContactsDetailViewControllerDelegate *m_delegate = nullptr;
    ZTContactsModelPtr m_contacts;
    QWidget *m_topContainerView = nullptr;
    ZTProfilePicBtn *m_profilePhotoButton = nullptr;
    QLabel *m_companyLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    KKSimpleTableView *m_tableView = nullptr;
    QWidget *m_bottomContainerView = nullptr;
    MVCancelButton *m_editButton = nullptr;
};
