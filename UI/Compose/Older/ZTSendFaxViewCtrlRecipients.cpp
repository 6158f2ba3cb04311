// The recipient rows of the older compose screen.
#include "Compose/Older/ZTSendFaxViewCtrl.h"

#include "Base/Table/ZTTableView.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTBubbleButton.h"
#include "Compose/Older/ZTRecipientCell.h"
#include "Contacts/Older/ZTContactsPanel.h"
#include "Database/ZTDAO.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/Recipient/ZTRecipientModel.h"
#include "Model/User/ZTAppConfigure.h"

#include <QLineEdit>
#include <QPointer>
#include <cmath>

// Uses the given calling code, or the first known code when none is given; value(0) yields null if
// that list is empty. The code is disabled unless a configuration exists and asks for the code to
// be added automatically.
ZTRecipientModelPtr ZTSendFaxViewCtrl::newRecipient(const ZTCountryCodeModelPtr &code) const
{
    auto recipient = std::make_shared<ZTRecipientModel>();
    recipient->setCountryCode(code ? code : ZTCountryCodeModel::countryCodes().value(0));
    const ZTAppConfigurePtr configure = ZTAppConfigure::sharedConfigured();
    recipient->setDisabledCountryCode(!(configure && configure->autoAddCountryCode()));
    return recipient;
}

// Returns a reference, so callers insert, remove and replace rows in place.
QList<ZTRecipientModelPtr> &ZTSendFaxViewCtrl::recipientList()
{
    // Never empty: one row to type into.
    if (m_recipientList.isEmpty())
        m_recipientList.append(newRecipient(nullptr));
    return m_recipientList;
}

void ZTSendFaxViewCtrl::reloadTable()
{
    if (m_tableView)
        m_tableView->reloadData();
}

void ZTSendFaxViewCtrl::reloadRecipients()
{
    reloadTable();
    setNeedsLayout();
}

void ZTSendFaxViewCtrl::scrollToRow(qsizetype row, bool animated)
{
    m_tableView->scrollToRowAtIndexPath(KKIndexPathForRow(row, 0), animated);
}

bool ZTSendFaxViewCtrl::recipientCellNext(ZTRecipientCell *, const ZTRecipientModelPtr &recipient)
{
    const qsizetype index = recipientList().indexOf(recipient);
    if (index < 0)
        return true;
    // Wraps around: with 3 rows, Next on row 2 goes to row 0.
    const qsizetype next = index + 1 < recipientList().size() ? index + 1 : 0;
    scrollToRow(next, true);
    makeFirstResponderWithRecipientIndex(next);
    return true;
}

bool ZTSendFaxViewCtrl::recipientCellEnter(ZTRecipientCell *, const ZTRecipientModelPtr &)
{
    sendButtonClicked();
    return true;
}

bool ZTSendFaxViewCtrl::recipientCellInsert(ZTRecipientCell *, const ZTRecipientModelPtr &recipient)
{
    const qsizetype index = recipientList().indexOf(recipient);
    // The new row goes after the given row, or at the top if that row is not found. It inherits
    // the given row's calling code.
    const qsizetype at = index >= 0 ? index + 1 : 0;
    recipientList().insert(at, newRecipient(recipient ? recipient->countryCode() : nullptr));
    // Layout is refreshed only below six rows, the same count at which updateShowMoreCellButtons
    // starts showing the more buttons.
    if (recipientList().size() < 6)
        setNeedsLayout();
    reloadTable();
    scrollToRow(at, false);
    makeFirstResponderWithRecipientIndex(at);
    return true;
}

bool ZTSendFaxViewCtrl::recipientCellAction(ZTRecipientCell *, const ZTRecipientModelPtr &recipient, int action)
{
    if (action == ActionDelete)
        removeRecipient(recipient);
    else if (action == ActionSelectRecipients)
        importFromContacts(recipient);
    return true;
}

void ZTSendFaxViewCtrl::removeRecipient(const ZTRecipientModelPtr &recipient)
{
    const qsizetype index = recipientList().indexOf(recipient);
    if (index < 0)
        return;
    // With one row left, it is swapped for an empty row instead of removed. Its calling-code
    // settings are kept, so the list never becomes empty.
    if (recipientList().size() < 2) {
        // The last row makes way for an empty one with its calling-code settings.
        auto empty = std::make_shared<ZTRecipientModel>();
        empty->setCountryCode(recipient->countryCode());
        empty->setDisabledCountryCode(recipient->disabledCountryCode());
        recipientList()[0] = empty;
        reloadTable();
        return;
    }
    recipientList().removeAt(index);
    if (recipientList().size() < 5)
        setNeedsLayout();
    reloadTable();
    // Scrolls to the row before the removed one: removing row 3 scrolls to row 2, and removing row
    // 0 scrolls to row 0.
    scrollToRow(std::max<qsizetype>(index, 1) - 1, true);
}

