/*
 * Runs the older contact editor page: a header with the picture and the company, name and remarks
 * fields, a table of the contact's numbers with an add-number footer, and delete, cancel and
 * edit/OK buttons. Editing works on a copy. setupEditContacts copies the stored contact and its
 * numbers, the fields and number cells write into that copy, and OK checks the numbers before
 * handing the copy's data to ZTContactsStoring. Cancel reloads from the stored contact.
 * m_copyofPhoneList holds only the rows shown, while the copy's own phoneList also keeps stored
 * numbers marked removed. The content and layout methods return early until setUpUI has made
 * m_topView.
 */
#include "Contacts/Older/ZTContactsEditViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Alert/ZTAskAlertView.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Table/ZTTableView.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTSavePanel.h"
#include "Base/ZTView.h"
#include "Contacts/Older/ZTContactsAddPhoneCell.h"
#include "Contacts/Older/ZTContactsNumberCheck.h"
#include "Contacts/Older/ZTContactsPhoneEditCell.h"
#include "Contacts/ZTContactsStoring.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QUrl>
#include <cmath>

namespace {

// The same identifier is used to register the number row class and to dequeue it, so the two must
// stay equal.
const QString kPhoneEditCellIdentifier = QStringLiteral("ZTContactsPhoneEditCell");

// Used for the first row of a new contact and for each row added with the footer.
ZTContactsPhoneModelPtr newNumberRecord()
{
    auto phone = std::make_shared<ZTContactsPhoneModel>();
    phone->setStatus(ZTContactsPhoneModel::StatusAdded);
    return phone;
}

} // namespace

ZTContactsEditViewController::ZTContactsEditViewController(QWidget *parent)
    : ZTViewController(parent)
{
}

ZTContactsEditViewController::~ZTContactsEditViewController()
{
    // An open picture chooser goes with the editor.
    if (m_pictureTaker)
        m_pictureTaker->deleteLater();
}

// --- building ------------------------------------------------------------------------------------

ZTTextField *ZTContactsEditViewController::makeTextField(int pixelSize, bool bold)
{
    // The controller is each field's delegate, and its callbacks below tell the three fields apart
    // by pointer.
    auto *field = KKMake<ZTTextField>(m_topView);
    QFont font = field->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    field->setTextFont(font);
    field->setUnderlineStyle(1);
    field->setFieldDelegate(this);
    field->setDelegate(this);
    field->setLeftEdgeInsets(0);
    field->setRightEdgeInsets(0);
    return field;
}

