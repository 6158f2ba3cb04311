/*
 * Shows one number of a contact as a row: a label field with an arrow, a number field, and either
 * a remove button in edit mode or a send-fax button otherwise. Typing writes straight into the
 * shared phone model. A label edit marks a stored number changed. A number edit is filtered, cut
 * to kMaxNumberLength and checked against the address book and the editor's rows. Setting the
 * phone, edit mode or lock re-applies the content, and the duplicate border is restored after each
 * restyle.
 */
#include "Contacts/Older/ZTContactsPhoneEditCell.h"

#include "Base/TextField/ZTTextField.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Contacts/Older/ZTContactsNumberCheck.h"
#include "Contacts/Older/ZTContactsPhoneEditCellDelegate.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTString.h"

#include <QLineEdit>
#include <cmath>

namespace {

// Both borders of the number field take this red while the number is a duplicate.
const QColor kDuplicateColor = ZTColorWithHex(0xF64A4A);

// setDuplicate also runs outside the appearance callbacks, so it reads the current mode here
// instead of taking a flag.
bool contactsPhoneEditCellIsDark()
{
    return ZTAppearance::appearance()->isDarkMode();
}

// The ring of the field being typed in: 3:1 against the row's white or
// near-black ground (black and the pale blue were 1.2:1 and 2.2:1).
QColor focusRingColor(bool dark)
{
    return ZTColorWithHex(dark ? ZTColor::kOlderTintDark : ZTColor::kOlderTint);
}

} // namespace

ZTContactsPhoneEditCell::ZTContactsPhoneEditCell(QWidget *parent)
    : ZTTableViewCell(parent)
{
}

void ZTContactsPhoneEditCell::initSubviews()
{
    ZTTableViewCell::initSubviews();
    setSeparatorMargin(QMarginsF(15, 0, 15, 0));
    setSeparatorStyle(2);

    QFont font = this->font();
    font.setPixelSize(15);

    m_tagTextField = KKMake<ZTTextField>(this);
    m_tagTextField->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tagTextField->setTextFont(font);
    m_tagTextField->setFieldDelegate(this);

    m_tagImageView = new ZTImageView(this);
    m_tagImageView->setImage(ZTImageView::imageNamed(QStringLiteral("base_arrow_right")));
    m_tagImageView->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_faxNumberTextField = KKMake<ZTTextField>(this);
    m_faxNumberTextField->setTextFont(font);
    m_faxNumberTextField->setFieldDelegate(this);

    m_removeButton = new ZTButton(this);
    m_removeButton->setImagePosition(ZTButton::ImageOnly);
    m_removeButton->setImage(QIcon(ZTImageView::imageNamed(QStringLiteral("DeleteGray"))), ZTButtonStateNormal);
    // A press does nothing without a delegate or a phone; the delegate is only told which row and
    // number were pressed.
    m_removeButton->addTarget(this, [this](ZTButton *) {
        if (m_delegate && m_phone)
            m_delegate->phoneEditCellRemovePhone(this, m_phone);
    });

    m_sendFaxButton = new ZTButton(this);
    m_sendFaxButton->setImagePosition(ZTButton::ImageOnly);
    m_sendFaxButton->setImage(QIcon(ZTImageView::imageNamed(QStringLiteral("SendFaxBlue"))), ZTButtonStateNormal);
    m_sendFaxButton->addTarget(this, [this](ZTButton *) {
        if (m_delegate && m_phone)
            m_delegate->phoneEditCellSendFaxWithPhone(this, m_phone);
    });
    // Runs last so the placeholder, tooltips and content are filled once every subview exists.
    setUpLocalizableStrings();
}

void ZTContactsPhoneEditCell::setUpLocalizableStrings()
{
    // Can be reached before initSubviews has built the subviews; the number field stands for all
    // of them here.
    if (!m_faxNumberTextField)
        return;
    m_faxNumberTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("hint_please_enter_fax_number")));
    m_removeButton->setToolTip(ZTLocalizedString(QStringLiteral("action_delete")));
    m_sendFaxButton->setToolTip(ZTLocalizedString(QStringLiteral("text_send_fax")));
    setUpContent();
}

