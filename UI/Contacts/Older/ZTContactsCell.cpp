/*
 * Builds and fills a contact row of the older contacts list. setInfo copies the cell model's
 * contact into the labels and picture and chooses a tick or an arrow from the multi-select mode
 * and the number count. When the row is expanded, setInfo has the model rebuild its number entries
 * and mirrors them in child number rows. Those rows report clicks to phoneCellClicked, which flips
 * the entry's tick and posts the entry in a notification. Layout uses fixed geometry: a 55-point
 * top strip and one 55-point row per number under it.
 */
#include "Contacts/Older/ZTContactsCell.h"

#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Base/ZTView.h"
#include "Contacts/Older/ZTContactsListView.h"
#include "Contacts/Older/ZTContactsPhoneCell.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QTransform>

namespace {

// The up arrow is the down picture turned 180 degrees. A null picture is passed back untouched.
QPixmap arrowImage(bool up)
{
    const QPixmap down = ZTImageView::imageNamed(QStringLiteral("base_arrow_down_small"));
    if (!up || down.isNull())
        return down;
    return down.transformed(QTransform().rotate(180));
}

} // namespace

ZTContactsCell::ZTContactsCell(QWidget *parent)
    : ZTTableViewCell(parent)
{
}

void ZTContactsCell::initSubviews()
{
    ZTTableViewCell::initSubviews();
    m_topBGView = KKMake<ZTView>(this);
    m_topBGView->setResponseMode(ZTView::ResponsePassOn);

    m_profilePicBtn = new ZTProfilePicBtn(m_topBGView);
    // The picture passes mouse events to the widgets beneath it.
    m_profilePicBtn->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_nameLabel = new ZTLabel(m_topBGView);
    QFont nameFont = m_nameLabel->font();
    nameFont.setPixelSize(15);
    m_nameLabel->setFont(nameFont);

    m_phoneNumberLabel = new ZTLabel(m_topBGView);
    QFont detailFont = m_phoneNumberLabel->font();
    detailFont.setPixelSize(12);
    m_phoneNumberLabel->setFont(detailFont);

    m_checkImageView = new ZTImageView(m_topBGView);
    // Both images stay hidden until setInfo decides which one the row needs.
    m_checkImageView->hide();
    m_moreImageView = new ZTImageView(m_topBGView);
    m_moreImageView->hide();

    m_phoneListView = KKMake<ZTView>(this);
    m_phoneListView->setResponseMode(ZTView::ResponseDefault);
    // The number list stays hidden until the row is expanded.
    m_phoneListView->hide();

    // Like the picture, the labels and images let mouse events through to what lies beneath them.
    for (QWidget *part : {static_cast<QWidget *>(m_nameLabel), static_cast<QWidget *>(m_phoneNumberLabel),
                          static_cast<QWidget *>(m_checkImageView), static_cast<QWidget *>(m_moreImageView)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZTContactsCell::setInfo(const ZTContactsCellModelPtr &info)
{
    m_info = info;
    // A null model or contact leaves empty texts and a blank picture, so a reused cell shows
    // nothing of its previous contact.
    const ZTContactsModelPtr contacts = info ? info->contacts : nullptr;
    m_nameLabel->setText(contacts ? contacts->displayName() : QString());
    m_phoneNumberLabel->setText(contacts ? contacts->getDetailString() : QString());
    // A custom photo takes precedence; otherwise the contact's initials show on their background
    // colour.
    if (contacts && contacts->hasCustomProfilePhoto() && !contacts->profilePhoto().isNull()) {
        m_profilePicBtn->setImage(QPixmap::fromImage(contacts->profilePhoto().image()));
    } else {
        m_profilePicBtn->setImage(QPixmap());
        m_profilePicBtn->setTitle(contacts ? contacts->PPText() : QString(),
                                  contacts ? contacts->PPBGColor() : QColor());
    }

    const bool multiselect = info && info->isMultiselect;
    const bool hasMore = info && info->hasMore();
    // The tick shows only for rows with fewer than two numbers and the arrow only for two or more;
    // outside multi-select mode neither shows. For example, three numbers in multi-select mode
    // show the arrow, pointing up while isShowMore is set.
    if (multiselect && !hasMore) {
        m_checkImageView->setImage(info->isSelected ? ZTAppearance::sharedSelectedImage()
                                                    : ZTAppearance::sharedUnselectedImage());
        m_checkImageView->show();
    } else {
        m_checkImageView->hide();
    }
    if (multiselect && hasMore) {
        m_moreImageView->setImage(arrowImage(info->isShowMore));
        m_moreImageView->show();
    } else {
        m_moreImageView->hide();
    }
    if (showsPhoneList()) {
        // The model rebuilds its entries, keeping earlier ticks, before the rows are made from
        // them.
        info->initPhoneCellInfoList();
        reloadPhoneRows();
        m_phoneListView->show();
    } else {
        m_phoneListView->hide();
    }
    // Relaid out last, because the label widths depend on the tick and arrow visibility set above.
    layoutCell();
}

bool ZTContactsCell::showsPhoneList() const
{
    return m_info && m_info->isMultiselect && m_info->hasMore() && m_info->isShowMore;
}

QList<ZTContactsPhoneCell *> ZTContactsCell::phoneCells() const
{
    // m_phoneCells keeps rows from an earlier expansion after a collapse, so callers see them only
    // while the list shows.
    return showsPhoneList() ? m_phoneCells : QList<ZTContactsPhoneCell *>();
}

void ZTContactsCell::reloadPhoneRows()
{
    const QList<ZTContactsPhoneCellModelPtr> entries = m_info ? m_info->phoneCellInfoList : QList<ZTContactsPhoneCellModelPtr>();
    // Existing rows are reused: extras are deleted from the end and missing ones added. Going from
    // 4 entries to 2 deletes the last two rows and keeps the first two.
    while (m_phoneCells.size() > entries.size())
        delete m_phoneCells.takeLast();
    while (m_phoneCells.size() < entries.size()) {
        auto *cell = KKMake<ZTContactsPhoneCell>(m_phoneListView);
        // Clicks on a number row come back through the cell.
        cell->setClickHandler([this](ZTContactsPhoneCell *clicked) { phoneCellClicked(clicked); });
        cell->show();
        m_phoneCells << cell;
    }
    for (int i = 0; i < entries.size(); ++i) {
        // Appearance is set before the info on every pass, so reused rows take on the current
        // light or dark colours.
        m_phoneCells[i]->setUpAppearance();
        m_phoneCells[i]->setInfo(entries.at(i));
    }
}

void ZTContactsCell::phoneCellClicked(ZTContactsPhoneCell *cell)
{
    const ZTContactsPhoneCellModelPtr entry = cell ? cell->info() : nullptr;
    // Clicks outside multi-select mode, and on rows without an entry, are ignored.
    if (!entry || !entry->isMultiselect)
        return;
    // The tick is flipped on the entry the row returns, and the row is redrawn with it before the
    // change is posted.
    entry->isSelected = !entry->isSelected;
    cell->setInfo(entry);
    ZTObject::postNotificationName(ZTContactsCellSelectionDidChangeNotification, QVariant::fromValue(entry));
}

void ZTContactsCell::layoutContentSubViewsFrame()
{
    // This can run before initSubviews has made the children; nothing is placed then.
    if (!m_topBGView)
        return;
    const int w = width();
    m_topBGView->setGeometry(0, 0, w, kTopHeight);
    m_profilePicBtn->setGeometry(15, 10, 35, 35);
    // The labels stop 42 points from the right when a tick or arrow is visible and 15 otherwise.
    // isVisibleTo reads the flag set in setInfo even while the cell is hidden. At width 300 with a
    // tick, the labels run from 62 to 258, 196 wide.
    const int right = (m_checkImageView->isVisibleTo(this) || m_moreImageView->isVisibleTo(this)) ? w - 42 : w - 15;
    m_nameLabel->setGeometry(62, 9, std::max(0, right - 62), 20);
    m_phoneNumberLabel->setGeometry(62, 30, std::max(0, right - 62), 16);
    m_checkImageView->setGeometry(w - 32, (kTopHeight - 24) / 2, 24, 24);
    m_moreImageView->setGeometry(w - 30, (kTopHeight - 20) / 2, 20, 20);
    // The number list fills whatever height the cell has beyond the strip, clamped at zero.
    m_phoneListView->setGeometry(0, kTopHeight, w, std::max(0, height() - kTopHeight));
    // Row i sits at i * 55 inside the list, so three numbers take 165 points.
    for (int i = 0; i < m_phoneCells.size(); ++i)
        m_phoneCells[i]->setGeometry(0, i * kPhoneRowHeight, w, kPhoneRowHeight);
}

void ZTContactsCell::setUpAppearanceLightMode()
{
    ZTTableViewCell::setUpAppearanceLightMode();
    applyColors(false);
}

void ZTContactsCell::setUpAppearanceDarkMode()
{
    ZTTableViewCell::setUpAppearanceDarkMode();
    applyColors(true);
}

void ZTContactsCell::applyColors(bool dark)
{
    // Appearance can arrive before initSubviews has run; there is nothing to colour then.
    if (!m_nameLabel)
        return;
    m_nameLabel->setTextColor(dark ? QColor(Qt::white) : ZTColor::white(0.15));
    m_phoneNumberLabel->setTextColor(ZTColor::white(dark ? 0.6 : 0.55));
    // The number rows are recoloured too, so an appearance change reaches an expanded row.
    for (ZTContactsPhoneCell *cell : m_phoneCells)
        cell->setUpAppearance();
}