void ZTContactsEditViewController::setUpUI()
{
    // m_topView is made first; its presence is what the other methods check before touching any
    // widget.
    m_topView = KKMake<ZTView>(this);
    m_topView->setResponseMode(ZTView::ResponseDefault);
    m_profilePicBtn = new ZTProfilePicBtn(m_topView);
    connect(m_profilePicBtn, &QAbstractButton::clicked, this, [this] { profilePicBtnClicked(); });
    m_companyTextField = makeTextField(16, true);
    m_nameTextField = makeTextField(15, false);
    m_remarksTextField = makeTextField(14, false);

    m_middleView = KKMake<ZTView>(this);
    m_middleView->setResponseMode(ZTView::ResponseDefault);
    m_tableView = KKMake<ZTTableView>(0, m_middleView);
    m_tableView->registerClass<ZTContactsPhoneEditCell>(kPhoneEditCellIdentifier);

    // The table's callbacks hold a QPointer, so a call that comes after the editor is gone gets an
    // empty answer instead of touching freed memory.
    QPointer<ZTContactsEditViewController> self(this);
    ZTTableViewDataSource source;
    // The row count comes from the shown list, so numbers kept in the copy only as removed never
    // appear.
    source.numberOfRowsInSection = [self](ZTTableView *, int) {
        return self ? int(self->m_copyofPhoneList.size()) : 0;
    };
    source.cellForRowAtIndexPath = [self](ZTTableView *table, const KKIndexPath &path) -> QWidget * {
        if (!self || path.row < 0 || path.row >= self->m_copyofPhoneList.size())
            return nullptr;
        auto *cell = qobject_cast<ZTContactsPhoneEditCell *>(table->dequeueReusableCellWithIdentifier(kPhoneEditCellIdentifier));
        if (!cell)
            return nullptr;
        cell->setIsAutoAppearanceMode(true);
        cell->setDelegate(self);
        // Each cell gets the address of the live shown list, so it sees rows added or removed
        // later.
        cell->setContactsPhoneList(&self->m_copyofPhoneList);
        cell->setIsEdit(self->m_isEditing);
        // A group's numbers belong to other contacts, so its rows are locked.
        cell->setIsLocked(self->m_copyofContacts && self->m_copyofContacts->isGroup());
        cell->setPhone(self->m_copyofPhoneList.at(path.row));
        return cell;
    };
    ZTTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](ZTTableView *, const KKIndexPath &) { return double(kRowHeight); };
    delegate.viewForFooterInSection = [self](ZTTableView *, int) -> QWidget * {
        // The same add-number row is returned for every request; it is made once and kept.
        return self ? self->addPhoneCell() : nullptr;
    };
    delegate.heightForFooterInSection = [self](ZTTableView *, int) {
        // The footer is 45 points high when adding is offered and a 1-point strip otherwise.
        return self && self->offersAddNumber() ? double(ZTContactsAddPhoneCell::kHeight) : 1.0;
    };
    delegate.didSelectFooterAtSection = [self](ZTTableView *, int) {
        // A click on the footer adds a number only when adding is offered.
        if (self && self->offersAddNumber())
            self->addFaxNumber();
    };
    m_tableView->setDataSource(this, std::move(source));
    m_tableView->setDelegate(this, std::move(delegate));

    m_bottomView = KKMake<ZTView>(this);
    m_bottomView->setResponseMode(ZTView::ResponseDefault);
    m_deleteButton = new ZTButton(m_bottomView);
    m_deleteButton->addTarget(this, [this](ZTButton *) { deleteButtonClicked(); });
    m_cancelButton = new ZTButton(m_bottomView);
    m_cancelButton->addTarget(this, [this](ZTButton *) { cancelButtonClicked(); });
    m_editOrOKButton = new ZTButton(m_bottomView);
    // The edit/OK button is the only one given the theme style; delete and cancel get borders
    // below.
    m_editOrOKButton->setUpThemeStyle();
    m_editOrOKButton->addTarget(this, [this](ZTButton *) { editOrOKButtonClicked(); });
    for (ZTButton *button : {m_deleteButton, m_cancelButton, m_editOrOKButton}) {
        QFont font = button->font();
        font.setPixelSize(14);
        button->setFont(font);
        button->setCornerRadius(3);
    }
    m_deleteButton->setTitleColor(ZTColorWithHex(0xF64A4A), ZTButtonStateNormal);
    m_deleteButton->setBorderColor(ZTColorWithHex(0xF64A4A), ZTButtonStateNormal);
    m_deleteButton->setBorderWidth(1);
    m_cancelButton->setBorderWidth(1);
    // Fills the new widgets from any contact set before they existed, since setupContent returned
    // early then.
    setupContent();
}

ZTContactsAddPhoneCell *ZTContactsEditViewController::addPhoneCell()
{
    // The row is made lazily on first request, with the editing state of that moment;
    // displayControlsIfNeeded keeps it current after that.
    if (!m_addPhoneCell) {
        m_addPhoneCell = KKMake<ZTContactsAddPhoneCell>(m_tableView);
        m_addPhoneCell->setIsEdit(m_isEditing);
    }
    return m_addPhoneCell;
}

// --- what the page hands over ------------------------------------------------------------------------

void ZTContactsEditViewController::setupEditContacts(const ZTContactsModelPtr &contacts)
{
    if (!contacts)
        return;
    m_isCreator = false;
    // The stored contact stays untouched until OK. Edits go to the copy, and the rows shown start
    // as the copy's whole number list.
    m_originalContacts = contacts;
    m_copyofContacts = contacts->copy();
    m_copyofPhoneList = m_copyofContacts->phoneList();
    setupContent();
}