void ZTContactsPhoneEditCell::setPhone(const ZTContactsPhoneModelPtr &phone)
{
    m_phone = phone;
    setUpContent();
}

void ZTContactsPhoneEditCell::setIsEdit(bool edit)
{
    m_isEdit = edit;
    setUpContent();
}

void ZTContactsPhoneEditCell::setIsLocked(bool locked)
{
    m_locked = locked;
    setUpContent();
}

void ZTContactsPhoneEditCell::setUpContent()
{
    if (!m_faxNumberTextField)
        return;
    m_faxNumberTextField->setText(m_phone ? m_phone->number() : QString());
    m_tagTextField->setText(m_phone ? m_phone->getTag() : QString());
    // A locked row stays read-only even in edit mode, yet its remove button still shows, so it can
    // still leave the list.
    m_tagTextField->setEditable(m_isEdit && !m_locked);
    m_faxNumberTextField->setEditable(m_isEdit && !m_locked);
    m_removeButton->setVisible(m_isEdit);
    m_sendFaxButton->setVisible(!m_isEdit);
    // A stored number is shown as it is; the red border belongs to typing.
    setDuplicate(false);
    layoutCell();
}

// --- typing ------------------------------------------------------------------------------------------

void ZTContactsPhoneEditCell::textFieldDidChange(ZTTextField *field)
{
    if (field == m_tagTextField)
        tagTextFieldDidChange();
    else if (field == m_faxNumberTextField)
        faxNumberTextFieldDidChange();
}

void ZTContactsPhoneEditCell::tagTextFieldDidChange()
{
    if (!m_phone)
        return;
    const QString text = m_tagTextField->text();
    // A non-empty label counts as a custom tag; clearing the text drops the custom flag.
    m_phone->setIsCustomTag(!text.isEmpty());
    m_phone->setTagName(text);
    // Only a row already stored (DBID above 0) is marked changed; a new row keeps its status.
    if (m_phone->DBID() > 0)
        m_phone->setStatus(ZTContactsPhoneModel::StatusChanged);
    // The label's width follows its text, so the row is laid out again.
    layoutCell();
}

void ZTContactsPhoneEditCell::faxNumberTextFieldDidChange()
{
    if (!m_phone)
        return;
    const QString typed = m_faxNumberTextField->text();
    const QString number = ZTString::getPhoneNumber(typed).left(kMaxNumberLength);
    // The field is rewritten only when the filter changed something, so plain typing keeps its
    // cursor. When it is rewritten, the cursor is clamped to the new length: a 4-character text
    // with the cursor at 4, filtered down to 3 characters, leaves the cursor at 3.
    if (number != typed) {
        QLineEdit *edit = m_faxNumberTextField->textField();
        const int cursor = std::min<int>(edit->cursorPosition(), int(number.size()));
        m_faxNumberTextField->setText(number);
        edit->setCursorPosition(cursor);
    }
    m_phone->setNumber(number);
    checkDuplicate();
}

void ZTContactsPhoneEditCell::checkDuplicate()
{
    const QString number = m_phone ? m_phone->number() : QString();
    // An empty number is never marked, even when other rows are empty too.
    if (number.isEmpty()) {
        setDuplicate(false);
        return;
    }
    // A match in the stored address book turns the border red. So does a match among the editor's
    // rows, when the editor has handed them over.
    setDuplicate(ZTContactsNumberCheck::existsInAddressBook(m_phone)
                 || (m_rows && ZTContactsNumberCheck::repeatsInRows(m_phone, *m_rows)));
}

void ZTContactsPhoneEditCell::setDuplicate(bool duplicate)
{
    m_duplicate = duplicate;
    // Without a duplicate, the resting border is transparent and the focus ring takes the tint of
    // the current mode.
    if (duplicate) {
        m_faxNumberTextField->setNormalBorderColor(kDuplicateColor);
        m_faxNumberTextField->setFocusRingBorderColor(kDuplicateColor);
    } else {
        m_faxNumberTextField->setNormalBorderColor(Qt::transparent);
        m_faxNumberTextField->setFocusRingBorderColor(focusRingColor(contactsPhoneEditCellIsDark()));
    }
    m_faxNumberTextField->update();
}

