/*
 * Draws one number row under an expanded contact and handles clicks on it. setInfo fills the tag
 * box, the number and, in multi-select mode, the tick from the entry, then lays the cell out again
 * through the static frames function. The cell refreshes itself when the list posts the reload
 * notification for its own entry. Left clicks are kept by the cell and reach the click handler
 * only in multi-select mode, and only when both press and release fall inside the cell.
 */
#include "Contacts/Older/ZTContactsPhoneCell.h"

#include "Base/Cell/ZTTVContentView.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Contacts/Older/ZTContactsListView.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// Left edge of the divider line; without a tag, the number also starts at x 50.
constexpr int kLineInset = 50;

} // namespace

ZTContactsPhoneCell::ZTContactsPhoneCell(QWidget *parent)
    : ZTTableViewCell(parent)
{
}

ZTContactsPhoneCell::~ZTContactsPhoneCell()
{
    ZTObject::cancelObserveNotifications(this);
}

void ZTContactsPhoneCell::initSubviews()
{
    ZTTableViewCell::initSubviews();
    setSeparatorStyle(0);
    setBackgroundColor(Qt::transparent);

    m_tagLabel = new ZTLabel(this);
    m_tagLabel->setAlignment(Qt::AlignCenter);
    QFont tagFont = m_tagLabel->font();
    tagFont.setPixelSize(11);
    m_tagLabel->setFont(tagFont);
    m_tagLabel->setTextColor(ZTColorWithHex(ZTColor::kOlderTint));
    m_tagLabel->hide();

    m_numberLabel = new ZTLabel(this);
    QFont numberFont = m_numberLabel->font();
    numberFont.setPixelSize(14);
    m_numberLabel->setFont(numberFont);

    m_checkImageView = new ZTImageView(this);
    m_checkImageView->hide();
    for (QWidget *part : {static_cast<QWidget *>(m_tagLabel), static_cast<QWidget *>(m_numberLabel),
                          static_cast<QWidget *>(m_checkImageView)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZTContactsPhoneCell::initCallbacks()
{
    ZTTableViewCell::initCallbacks();
    QPointer<ZTContactsPhoneCell> self(this);
    ZTObject::observeNotification(this, ZTContactsPhoneCellReloadNotification, [self](const ZTNotification &note) {
        if (!self || !self->m_info)
            return;
        // Compared by pointer identity, so only the cell showing that very entry refreshes; every
        // other cell ignores the post.
        if (note.object.value<ZTContactsPhoneCellModelPtr>() == self->m_info)
            self->setInfo(self->m_info);
    });
}

void ZTContactsPhoneCell::setInfo(const ZTContactsPhoneCellModelPtr &info)
{
    m_info = info;
    const ZTContactsPhoneModelPtr phone = info ? info->phone : nullptr;
    m_numberLabel->setText(phone ? phone->number() : QString());
    // A tag is shown only for a custom label that has a name; the default label shows no box.
    const bool hasTag = phone && phone->isCustomTag() && !phone->tagName().isEmpty();
    m_tagLabel->setText(hasTag ? phone->tagName() : QString());
    m_tagLabel->setVisible(hasTag);
    if (info && info->isMultiselect) {
        m_checkImageView->setImage(info->isSelected ? ZTAppearance::sharedSelectedImage()
                                                    : ZTAppearance::sharedUnselectedImage());
        m_checkImageView->show();
    } else {
        m_checkImageView->hide();
    }
    // Laid out again because the tag's visibility and width move the number's start.
    layoutCell();
}

ZTContactsPhoneCell::Frames ZTContactsPhoneCell::frames(int w, int h, QSize tag)
{
    Frames f;
    // For w 300 and h 55, the tick sits at x 268, y 15, 24 px square.
    f.check = QRect(w - 32, (h - kTickSide) / 2, kTickSide, kTickSide);
    int numberX = 50;
    if (!tag.isEmpty()) {
        f.tag = QRect(30, (h - tag.height()) / 2, tag.width(), tag.height());
        // A tag 40 wide spans x 30 to 69, so the number starts at x 80; for w 300 the number is
        // then 268 - 10 - 80 = 178 wide.
        numberX = f.tag.right() + 1 + 10;
    }
    f.number = QRect(numberX, 0, std::max(0, f.check.x() - 10 - numberX), h);
    return f;
}

void ZTContactsPhoneCell::layoutContentSubViewsFrame()
{
    if (!m_numberLabel)
        return;
    QSize tag;
    // isVisibleTo(this) is used so the check still holds while the cell itself is not yet shown.
    // The box is the text size plus 10 in width and 4 in height.
    if (m_tagLabel->isVisibleTo(this)) {
        const QSize text = m_tagLabel->fontMetrics().size(Qt::TextSingleLine, m_tagLabel->text());
        tag = QSize(text.width() + 6 + 4, text.height() + 4);
    }
    const Frames f = frames(width(), height(), tag);
    m_tagLabel->setGeometry(f.tag);
    m_numberLabel->setGeometry(f.number);
    m_checkImageView->setGeometry(f.check);
}

void ZTContactsPhoneCell::setUpAppearanceLightMode()
{
    ZTTableViewCell::setUpAppearanceLightMode();
    applyColors(false);
}

void ZTContactsPhoneCell::setUpAppearanceDarkMode()
{
    ZTTableViewCell::setUpAppearanceDarkMode();
    applyColors(true);
}

void ZTContactsPhoneCell::applyColors(bool dark)
{
    setBackgroundColor(Qt::transparent);
    m_lineColor = ZTColorWithHex(dark ? 0x444444 : 0xD2D2D2);
    if (m_numberLabel)
        m_numberLabel->setTextColor(dark ? ZTColor::white(0.85) : ZTColor::white(0.3));
    update();
}

void ZTContactsPhoneCell::paintEvent(QPaintEvent *event)
{
    ZTTableViewCell::paintEvent(event);
    // The line between numbers runs along the top, clear of the tick column's left.
    QPainter painter(this);
    painter.fillRect(QRect(kLineInset, 0, std::max(0, width() - kLineInset), 1), m_lineColor);
    if (m_tagLabel && m_tagLabel->isVisibleTo(this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ZTColorWithHex(ZTColor::kOlderTint), 1));
        painter.setBrush(Qt::NoBrush);
        // Inset by half a pixel so the 1 px antialiased pen falls inside the label's frame.
        painter.drawRoundedRect(QRectF(m_tagLabel->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
}

void ZTContactsPhoneCell::mousePressEvent(QMouseEvent *event)
{
    // Taken here, so the contact row under it does not collapse.
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    ZTTableViewCell::mousePressEvent(event);
}

void ZTContactsPhoneCell::mouseReleaseEvent(QMouseEvent *event)
{
    // The press flag is cleared on every release, so a release without a press in this cell starts
    // no click.
    const bool pressed = std::exchange(m_pressed, false);
    // The release must fall inside the cell; dragging out before letting go cancels the click.
    if (event->button() == Qt::LeftButton && pressed && rect().contains(event->position().toPoint())) {
        event->accept();
        // Outside multi-select mode the click is still accepted and swallowed, so the contact row
        // underneath does not react either.
        if (m_info && m_info->isMultiselect && m_clickHandler)
            m_clickHandler(this);
        return;
    }
    ZTTableViewCell::mouseReleaseEvent(event);
}