// The argument is ignored: a new contact always starts empty with one empty number row.
void ZTContactsEditViewController::setupCreateContacts(const ZTContactsModelPtr &)
{
    m_isCreator = true;
    m_originalContacts = nullptr;
    m_copyofContacts = std::make_shared<ZTContactsModel>();
    const ZTContactsPhoneModelPtr first = newNumberRecord();
    // The first row goes into both lists, so the table opens with one number to fill in.
    m_copyofContacts->phoneList().append(first);
    m_copyofPhoneList = {first};
    // With no stored contact, setIsEditing skips the reload, so this fresh copy survives.
    setIsEditing(true);
}

void ZTContactsEditViewController::setIsEditing(bool editing)
{
    m_isEditing = editing;
    // Entering edit mode starts from the stored state; leaving it drops the edit.
    if (m_originalContacts)
        setupEditContacts(m_originalContacts);
    // Leaving edit mode forgets a picture that was chosen but not stored.
    if (!editing)
        m_profilePhotoUpdated = false;
    // The picture acts as a chooser only in edit mode.
    m_profilePicBtn->setAllowsEdit(editing);
    m_profilePicBtn->setCursor(editing ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The button title switches between Edit and OK with the mode.
    setUpLocalizableStrings();
    setupContent();
}

void ZTContactsEditViewController::setupContent()
{
    if (!m_topView)
        return;
    const ZTContactsModelPtr contact = m_copyofContacts;
    m_companyTextField->setText(contact ? contact->companyName() : QString());
    m_nameTextField->setText(contact ? contact->firstName() : QString());
    m_remarksTextField->setText(contact ? contact->remarks() : QString());
    // A newly chosen picture comes first, then the stored contact's custom photo, then initials
    // from the copy; so a new contact shows initials until a picture is chosen.
    if (m_profilePhotoUpdated && !m_profilePhoto.isNull()) {
        m_profilePicBtn->setImage(QPixmap::fromImage(m_profilePhoto));
    } else if (m_originalContacts && m_originalContacts->hasCustomProfilePhoto()
               && !m_originalContacts->profilePhoto().isNull()) {
        m_profilePicBtn->setImage(QPixmap::fromImage(m_originalContacts->profilePhoto().image()));
    } else {
        m_profilePicBtn->setImage(QPixmap());
        m_profilePicBtn->setTitle(contact ? contact->PPText() : QString(), contact ? contact->PPBGColor() : QColor());
    }
    // Visibility is set before layout, because layoutTextFields skips hidden fields.
    displayControlsIfNeeded();
    layoutTextFields();
    m_tableView->reloadData();
}

void ZTContactsEditViewController::displayControlsIfNeeded()
{
    const bool edit = m_isEditing;
    for (ZTTextField *field : {m_companyTextField, m_nameTextField, m_remarksTextField}) {
        field->setEditable(edit);
        // In view mode an empty field is hidden, and layoutTextFields closes the gap it leaves.
        field->setVisible(edit || !field->text().isEmpty());
        field->setFocusPolicy(edit ? Qt::StrongFocus : Qt::NoFocus);
    }
    m_cancelButton->setVisible(edit);
    // Delete shows only while editing a contact that is already stored.
    m_deleteButton->setVisible(edit && !m_isCreator && m_originalContacts);
    m_editOrOKButton->setTitle(ZTLocalizedString(edit ? QStringLiteral("action_ok") : QStringLiteral("action_edit")),
                               ZTButtonStateNormal);
    // The add row follows offersAddNumber rather than the edit mode, so a group being edited shows
    // it in its view state.
    addPhoneCell()->setIsEdit(offersAddNumber());
    applyColors(ZTAppearance::appearance()->isDarkMode());
    layoutSubviews();
}

// --- fields -------------------------------------------------------------------------------------------

void ZTContactsEditViewController::textFieldDidChange(ZTTextField *field)
{
    if (!m_copyofContacts)
        return;
    if (field == m_companyTextField) {
        m_copyofContacts->setCompanyName(field->text());
    } else if (field == m_nameTextField) {
        QString name = field->text();
        // A name over kMaxNameLength is cut, and the field is rewritten so that the field and the
        // copy agree.
        if (name.size() > kMaxNameLength) {
            name = name.left(kMaxNameLength);
            field->setText(name);
        }
        m_copyofContacts->setFirstName(name);
    } else if (field == m_remarksTextField) {
        m_copyofContacts->setRemarks(field->text());
    }
    // The widths follow the text, so every change relays out the fields.
    layoutTextFields();
}

bool ZTContactsEditViewController::textFieldShouldInsertTab(KKTextField *field)
{
    // Tab cycles company, name, remarks and back to company; for any other field the method
    // returns false.
    ZTTextField *next = nullptr;
    if (field == m_companyTextField)
        next = m_nameTextField;
    else if (field == m_nameTextField)
        next = m_remarksTextField;
    else if (field == m_remarksTextField)
        next = m_companyTextField;
    if (!next)
        return false;
    // Focus goes to the inner line edit that takes the typing.
    next->textField()->setFocus(Qt::TabFocusReason);
    return true;
}

QRect ZTContactsEditViewController::fieldFrame(int y, double textWidth, int topWidth)
{
    // The width is the text width rounded up plus 6, capped at the top width minus 150 and never
    // below kMinFieldWidth. With a 400-point top, text 120.2 wide gives 127, and text 300 wide is
    // capped at 250 unless kMinFieldWidth is larger.
    int width = int(std::ceil(textWidth)) + 6;
    if (width > topWidth - 150)
        width = std::max(kMinFieldWidth, topWidth - 150);
    width = std::max(width, kMinFieldWidth);
    return QRect(kFieldX, y, width, kFieldHeight);
}

void ZTContactsEditViewController::layoutTextFields()
{
    if (!m_topView)
        return;
    // Fields start 25 points down, and each visible one takes kFieldHeight + 10.
    int y = 25;
    for (ZTTextField *field : {m_companyTextField, m_nameTextField, m_remarksTextField}) {
        const QFontMetricsF metrics(field->textFont());
        // An empty field is measured by its placeholder, so that label stays fully readable.
        const QString text = field->text().isEmpty() ? field->placeholder() : field->text();
        field->setGeometry(fieldFrame(y, metrics.horizontalAdvance(text), m_topView->width()));
        // Hidden fields of view mode leave no gap.
        if (field->isVisibleTo(m_topView))
            y += kFieldHeight + 10;
    }
}

void ZTContactsEditViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    // Every resize relays out the page, because the field widths depend on the top view's width.
    layoutSubviews();
}

