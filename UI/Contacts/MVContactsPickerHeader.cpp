/*
 * A section header of the contacts picker: the section title in a dimmed 13-pixel font over a
 * one-pixel separator line, both inset 20 px from each side.
 */
#include "Contacts/MVContactsPickerHeader.h"

#include "Base/ZTColorFunctions.h"
#include "Contacts/MVContactsLook.h"
#include "Convenience/KKControls.h"

#include <QLabel>

MVContactsPickerHeader::MVContactsPickerHeader(QWidget *parent)
    : MVTableViewCell(parent)
{
}

void MVContactsPickerHeader::initSubviews()
{
    m_titleLabel = KKControls::label(this);
    m_titleLabel->setFont(MVContactsLook::font(13));
    m_separatorView = new QWidget(this);
}

void MVContactsPickerHeader::updateAppearance()
{
    MVContactsLook::setTextColor(m_titleLabel, 0.5);
    // The separator is a plain widget, and its filled background is the line.
    MVContactsLook::setBackgroundColor(m_separatorView, ZTColor::popoverSeparatorColor());
}

void MVContactsPickerHeader::setSectionModel(const MVContactsSectionModel &section)
{
    KKControls::setText(m_titleLabel, section.title);
}

void MVContactsPickerHeader::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    const int labelHeight = m_titleLabel->sizeHint().height();
    m_titleLabel->setGeometry(20, (height() - labelHeight) / 2, std::max(0, width() - 40), labelHeight);
    // The line sits on the header's last pixel row, so it marks the section's bottom edge.
    m_separatorView->setGeometry(20, height() - 1, std::max(0, width() - 40), 1);
}
