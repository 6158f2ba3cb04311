/*
 * Builds and runs the contact editor: a top strip with the picture button and the company and name
 * fields, a table of number rows plus one remarks row, and a bottom strip of Delete, Cancel and
 * OK. setContacts makes a working edit model from the contact, and the fields and cells write into
 * that model. OK turns the numbers into digits and "-", passes the model's fields to
 * ZTContactsStoring, and tells the delegate only on success. The table's data source and the
 * picture sheet's callback hold the controller through a QPointer, so a late call does nothing.
 * Layout is by hand, from fixed heights and offsets, redone on each resize.
 */
#include "Contacts/MVContactsEditViewController.h"

#include "Appearance/KKSystemColors.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTSavePanel.h"
#include "Contacts/MVContactsEditRemarksCell.h"
#include "Contacts/MVContactsLook.h"
#include "Contacts/MVContactsTextField.h"
#include "Contacts/ZTContactsStoring.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTString.h"
#include "Table/KKSimpleTableView.h"

#include <QPointer>
#include <QResizeEvent>

MVContactsEditViewController::MVContactsEditViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

MVContactsEditViewController::~MVContactsEditViewController()
{
    // The picture sheet belongs to this editor.
    if (m_pictureTaker)
        m_pictureTaker->close();
}

// Both top fields come from here with the same font and layout width bounds of 10 and 250;
// layoutTopFields then sets each width from fittingWidth.
MVContactsTextField *MVContactsEditViewController::makeTextField(QWidget *parent)
{
    auto *field = new MVContactsTextField(parent);
    field->setFont(MVContactsLook::font(15));
    field->setPreferredMinimumLayoutWidth(10);
    field->setPreferredMaxLayoutWidth(250);
    return field;
}

void MVContactsEditViewController::initSubviews()
{
    m_topContainerView = new QWidget(this);
    m_profilePhotoButton = new ZTProfilePicBtn(m_topContainerView);
    m_profilePhotoButton->setAllowsEdit(true);
    m_profilePhotoButton->setCursor(Qt::PointingHandCursor);
    m_companyTextField = makeTextField(m_topContainerView);
    m_nameTextField = makeTextField(m_topContainerView);

    m_bottomContainerView = new QWidget(this);
    m_deleteButton = new MVCancelButton(m_bottomContainerView);
    m_cancelButton = new MVCancelButton(m_bottomContainerView);
    m_confirmButton = new MVThemeButton(m_bottomContainerView);
    // Delete and Cancel share the cancel-button look; the static_cast to MVButton reaches
    // setPadding, which QAbstractButton lacks.
    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(m_deleteButton), static_cast<QAbstractButton *>(m_cancelButton)}) {
        button->setFont(MVContactsLook::font(14));
        static_cast<MVButton *>(button)->setPadding(QMarginsF(15, 5, 15, 5));
    }
    m_confirmButton->setFont(MVContactsLook::font(14));
    m_confirmButton->setPadding(QMarginsF(15, 5, 15, 5));

    m_tableView = KKMake<KKSimpleTableView>(this);
    m_tableView->setSeparatorStyle(1);
    m_tableView->setSeparatorInset(QMarginsF(20, 0, 20, 0));
    // Rows cannot be selected and all have kRowHeight, set both here and in the delegate's
    // heightOfRow below.
    m_tableView->setAllowsSelection(false);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->registerClass<MVContactsEditCell>(MVTableViewCell::identifierOf<MVContactsEditCell>());
    m_tableView->registerClass<MVContactsEditRemarksCell>(MVTableViewCell::identifierOf<MVContactsEditRemarksCell>());
    // The lambdas capture a QPointer, so a call after the controller is gone gives no rows and no
    // cell.
    QPointer<MVContactsEditViewController> self(this);
    KKSimpleTableViewDataSource dataSource;
    // One row per number plus a last remarks row: with 2 numbers there are 3 rows, 0 and 1 for
    // numbers and 2 for remarks. With no model there are none.
    dataSource.numberOfRowsInTableView = [self](KKSimpleTableView *) {
        return self && self->m_editModel ? int(self->m_editModel->numberList.size()) + 1 : 0;
    };
    dataSource.cellForRow = [self](KKSimpleTableView *table, int row) -> QWidget * {
        if (!self || !self->m_editModel)
            return nullptr;
        const QList<MVContactsEditNumberModelPtr> &numbers = self->m_editModel->numberList;
        // Any row outside the number range, which by the row count can only be the last one, gets
        // the remarks cell.
        if (row >= 0 && row < numbers.size()) {
            auto *cell = MVTableViewCell::cellWithTableView<MVContactsEditCell>(table);
            // The cell reports removals and edits back through contactsEditCellRemoveNumber and
            // contactsEditCellDidChangeNumber.
            cell->setDelegate(self);
            cell->setNumberModel(numbers.at(row), self->m_editModel);
            return cell;
        }
        auto *cell = MVTableViewCell::cellWithTableView<MVContactsEditRemarksCell>(table);
        cell->setEditModel(self->m_editModel);
        return cell;
    };
    m_tableView->setDataSource(this, dataSource);
    KKSimpleTableViewDelegate delegate;
    delegate.heightOfRow = [](KKSimpleTableView *, int) { return double(kRowHeight); };
    m_tableView->setDelegate(this, delegate);
}

void MVContactsEditViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    connect(m_profilePhotoButton, &QAbstractButton::clicked, this, [this] { profilePhotoButtonClick(); });
    connect(m_deleteButton, &QAbstractButton::clicked, this, [this] { deleteButtonClick(); });
    connect(m_cancelButton, &QAbstractButton::clicked, this, [this] { cancelButtonClick(); });
    connect(m_confirmButton, &QAbstractButton::clicked, this, [this] { confirmButtonClick(); });
    // Typing writes only into the edit model, never into the contact, and lays the fields out
    // again so each width follows its text.
    connect(m_companyTextField, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_editModel)
            m_editModel->company = text;
        layoutTopFields();
    });
    connect(m_nameTextField, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_editModel)
            m_editModel->name = text;
        layoutTopFields();
    });
}

void MVContactsEditViewController::updateLocalizableStrings()
{
    m_companyTextField->setPlaceholderText(ZTLocalizedString(QStringLiteral("text_company")));
    m_nameTextField->setPlaceholderText(ZTLocalizedString(QStringLiteral("text_name")));
    m_deleteButton->setText(ZTLocalizedString(QStringLiteral("action_delete")));
    m_cancelButton->setText(ZTLocalizedString(QStringLiteral("action_cancel")));
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_ok")));
    // New strings change the buttons' size hints, so a visible editor redoes the whole layout.
    if (isVisible())
        resizeEvent(nullptr);
}

void MVContactsEditViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    const QColor ground = ZTColor::hexColorWithLight(0xFFFFFF, 0x111111);
    MVContactsLook::setBackgroundColor(this, ground);
    m_companyTextField->setTextColor(KKSystemColors::labelColor());
    m_nameTextField->setTextColor(KKSystemColors::secondaryLabelColor());
    for (MVContactsTextField *field : {m_companyTextField, m_nameTextField}) {
        field->setBorderColor(MVContactsLook::focusRingColor());
        field->setPlaceholderColor(MVContactsLook::placeholderColor());
    }
    m_tableView->setSolidBackgroundColor(ground);
    m_tableView->setSeparatorColor(ZTColor::hexColorWithLight(0xE0E0E0, 0x1D1D1D));
    m_deleteButton->setImageBackgroundColor(ground);
    m_cancelButton->setImageBackgroundColor(ground);
}

// Stacks the two fields around the top strip's centre line, 4 pixels apart. With kTopHeight 108
// the centre is 54, so a 20-pixel company field spans y 32 to 52 and the name field starts at y
// 56.
void MVContactsEditViewController::layoutTopFields()
{
    const int centre = kTopHeight / 2;
    const int companyHeight = m_companyTextField->sizeHint().height();
    m_companyTextField->setGeometry(148, centre - 2 - companyHeight, m_companyTextField->fittingWidth(), companyHeight);
    m_nameTextField->setGeometry(148, centre + 2, m_nameTextField->fittingWidth(),
                                 m_nameTextField->sizeHint().height());
}

