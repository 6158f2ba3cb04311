#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Base/TextField/ZTTextFieldDelegate.h"
#include "Contacts/Older/ZTContactsPhoneEditCellDelegate.h"
#include "Model/Contacts/ZTContactsModel.h"

#include <QFileDialog>
#include <QList>
#include <QPointer>
#include <functional>

class ZTButton;
class ZTContactsAddPhoneCell;
class ZTProfilePicBtn;
class ZTTableView;
class ZTTextField;
class ZTView;

// The older screens' contact editor, in the right pane of the older contacts
// page. View mode shows company, name and remarks (empty ones hidden) and the
// numbers with a send-fax button each; edit mode makes them editable, adds a
// remove button per number, an add-number row, Cancel and (for a stored
// contact) Delete, and lets the picture be replaced.
//
// It works on a deep copy of the contact: nothing reaches the address book
// before OK, and OK refuses a number that is stored for another record or
// repeated within the contact. A save the store refuses keeps the editor in
// edit mode with every edit.
class ZTContactsEditViewController : public ZTViewController,
                                     public ZTTextFieldDelegate,
                                     public ZTContactsPhoneEditCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kTopHeight = 136;
    static constexpr int kBottomHeight = 60;
    static constexpr int kRowHeight = 45;
    static constexpr int kMaxNameLength = 30;
    static constexpr int kFieldX = 115;
    static constexpr int kFieldHeight = 22;
    static constexpr int kMinFieldWidth = 200;

    explicit ZTContactsEditViewController(QWidget *parent = nullptr);
    ~ZTContactsEditViewController() override;

    // Shows a stored contact (view mode unless already editing); null does nothing.
    void setupEditContacts(const ZTContactsModelPtr &contacts);
    // Starts a new contact with one empty number, in edit mode.
    void setupCreateContacts(const ZTContactsModelPtr &contacts = nullptr);

    const ZTContactsModelPtr &originalContacts() const { return m_originalContacts; }
    const ZTContactsModelPtr &copyofContacts() const { return m_copyofContacts; }
    const QList<ZTContactsPhoneModelPtr> &copyofPhoneList() const { return m_copyofPhoneList; }
    bool isCreator() const { return m_isCreator; }
    bool isEditing() const { return m_isEditing; }
    void setIsEditing(bool editing);
    bool profilePhotoUpdated() const { return m_profilePhotoUpdated; }
    // Edit mode of a single contact: the add-number row is there.
    bool offersAddNumber() const;

    // Called when the editor is done with itself (a new contact cancelled, a
    // contact deleted): the page takes the editor away.
    void setCloseHandler(std::function<void(ZTContactsEditViewController *)> handler)
    {
        m_closeHandler = std::move(handler);
    }

    // What the user does.
    void editOrOKButtonClicked();
    void okButtonClicked();
    void cancelButtonClicked();
    void deleteButtonClicked();
    void addFaxNumber();
    void profilePicBtnClicked();
    // The end of the picture chooser: the chosen file, if any.
    void pictureTakerDidEnd(bool ok, const QString &path);

    void phoneEditCellRemovePhone(ZTContactsPhoneEditCell *cell, const ZTContactsPhoneModelPtr &phone) override;
    void phoneEditCellSendFaxWithPhone(ZTContactsPhoneEditCell *cell, const ZTContactsPhoneModelPtr &phone) override;
    void textFieldDidChange(ZTTextField *field) override;
    bool textFieldShouldInsertTab(KKTextField *field) override;

    // The frame of a field showing text `textWidth` wide at y in a top view `topWidth` wide.
    static QRect fieldFrame(int y, double textWidth, int topWidth);

    ZTView *topView() const { return m_topView; }
    ZTView *middleView() const { return m_middleView; }
    ZTView *bottomView() const { return m_bottomView; }
    ZTProfilePicBtn *profilePicBtn() const { return m_profilePicBtn; }
    ZTTextField *companyTextField() const { return m_companyTextField; }
    ZTTextField *nameTextField() const { return m_nameTextField; }
    ZTTextField *remarksTextField() const { return m_remarksTextField; }
    ZTButton *cancelButton() const { return m_cancelButton; }
    ZTButton *editOrOKButton() const { return m_editOrOKButton; }
    ZTButton *deleteButton() const { return m_deleteButton; }
    ZTTableView *tableView() const { return m_tableView; }
    QFileDialog *pictureTaker() const { return m_pictureTaker; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZTTextField *makeTextField(int pixelSize, bool bold);
    void setupContent();
    void displayControlsIfNeeded();
    void layoutTextFields();
    void layoutSubviews();
    void applyColors(bool dark);
    void createContacts();
    void updateContacts();
    void close();
    ZTContactsAddPhoneCell *addPhoneCell();

    bool m_isCreator = false;
    bool m_isEditing = false;
    bool m_profilePhotoUpdated = false;
    QImage m_profilePhoto;
    ZTContactsModelPtr m_originalContacts;
    ZTContactsModelPtr m_copyofContacts;
    QList<ZTContactsPhoneModelPtr> m_copyofPhoneList;
    QPointer<QFileDialog> m_pictureTaker;
    std::function<void(ZTContactsEditViewController *)> m_closeHandler;

    ZTView *m_topView = nullptr;
    ZTProfilePicBtn *m_profilePicBtn = nullptr;
    ZTTextField *m_companyTextField = nullptr;
    ZTTextField *m_nameTextField = nullptr;
    ZTTextField *m_remarksTextField = nullptr;
    ZTView *m_middleView = nullptr;
    ZTTableView *m_tableView = nullptr;
    ZTContactsAddPhoneCell *m_addPhoneCell = nullptr;
    ZTView *m_bottomView = nullptr;
    ZTButton *m_cancelButton = nullptr;
    ZTButton *m_editOrOKButton = nullptr;
    ZTButton *m_deleteButton = nullptr;
};
