#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Contacts/MVContactsEditCell.h"
#include "Contacts/MVContactsEditModel.h"
#include "Contacts/ZTContactsStoring.h"

#include <QFileDialog>
#include <QPointer>

class KKSimpleTableView;
class MVCancelButton;
class MVContactsEditViewController;
class MVContactsTextField;
class MVThemeButton;
class ZTProfilePicBtn;

// What the contact editor tells the contacts window.
class MVContactsEditViewControllerDelegate
{
public:
    virtual ~MVContactsEditViewControllerDelegate() = default;
    virtual void contactsEditViewControllerDidCancelEditContacts(MVContactsEditViewController *editor,
                                                                 const ZTContactsModelPtr &contacts) = 0;
    virtual void contactsEditViewControllerDidSaveContacts(MVContactsEditViewController *editor,
                                                           const ZTContactsModelPtr &contacts) = 0;
};

// The right pane's editor of one contact, new or stored: picture, company,
// name, labelled fax numbers, remarks; Delete (stored contacts), Cancel, OK.
// Edits go to a working copy; OK stores them, Cancel drops them.
class MVContactsEditViewController : public MVBaseViewController, public MVContactsEditCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kTopHeight = 108;
    static constexpr int kBottomHeight = 60;
    static constexpr int kRowHeight = 44;
    // The side a chosen picture is stored at.
    static constexpr int kStoredPictureSide = ZTContactsStoring::kStoredPictureSide;
    static constexpr qint64 kMaxPictureFileBytes = ZTContactsStoring::kMaxPictureFileBytes;

    explicit MVContactsEditViewController(QWidget *parent = nullptr);
    ~MVContactsEditViewController() override;

    void setDelegate(MVContactsEditViewControllerDelegate *delegate) { m_delegate = delegate; }
    const ZTContactsModelPtr &contacts() const { return m_contacts; }
    void setContacts(const ZTContactsModelPtr &contacts);
    const MVContactsEditModelPtr &editModel() const { return m_editModel; }

    void confirmButtonClick();
    void cancelButtonClick();
    void deleteButtonClick();
    void profilePhotoButtonClick();
    // The end of the picture sheet: the chosen file, if any.
    void pictureTakerDidEnd(bool ok, const QString &path);
    // A square picture from an image file, scaled to the stored side; null
    // when the file is missing, too large or not a picture.
    static QImage pictureFromFile(const QString &path);
    void addNewEditCellIfNeeded(bool animated);

    void contactsEditCellRemoveNumber(MVContactsEditCell *cell, const MVContactsEditNumberModelPtr &number) override;
    void contactsEditCellDidChangeNumber(MVContactsEditCell *cell, const MVContactsEditNumberModelPtr &number) override;

    ZTProfilePicBtn *profilePhotoButton() const { return m_profilePhotoButton; }
    MVContactsTextField *companyTextField() const { return m_companyTextField; }
    MVContactsTextField *nameTextField() const { return m_nameTextField; }
    KKSimpleTableView *tableView() const { return m_tableView; }
    MVCancelButton *deleteButton() const { return m_deleteButton; }
    MVCancelButton *cancelButton() const { return m_cancelButton; }
    MVThemeButton *confirmButton() const { return m_confirmButton; }
    QFileDialog *pictureTaker() const { return m_pictureTaker; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MVContactsTextField *makeTextField(QWidget *parent);
    void layoutTopFields();
    bool save();

    MVContactsEditViewControllerDelegate *m_delegate = nullptr;
    ZTContactsModelPtr m_contacts;
    MVContactsEditModelPtr m_editModel;
    QPointer<QFileDialog> m_pictureTaker;
    QWidget *m_topContainerView = nullptr;
    ZTProfilePicBtn *m_profilePhotoButton = nullptr;
    MVContactsTextField *m_companyTextField = nullptr;
    MVContactsTextField *m_nameTextField = nullptr;
    KKSimpleTableView *m_tableView = nullptr;
    QWidget *m_bottomContainerView = nullptr;
    MVCancelButton *m_deleteButton = nullptr;
    MVCancelButton *m_cancelButton = nullptr;
    MVThemeButton *m_confirmButton = nullptr;
};