void MVContactsEditViewController::resizeEvent(QResizeEvent *event)
{
    // A null event comes from updateLocalizableStrings; the base handler is then skipped and only
    // the layout runs.
    if (event)
        MVBaseViewController::resizeEvent(event);
    m_topContainerView->setGeometry(0, 0, width(), kTopHeight);
    // The 65-pixel picture is centred vertically: (108 - 65) / 2 = 21. It ends at x = 140, left of
    // the fields at 148.
    m_profilePhotoButton->setGeometry(75, (kTopHeight - 65) / 2, 65, 65);
    layoutTopFields();
    m_bottomContainerView->setGeometry(0, height() - kBottomHeight, width(), kBottomHeight);
    const auto place = [](QWidget *button, int x) {
        const QSize size = button->sizeHint();
        button->setGeometry(x, (kBottomHeight - size.height()) / 2, size.width(), size.height());
    };
    // Delete is placed at the left. OK is right-aligned 20 pixels from the edge, and Cancel sits
    // 20 pixels left of OK, so OK must be placed before Cancel reads its x.
    place(m_deleteButton, 20);
    const QSize confirm = m_confirmButton->sizeHint();
    place(m_confirmButton, width() - 20 - confirm.width());
    place(m_cancelButton, m_confirmButton->x() - 20 - m_cancelButton->sizeHint().width());
    // The table fills the space between the strips; its height clamps at zero when the view is
    // shorter than 108 + 60 = 168 pixels.
    m_tableView->setGeometry(0, kTopHeight, width(), std::max(0, height() - kTopHeight - kBottomHeight));
}

// --- opening ---------------------------------------------------------------------------------

void MVContactsEditViewController::setContacts(const ZTContactsModelPtr &contacts)
{
    m_contacts = contacts;
    // Each call replaces the working model, dropping any unsaved edit of the previous contact.
    m_editModel = MVContactsEditModel::modelWithContacts(contacts);
    MVContactsLook::showPhoto(m_profilePhotoButton, contacts, false);
    // m_editModel is set before these setText calls, so the textChanged they fire writes the shown
    // company and name into the new model. A null contact leaves both fields empty.
    m_companyTextField->setText(contacts ? contacts->companyName() : QString());
    m_nameTextField->setText(contacts ? contacts->firstName() : QString());
    // Only a stored contact can be deleted.
    m_deleteButton->setVisible(contacts && contacts->DBID() > 0);
    // Rebuilds the rows from the new model's number list.
    m_tableView->reloadData();
}

// --- number rows -------------------------------------------------------------------------------

void MVContactsEditViewController::addNewEditCellIfNeeded(bool animated)
{
    Q_UNUSED(animated) // the table animates its insertions where animations are on
    if (!m_editModel || !m_editModel->addBlankRowIfNeeded())
        return;
    // The row is inserted at size - 1, the last number row just above remarks, which matches a
    // blank number added at the list's end. For example, 2 numbers plus the new blank one give row
    // 2.
    m_tableView->insertRow(int(m_editModel->numberList.size()) - 1);
}

void MVContactsEditViewController::contactsEditCellRemoveNumber(MVContactsEditCell *,
                                                                const MVContactsEditNumberModelPtr &number)
{
    if (!m_editModel)
        return;
    // The number is found by pointer in the list; one that is no longer there is ignored. It
    // leaves the model before the table, so the data source already reports the smaller count.
    const qsizetype row = m_editModel->numberList.indexOf(number);
    if (row < 0)
        return;
    m_editModel->numberList.removeAt(row);
    m_tableView->removeRow(int(row));
    addNewEditCellIfNeeded(true);
}

void MVContactsEditViewController::contactsEditCellDidChangeNumber(MVContactsEditCell *,
                                                                   const MVContactsEditNumberModelPtr &)
{
    // Editing a number may fill the blank row, so a fresh blank one may be needed.
    addNewEditCellIfNeeded(true);
}