void ZTContactsEditViewController::layoutSubviews()
{
    if (!m_topView)
        return;
    const int w = width();
    const int h = height();
    m_topView->setGeometry(0, 0, w, kTopHeight);
    m_profilePicBtn->setGeometry(25, 25, 70, 70);
    // The middle part starts 10 below the top view and runs to the bottom, so the bottom bar
    // overlaps it.
    m_middleView->setGeometry(0, kTopHeight + 10, w, std::max(0, h - kTopHeight - 10));
    m_tableView->setGeometry(m_middleView->rect());
    // The bottom inset lets the last rows scroll clear of the overlapping bottom bar.
    m_tableView->setContentInsets(QMarginsF(0, 0, 0, kBottomHeight + 5));
    m_bottomView->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
    const int buttonY = (kBottomHeight - 32) / 2;
    // OK sits 20 from the right, cancel 10 to its left, and delete 20 from the left. At width 500,
    // OK starts at 390 and cancel at 290.
    m_editOrOKButton->setGeometry(w - 20 - 90, buttonY, 90, 32);
    m_cancelButton->setGeometry(w - 20 - 90 - 10 - 90, buttonY, 90, 32);
    m_deleteButton->setGeometry(20, buttonY, 90, 32);
    // Raised so the bar is drawn over the table beneath it.
    m_bottomView->raise();
    layoutTextFields();
}

