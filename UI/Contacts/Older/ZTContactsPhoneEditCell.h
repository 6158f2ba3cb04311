#pragma once

#include "Base/Cell/ZTTableViewCell.h"
#include "Base/TextField/ZTTextFieldDelegate.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"

#include <QList>
#include <QRectF>

class ZTButton;
class ZTContactsPhoneEditCellDelegate;
class ZTImageView;
class ZTTextField;

// A number row of the older contact editor: the label and the number, both
// editable in edit mode, with a remove button; in view mode a send-fax
// button. A typed number keeps digits and "-" only, at most 30 of them, and
// its border turns red while it equals another stored number or another row.
class ZTContactsPhoneEditCell : public ZTTableViewCell, public ZTTextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kHeight = 45;
    static constexpr int kMaxNumberLength = 30;

    explicit ZTContactsPhoneEditCell(QWidget *parent = nullptr);

    ZTContactsPhoneModelPtr phone() const { return m_phone; }
    void setPhone(const ZTContactsPhoneModelPtr &phone);
    bool isEdit() const { return m_isEdit; }
    void setIsEdit(bool edit);
    // A group's rows are its members' numbers: in edit mode they can leave
    // the group, but their label and number are their owners' to change.
    bool isLocked() const { return m_locked; }
    void setIsLocked(bool locked);
    // The editor's rows, for the duplicate check (by identity).
    void setContactsPhoneList(const QList<ZTContactsPhoneModelPtr> *rows) { m_rows = rows; }
    void setDelegate(ZTContactsPhoneEditCellDelegate *delegate) { m_delegate = delegate; }

    ZTTextField *tagTextField() const { return m_tagTextField; }
    ZTImageView *tagImageView() const { return m_tagImageView; }
    ZTTextField *faxNumberTextField() const { return m_faxNumberTextField; }
    ZTButton *removeButton() const { return m_removeButton; }
    ZTButton *sendFaxButton() const { return m_sendFaxButton; }
    // The number field shows the duplicate (red) border.
    bool showsDuplicate() const { return m_duplicate; }

    // Frames of the parts in a row of width w and height h, the label text
    // being textWidth wide and the label field's insets `insets` together.
    struct Frames
    {
        QRectF tag;
        QRectF tagImage;
        QRectF number;
        QRectF remove;
        QRectF sendFax;
    };
    static Frames frames(double w, double h, double textWidth, double insets);

    void tagTextFieldDidChange();
    void faxNumberTextFieldDidChange();
    void textFieldDidChange(ZTTextField *field) override;

protected:
    void initSubviews() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void layoutContentSubViewsFrame() override;

private:
    void setUpContent();
    void applyColors(bool dark);
    void checkDuplicate();
    void setDuplicate(bool duplicate);

    ZTContactsPhoneModelPtr m_phone;
    bool m_isEdit = false;
    bool m_locked = false;
    bool m_duplicate = false;
    const QList<ZTContactsPhoneModelPtr> *m_rows = nullptr;
    ZTContactsPhoneEditCellDelegate *m_delegate = nullptr;
    ZTTextField *m_tagTextField = nullptr;
    ZTImageView *m_tagImageView = nullptr;
    ZTTextField *m_faxNumberTextField = nullptr;
    ZTButton *m_removeButton = nullptr;
    ZTButton *m_sendFaxButton = nullptr;
};