// --- look ----------------------------------------------------------------------------------------------

ZTContactsPhoneEditCell::Frames ZTContactsPhoneEditCell::frames(double w, double h, double textWidth, double insets)
{
    Frames f;
    // Worked example with w=400, h=45, textWidth 40.2 and insets 8: tagWidth = 41+8+10 = 59, which
    // is under 400-270 = 130, so it is raised to the 90 minimum. That gives tag (15, 7.5, 90, 30),
    // arrow 105..130, a number field from 130 that is 205 wide, remove at x 357.5 and send-fax at
    // x 352.5.
    double tagWidth = std::ceil(textWidth) + insets + 10;
    // The w-270 cap wins over the 90 minimum: at w=300 the label gets 30. Below w=270 the cap is
    // negative, and the next line clamps it to 0.
    if (tagWidth > w - 270)
        tagWidth = w - 270;
    else
        tagWidth = std::max(tagWidth, 90.0);
    tagWidth = std::max(tagWidth, 0.0);
    f.tag = QRectF(15, (h - 30) / 2, tagWidth, 30);
    f.tagImage = QRectF(f.tag.right(), 0, 25, h);
    const double numberX = f.tagImage.right();
    // The number field ends 65 before the right edge, leaving room for the button there, and its
    // width never goes below 0.
    f.number = QRectF(numberX, (h - 30) / 2, std::max(0.0, w - 65 - numberX), 30);
    f.remove = QRectF(w - 42.5, (h - 20) / 2, 20, 20);
    f.sendFax = QRectF(w - 47.5, (h - 30) / 2, 30, 30);
    return f;
}

void ZTContactsPhoneEditCell::layoutContentSubViewsFrame()
{
    if (!m_tagTextField)
        return;
    const QString text = m_tagTextField->text();
    // Measured with the inner line edit's font metrics, so the label field grows with its text.
    const double textWidth = m_tagTextField->textField()->fontMetrics().horizontalAdvance(text);
    const Frames f = frames(width(), height(), textWidth,
                            m_tagTextField->leftEdgeInsets() + m_tagTextField->rightEdgeInsets());
    m_tagTextField->setGeometry(f.tag.toRect());
    // The arrow is a 14-point square, 5 in from the left of its 25-wide slot and centred
    // vertically.
    m_tagImageView->setGeometry(QRectF(f.tagImage.x() + 5, (height() - 14) / 2.0, 14, 14).toRect());
    m_faxNumberTextField->setGeometry(f.number.toRect());
    m_removeButton->setGeometry(f.remove.toRect());
    m_sendFaxButton->setGeometry(f.sendFax.toRect());
}

void ZTContactsPhoneEditCell::setUpAppearanceLightMode()
{
    ZTTableViewCell::setUpAppearanceLightMode();
    applyColors(false);
}

void ZTContactsPhoneEditCell::setUpAppearanceDarkMode()
{
    ZTTableViewCell::setUpAppearanceDarkMode();
    applyColors(true);
}

void ZTContactsPhoneEditCell::applyColors(bool dark)
{
    if (!m_tagTextField)
        return;
    setBackgroundColor(dark ? ZTDeviceColorWithHex(0x222222) : QColor(Qt::white));
    for (ZTTextField *field : {m_tagTextField, m_faxNumberTextField}) {
        if (dark)
            field->setUpDarkStyle();
        else
            field->setUpDefaultStyle();
        field->setNormalBorderColor(Qt::transparent);
    }
    // The fields sit on the row's own ground while not edited.
    // The tag in the older blue: the lighter one on dark, 5:1 on white.
    m_tagTextField->setBackgroundColor(Qt::transparent, ZTColorWithHex(dark ? ZTColor::kOlderTintDark : ZTColor::kOlderTint));
    m_faxNumberTextField->setBackgroundColor(Qt::transparent, dark ? QColor(Qt::white) : ZTColor::white(0.2));
    m_tagTextField->setFocusRingBorderColor(focusRingColor(dark));
    // Put back last: the restyle above cleared the number field's borders, and a duplicate must
    // stay red across a change of mode.
    setDuplicate(m_duplicate);
}