// --- texts and colours ------------------------------------------------------------------------------------

void ZTContactsEditViewController::setUpLocalizableStrings()
{
    if (!m_topView)
        return;
    m_companyTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_company")));
    m_nameTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_name")));
    m_remarksTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_remarks")));
    m_cancelButton->setTitle(ZTLocalizedString(QStringLiteral("action_cancel")), ZTButtonStateNormal);
    m_deleteButton->setTitle(ZTLocalizedString(QStringLiteral("action_delete")), ZTButtonStateNormal);
    m_editOrOKButton->setTitle(
        ZTLocalizedString(m_isEditing ? QStringLiteral("action_ok") : QStringLiteral("action_edit")),
        ZTButtonStateNormal);
    // New texts change field widths and the cells' strings, so the fields are relaid out and the
    // table reloaded.
    layoutTextFields();
    m_tableView->reloadData();
}

void ZTContactsEditViewController::setUpAppearanceLightMode()
{
    applyColors(false);
}

void ZTContactsEditViewController::setUpAppearanceDarkMode()
{
    applyColors(true);
}

void ZTContactsEditViewController::applyColors(bool dark)
{
    if (!m_topView)
        return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, dark ? QColor(Qt::black) : ZTColorWithHex(0xECEDF0));
    setPalette(palette);
    // Background filling is needed for the Window colour to paint.
    setAutoFillBackground(true);
    const QColor face = dark ? ZTDeviceColorWithHex(0x222222) : QColor(Qt::white);
    m_topView->setBackgroundColor(face);
    m_middleView->setBackgroundColor(face);
    m_tableView->setBackgroundColor(face);
    // The bottom bar is translucent (alpha 178 of 255), so rows scrolled under it stay faintly
    // visible.
    m_bottomView->setBackgroundColor(dark ? QColor(0, 0, 0, 178) : QColor(255, 255, 255, 178));
    const QColor text = dark ? QColor(Qt::white) : ZTColor::white(0.1);
    // Remarks take the text colour while editing and a muted grey in view mode.
    const QColor remarks = m_isEditing ? text : (dark ? ZTColor::white(0.6) : QColor(Qt::lightGray).darker(130));
    const QColor placeholder = (dark ? KKAppearanceManager::darkPalette() : KKAppearanceManager::lightPalette())
                                   .color(QPalette::PlaceholderText);
    for (ZTTextField *field : {m_companyTextField, m_nameTextField, m_remarksTextField}) {
        field->setUnderlineNormalColor(dark ? ZTDeviceColorWithHex(0x444444) : ZTDeviceColorWithHex(0xD2D2D2));
        field->setBackgroundColor(Qt::transparent, field == m_remarksTextField ? remarks : text);
        // The placeholders are the fields' only labels: the appearance's
        // placeholder colour, 4.5:1 on the white or near-black face.
        field->setPlaceholderColor(placeholder);
    }
    m_cancelButton->setTitleColor(dark ? QColor(Qt::white) : ZTColor::white(0.25), ZTButtonStateNormal);
    m_cancelButton->setBorderColor(dark ? ZTColor::white(0.45) : ZTColor::white(0.75), ZTButtonStateNormal);
    m_cancelButton->setBackgroundColor(face, ZTButtonStateNormal);
    m_deleteButton->setBackgroundColor(face, ZTButtonStateNormal);
    // The buttons are refreshed so their new colours show.
    for (ZTButton *button : {m_cancelButton, m_deleteButton})
        button->updateView();
    update();
}

// --- buttons ----------------------------------------------------------------------------------------------

void ZTContactsEditViewController::editOrOKButtonClicked()
{
    if (m_isEditing)
        okButtonClicked();
    else
        setIsEditing(true);
}