// --- the buttons -------------------------------------------------------------------------------

void MVContactsEditViewController::cancelButtonClick()
{
    // Nothing is stored here; the delegate gets m_contacts as setContacts received it.
    if (m_delegate)
        m_delegate->contactsEditViewControllerDidCancelEditContacts(this, m_contacts);
}

void MVContactsEditViewController::deleteButtonClick()
{
    // The window drops this editor on the removal notice.
    ZTContactsStoring::askAndRemove(this, m_contacts);
}

void MVContactsEditViewController::confirmButtonClick()
{
    // Ends editing first, so a number row's clean-up runs before the save.
    KKControls::endEditing(this);
    // What leaving a number field does, also for a field that never had the
    // keyboard focus: only digits and "-" are stored.
    if (m_editModel) {
        for (const MVContactsEditNumberModelPtr &row : std::as_const(m_editModel->numberList))
            row->number = ZTString::getPhoneNumber(row->number);
    }
    // The delegate hears of a save only on success; on failure save has already shown the error
    // and the edits stay in the model.
    if (save() && m_delegate)
        m_delegate->contactsEditViewControllerDidSaveContacts(this, m_contacts);
}

bool MVContactsEditViewController::save()
{
    const ZTContactsModelPtr contact = m_contacts;
    if (!contact || !m_editModel)
        return false;
    ZTContactsStoring::Fields fields;
    fields.companyName = m_editModel->company;
    fields.firstName = m_editModel->name;
    fields.remarks = m_editModel->remarks;
    fields.pictureChanged = m_editModel->profilePhotoChanged;
    fields.picture = m_editModel->profilePhoto;
    // The name fields, remarks, picture and the model's phone list for this contact go to store in
    // one call, which on failure writes nothing.
    if (ZTContactsStoring::store(contact, fields, m_editModel->phonesToStore(*contact))) {
        // Clearing the flag means a second OK without a new picture does not write the picture
        // again.
        m_editModel->profilePhotoChanged = false;
        return true;
    }
    // Nothing was written: the contact keeps what is stored, the editor the edit.
    ZTContactsStoring::reportSaveFailed(this);
    return false;
}

// --- the picture -------------------------------------------------------------------------------

void MVContactsEditViewController::profilePhotoButtonClick()
{
    KKControls::endEditing(this);
    // Only one picture sheet at a time: a second click brings the open one forward instead of
    // opening another.
    if (m_pictureTaker) {
        m_pictureTaker->raise();
        m_pictureTaker->activateWindow();
        return;
    }
    QPointer<MVContactsEditViewController> self(this);
    // The callback passes on only the first chosen URL, as a local path, or an empty path when
    // there is none; the QPointer drops it if the editor is gone.
    m_pictureTaker = ZTOpenPanel::openPanelAtWindow(
        window(), true, false, false, ZTContactsStoring::pictureFileTypes(),
        [self](bool ok, const QList<QUrl> &urls) {
            if (self)
                self->pictureTakerDidEnd(ok, urls.isEmpty() ? QString() : urls.first().toLocalFile());
        });
}

QImage MVContactsEditViewController::pictureFromFile(const QString &path)
{
    return ZTContactsStoring::pictureFromFile(path);
}

void MVContactsEditViewController::pictureTakerDidEnd(bool ok, const QString &path)
{
    // Cleared first, so the next click opens a new sheet, also after a cancel.
    m_pictureTaker = nullptr;
    if (!ok || !m_editModel)
        return;
    // The picture arrives later, so the callback checks the model again before using it.
    ZTContactsStoring::loadPictureInBackground(path, this, [this](const QImage &picture) {
        if (!m_editModel)
            return;
        // A null image means the file gave no picture; the model and the button stay as they were.
        if (picture.isNull()) {
            ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_contacts_picture_unreadable"));
            return;
        }
        m_editModel->profilePhoto = picture;
        // Setting the flag is what makes save pass the picture on.
        m_editModel->profilePhotoChanged = true;
        m_profilePhotoButton->setImage(QPixmap::fromImage(picture));
    });
}
