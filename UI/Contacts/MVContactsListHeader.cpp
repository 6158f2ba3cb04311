/*
 * Lays out a section header of the contacts list: the section title in a size-12 label, centred
 * vertically, over a 1-pixel line on the bottom edge, both 20 pixels in from the left and 10 from
 * the right.
 */
#include "Contacts/MVContactsListHeader.h"

#include "Base/ZTColorFunctions.h"
#include "Contacts/MVContactsLook.h"
#include "Convenience/KKControls.h"

#include <QLabel>

MVContactsListHeader::MVContactsListHeader(QWidget *parent)
    : MVTableViewCell(parent)
{
}

void MVContactsListHeader::initSubviews()
{
    m_titleLabel = KKControls::label(this);
    m_titleLabel->setFont(MVContactsLook::font(12));
    m_separatorView = new QWidget(this);
}

void MVContactsListHeader::updateAppearance()
{
    MVContactsLook::setTextColor(m_titleLabel, 0.5);
    MVContactsLook::setBackgroundColor(m_separatorView, ZTColor::hexColorWithLight(0xE0E0E0, 0x1D1D1D));
}

void MVContactsListHeader::setSectionModel(const MVContactsSectionModel &section)
{
    // Only the section's title is used.
    KKControls::setText(m_titleLabel, section.title);
}

void MVContactsListHeader::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    const int labelHeight = m_titleLabel->sizeHint().height();
    m_titleLabel->setGeometry(20, (height() - labelHeight) / 2, std::max(0, width() - 30), labelHeight);
    // The line's width is width - 30, so it ends at width - 10, as the title does.
    m_separatorView->setGeometry(20, height() - 1, std::max(0, width() - 30), 1);
}