void ZTContactsEditViewController::okButtonClicked()
{
    if (!m_copyofContacts)
        return;
    // Against the whole address book first, then within the contact.
    if (ZTContactsNumberCheck::anyExistsInAddressBook(m_copyofPhoneList)) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_number_exists"), false, true, {});
        return;
    }
    if (ZTContactsNumberCheck::anyRepeats(m_copyofPhoneList)) {
        ZTAskAlertView::presentToView(this, QStringLiteral("tips_number_exists"), false, true, {});
        return;
    }
    // The button is enabled again after store returns, whether or not it succeeded.
    m_editOrOKButton->setEnabled(false);
    if (m_isCreator)
        createContacts();
    else
        updateContacts();
}

void ZTContactsEditViewController::createContacts()
{
    const ZTContactsModelPtr contact = m_copyofContacts;
    ZTContactsStoring::Fields fields;
    fields.companyName = contact->companyName();
    fields.firstName = contact->firstName();
    fields.remarks = contact->remarks();
    fields.pictureChanged = m_profilePhotoUpdated && !m_profilePhoto.isNull();
    fields.picture = m_profilePhoto;
    // A new contact is stored with the shown rows; none of them can be marked removed yet.
    const bool stored = ZTContactsStoring::store(contact, fields, m_copyofPhoneList);
    m_editOrOKButton->setEnabled(true);
    if (!stored) {
        ZTContactsStoring::reportSaveFailed(this);
        return;
    }
    // After storing, the copy becomes the stored contact. setIsEditing finds no original yet and
    // keeps the copy; then setupEditContacts makes it the original, clears m_isCreator and takes a
    // fresh copy, so later edits update it.
    m_isEditing = false;
    m_profilePhotoUpdated = false;
    setIsEditing(false);
    setupEditContacts(contact);
}

void ZTContactsEditViewController::updateContacts()
{
    // The update is written to the stored contact, with every field taken from the copy.
    const ZTContactsModelPtr contact = m_originalContacts;
    ZTContactsStoring::Fields fields;
    fields.companyName = m_copyofContacts->companyName();
    fields.firstName = m_copyofContacts->firstName();
    fields.lastName = m_copyofContacts->lastName();
    fields.remarks = m_copyofContacts->remarks();
    fields.isStarred = m_copyofContacts->isStarred();
    fields.pictureChanged = m_profilePhotoUpdated && !m_profilePhoto.isNull();
    fields.picture = m_profilePhoto;
    // The rows plus the stored numbers marked removed.
    const bool stored = ZTContactsStoring::store(contact, fields, m_copyofContacts->phoneList());
    m_editOrOKButton->setEnabled(true);
    if (!stored) {
        ZTContactsStoring::reportSaveFailed(this);
        return;
    }
    // Leaving edit mode reloads from the stored contact, which now holds the saved state.
    setIsEditing(false);
}

void ZTContactsEditViewController::cancelButtonClicked()
{
    // A new contact has nothing to go back to, so cancel closes the page.
    if (m_isCreator) {
        close();
        return;
    }
    // For a stored contact, leaving edit mode reloads the stored state and drops the changes.
    setIsEditing(false);
}

void ZTContactsEditViewController::deleteButtonClicked()
{
    QPointer<ZTContactsEditViewController> self(this);
    // The page closes after removal only if the editor still exists.
    ZTContactsStoring::askAndRemove(this, m_originalContacts, [self] {
        if (self)
            self->close();
    });
}

void ZTContactsEditViewController::close()
{
    // Closing is left to the handler; with none set, nothing happens.
    if (m_closeHandler)
        m_closeHandler(this);
}

// --- numbers --------------------------------------------------------------------------------------------------

bool ZTContactsEditViewController::offersAddNumber() const
{
    // A group holds other contacts' numbers; a number typed into it would have no owner.
    return m_isEditing && !(m_copyofContacts && m_copyofContacts->isGroup());
}

