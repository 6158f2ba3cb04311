/*
 * A phone row of the contacts picker: a right-aligned tag, the number and a check mark image
 * redrawn from the row's selection state. initSubviews builds the widgets and draws the first
 * mark, setPhone fills both texts, and resizeEvent places the tag and number in fixed columns from
 * the left and the mark from the right edge.
 */
#include "Contacts/MVContactsPhoneCell.h"

#include "Appearance/KKIndicatorOutline.h"

#include "Contacts/MVContactsLook.h"
#include "Convenience/KKControls.h"

#include <QLabel>

MVContactsPhoneCell::MVContactsPhoneCell(QWidget *parent)
    : MVTableViewCell(parent)
{
}

void MVContactsPhoneCell::initSubviews()
{
    m_tagLabel = KKControls::label(this);
    m_tagLabel->setFont(MVContactsLook::font(14));
    m_tagLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_phoneLabel = KKControls::label(this);
    m_phoneLabel->setFont(MVContactsLook::font(14));
    m_checkmarkView = new QLabel(this);
    m_checkmarkView->setFixedSize(kCheckmarkSide, kCheckmarkSide);
    // Draws the first mark so the view is not empty before any selection change.
    selectionDidChange();
}

void MVContactsPhoneCell::updateAppearance()
{
    MVContactsLook::setTextColor(m_tagLabel, 0.6);
    MVContactsLook::setTextColor(m_phoneLabel, 0.6);
    // The guard skips the redraw while the mark view does not exist yet.
    if (m_checkmarkView)
        selectionDidChange();
}

void MVContactsPhoneCell::setPhone(const ZTContactsPhoneModelPtr &phone)
{
    m_phone = phone;
    KKControls::setText(m_tagLabel, phone ? phone->getTag() : QString());
    KKControls::setText(m_phoneLabel, phone ? phone->number() : QString());
}

void MVContactsPhoneCell::selectionDidChange()
{
    m_checkmarkImageName = isSelected() ? QStringLiteral("base_menu_on_state") : QStringLiteral("base_menu_off_state");
    // The empty mark's edge follows the outline rule of every check box.
    m_checkmarkView->setPixmap(QPixmap::fromImage(
        KKIndicatorOutline::image(m_checkmarkImageName, QSize(kCheckmarkSide, kCheckmarkSide))));
}

void MVContactsPhoneCell::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    const int labelHeight = m_phoneLabel->sizeHint().height();
    const int y = (height() - labelHeight) / 2;
    // The tag starts at x 30 and is 60 wide; the number runs from x 100 to 10 px before the mark,
    // which sits 20 px from the right edge. For example, a width of 300 puts the mark at 262 and
    // makes the number 152 wide.
    m_tagLabel->setGeometry(30, y, 60, labelHeight);
    const int checkLeft = width() - 20 - kCheckmarkSide;
    m_checkmarkView->move(checkLeft, (height() - kCheckmarkSide) / 2);
    const int phoneLeft = 30 + 60 + 10;
    m_phoneLabel->setGeometry(phoneLeft, y, std::max(0, checkLeft - 10 - phoneLeft), labelHeight);
}