void ZTSendFaxViewCtrl::importFromContacts(const ZTRecipientModelPtr &)
{
    QPointer<ZTSendFaxViewCtrl> self(this);
    // The chosen phones go through insertPhoneList only if the panel closes with OK and the
    // controller still exists.
    ZTContactsPanel::beginSheetModalForWindow(window(), false,
                                              [self](bool ok, const QList<ZTContactsPhoneModelPtr> &phones) {
                                                  if (self && ok)
                                                      self->insertPhoneList(phones);
                                              });
}

void ZTSendFaxViewCtrl::insertPhoneList(const QList<ZTContactsPhoneModelPtr> &phones)
{
    // Each phone with a number becomes a row with the first calling code, disabled, and its number
    // and name cut to the cell's length limit. Phones without a number are skipped. For example,
    // with rows [empty, filled] and two phones, the first phone fills row 0 and the second is
    // appended.
    if (phones.isEmpty())
        return;
    const ZTCountryCodeModelPtr first = ZTCountryCodeModel::countryCodes().value(0);
    for (const ZTContactsPhoneModelPtr &phone : phones) {
        if (!phone || phone->number().isEmpty())
            continue;
        auto row = std::make_shared<ZTRecipientModel>();
        row->setCountryCode(first);
        row->setDisabledCountryCode(true);
        row->setFax(phone->number().left(ZTRecipientCell::kMaxTextLength));
        row->setName(phone->getContactsName().left(ZTRecipientCell::kMaxTextLength));
        // The first empty row makes way; else the number goes last.
        QList<ZTRecipientModelPtr> &list = recipientList();
        auto empty = std::find_if(list.begin(), list.end(),
                                  [](const ZTRecipientModelPtr &r) { return r->fax().isEmpty(); });
        if (empty != list.end())
            *empty = row;
        else
            list.append(row);
    }
    reloadTable();
    setNeedsLayout();
}

void ZTSendFaxViewCtrl::makeFirstResponderWithRecipientIndex(qsizetype index)
{
    if (index < 0 || index >= recipientList().size())
        return;
    // If the row's cell is not a ZTRecipientCell, nothing takes focus.
    if (auto *cell = dynamic_cast<ZTRecipientCell *>(m_tableView->cellForRowAtIndexPath(KKIndexPathForRow(index, 0))))
        cell->faxTextField()->textField()->setFocus(Qt::OtherFocusReason);
}

void ZTSendFaxViewCtrl::updateShowMoreCellButtons()
{
    // Returns early until both the buttons and the table exist.
    if (!m_showMoreTopCellButton || !m_tableView)
        return;
    // Below six rows both buttons are hidden. Otherwise each button hides when the table is
    // already at its own edge.
    if (recipientList().size() < 6) {
        m_showMoreTopCellButton->hide();
        m_showMoreBottomCellButton->hide();
        return;
    }
    m_showMoreTopCellButton->setVisible(!m_tableView->isScrollingToTop());
    m_showMoreBottomCellButton->setVisible(!m_tableView->isScrollingToBottom());
}

void ZTSendFaxViewCtrl::showMoreTopCells()
{
    // The row cut off at the top, or the one above a clean edge, comes to the top.
    const double top = m_tableView->contentOffset().y();
    // With a row height of 40, an offset of 100 gives row 2, which is partly hidden. An offset of
    // 80 gives row 2 with a clean edge, so it steps back to row 1. The 0.5 absorbs rounding in the
    // offset.
    qsizetype row = qsizetype(std::floor(top / kRowHeight));
    if (row * kRowHeight >= top - 0.5)
        --row;
    if (row >= 0)
        scrollToRow(row, true);
}

void ZTSendFaxViewCtrl::showMoreBottomCells()
{
    // The row cut off at the bottom, or the one below a clean edge, comes into view.
    const double bottom = m_tableView->contentOffset().y() + m_tableView->visibleHeight();
    // With a row height of 40, a bottom edge of 190 gives row 4, which is cut off. A bottom edge
    // of 200 is a clean edge, so it steps on to row 5.
    qsizetype row = qsizetype(std::ceil(bottom / kRowHeight)) - 1;
    if ((row + 1) * kRowHeight <= bottom + 0.5)
        ++row;
    // The row is clamped to the last row; an empty list returns.
    row = std::min(row, recipientList().size() - 1);
    if (row < 0)
        return;
    // Scrolled so that the row ends at the bottom edge.
    const double offset = std::max(0.0, double(row + 1) * kRowHeight - m_tableView->visibleHeight());
    m_tableView->setContentOffset(QPointF(m_tableView->contentOffset().x(), offset));
}