void ZTContactsEditViewController::addFaxNumber()
{
    // The same rule as offersAddNumber: a group never gets its own number.
    if (!m_copyofContacts || m_copyofContacts->isGroup())
        return;
    const ZTContactsPhoneModelPtr phone = newNumberRecord();
    // The new number goes into both the copy's list and the shown rows, so it is stored and
    // displayed.
    m_copyofContacts->phoneList().append(phone);
    m_copyofPhoneList.append(phone);
    const KKIndexPath path = KKIndexPathForRow(int(m_copyofPhoneList.size()) - 1, 0);
    // The row is inserted before scrolling, so the scroll target exists.
    m_tableView->zt_insertRowAtIndexPath(path);
    m_tableView->scrollToRowAtIndexPath(path, true);
    // Ready for typing the new number.
    if (auto *cell = qobject_cast<ZTContactsPhoneEditCell *>(m_tableView->cellForRowAtIndexPath(path)))
        cell->faxNumberTextField()->textField()->setFocus(Qt::OtherFocusReason);
}

void ZTContactsEditViewController::phoneEditCellRemovePhone(ZTContactsPhoneEditCell *, const ZTContactsPhoneModelPtr &phone)
{
    const int row = int(m_copyofPhoneList.indexOf(phone));
    if (row < 0 || !m_copyofContacts)
        return;
    // A stored number (positive row id) stays in the copy marked removed, so the update can delete
    // it; an unsaved one just leaves the copy. Either way the row leaves the shown list.
    if (phone->DBID() > 0)
        phone->setStatus(ZTContactsPhoneModel::StatusRemoved);
    else
        m_copyofContacts->phoneList().removeAll(phone);
    m_copyofPhoneList.removeAt(row);
    m_tableView->zt_deleteRowAtIndexPath(KKIndexPathForRow(row, 0));
}

void ZTContactsEditViewController::phoneEditCellSendFaxWithPhone(ZTContactsPhoneEditCell *,
                                                                 const ZTContactsPhoneModelPtr &phone)
{
    // Sending is offered only in view mode.
    if (!phone || m_isEditing)
        return;
    ZTObject::postNotificationName(QStringLiteral("kZTSendFaxToPhoneWinCtrlNotification"), QVariant::fromValue(phone));
}

// --- the picture ------------------------------------------------------------------------------------------------

void ZTContactsEditViewController::profilePicBtnClicked()
{
    if (!m_isEditing)
        return;
    // Only one chooser is open at a time; a second click brings it forward.
    if (m_pictureTaker) {
        m_pictureTaker->raise();
        m_pictureTaker->activateWindow();
        return;
    }
    QPointer<ZTContactsEditViewController> self(this);
    // The callback passes the first chosen file's local path, or an empty one, and its QPointer
    // keeps a late answer from reaching a deleted editor.
    m_pictureTaker = ZTOpenPanel::openPanelAtWindow(window(), true, false, false, ZTContactsStoring::pictureFileTypes(),
                                                    [self](bool ok, const QList<QUrl> &urls) {
                                                        if (self)
                                                            self->pictureTakerDidEnd(
                                                                ok, urls.isEmpty() ? QString() : urls.first().toLocalFile());
                                                    });
}

void ZTContactsEditViewController::pictureTakerDidEnd(bool ok, const QString &path)
{
    // Cleared first, so the next click opens a new chooser.
    m_pictureTaker = nullptr;
    if (!ok || !m_isEditing)
        return;
    // The picture loads in the background, and the result is dropped if editing ended in the
    // meantime.
    ZTContactsStoring::loadPictureInBackground(path, this, [this](const QImage &picture) {
        if (!m_isEditing)
            return;
        // An unreadable file comes back as a null image and is reported instead of shown.
        if (picture.isNull()) {
            ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_contacts_picture_unreadable"));
            return;
        }
        m_profilePhoto = picture;
        // Marks the picture as changed, so OK stores it and setupContent shows it ahead of the
        // stored photo.
        m_profilePhotoUpdated = true;
        m_profilePicBtn->setImage(QPixmap::fromImage(picture));
    });
}
