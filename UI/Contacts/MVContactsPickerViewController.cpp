/*
 * A popover picker of phone numbers from the address book. Each section holds index groups of
 * contacts; every contact gets one row, followed by one selectable row for each of its phones, all
 * kept in m_rows in the order the outline view shows them. The toolbar switches between its
 * search, keyword and select-all buttons and a search field whose text filters the list. The
 * confirm button reports the selected numbers through the completion handler, which finish calls
 * at most once, whether the user confirms or dismisses the popover.
 */
#include "Contacts/MVContactsPickerViewController.h"

#include "Base/Button/MVThemeButton.h"
#include "Base/Selector/ZTPopover.h"
#include "Base/ZTColorFunctions.h"
#include "Contacts/MVContactsFilter.h"
#include "Contacts/MVContactsLook.h"
#include "Contacts/MVContactsPhoneCell.h"
#include "Contacts/MVContactsPickerCell.h"
#include "Contacts/MVContactsPickerHeader.h"
#include "Convenience/KKControls.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Outline/KKSimpleOutlineView.h"
#include "Outline/KKPrivateOutlineView.h"
#include "TextField/KKTextField.h"

#include "Appearance/KKSystemColors.h"

#include <QMouseEvent>
#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

namespace {

// A 20 px square button with a 16 px SVG icon from the resources; it never takes keyboard focus.
QPushButton *imageButton(const QString &imageName, QWidget *parent)
{
    QPushButton *button = KKControls::button(parent);
    button->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(imageName)));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(20, 20);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton *textButton(QWidget *parent)
{
    QPushButton *button = KKControls::button(parent);
    button->setFont(MVContactsLook::font(13));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

MVContactsPickerViewController::MVContactsPickerViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

// Makes a picker as the content of a new popover on the anchor's window, at the fixed content size
// and below the anchor. A null anchor gives a popover with no parent and an empty rect.
MVContactsPickerViewController *MVContactsPickerViewController::showRelativeToView(QWidget *anchor,
                                                                                   CompletionHandler completionHandler)
{
    auto *popover = new ZTPopover(anchor ? anchor->window() : nullptr);
    auto *picker = KKMake<MVContactsPickerViewController>();
    picker->setCompletionHandler(std::move(completionHandler));
    // Comes before the popover is shown, so a dismissal already reaches finish.
    picker->setPopover(popover);
    popover->setContentSize(QSize(kContentWidth, kContentHeight));
    popover->setContentViewController(picker);
    popover->showRelativeToRect(anchor ? anchor->rect() : QRect(), anchor, ZTPopover::BottomEdge);
    return picker;
}

void MVContactsPickerViewController::setPopover(ZTPopover *popover)
{
    m_popover = popover;
    if (!popover)
        return;
    // The guarded pointer lets the popover still close after the picker is gone, without calling
    // into it.
    QPointer<MVContactsPickerViewController> self(this);
    ZTPopoverDelegate delegate;
    delegate.popoverShouldClose = [self](ZTPopover *) {
        // Dismissed by the user: the caller hears (false, none) once.
        if (self)
            self->finish(false, {});
        // Closing is never refused.
        return true;
    };
    popover->setDelegate(delegate);
}

void MVContactsPickerViewController::initSubviews()
{
    initToolbarAndConstraintsWithParentView(this, kToolbarHeight);
    QWidget *bar = toolbar();
    m_searchButton = imageButton(QStringLiteral("base_search_small"), bar);
    m_selectAllButton = textButton(bar);
    m_keywordButton = textButton(bar);
    m_keywordButton->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; }"));

    // The search field stays hidden until the search button opens it; its left icon ignores the
    // mouse and its right button clears the text.
    m_searchField = KKMake<KKTextField>(bar);
    m_searchField->setTextFont(MVContactsLook::font(13));
    m_searchField->setBorderWidth(1);
    m_searchField->setCornerRadius(5);
    m_searchField->setPadding(QMarginsF(5, 0, 5, 0));
    m_searchField->setSpacingBetweenTextFieldAndLeftView(5);
    m_searchField->setSpacingBetweenTextFieldAndRightView(5);
    m_searchIconButton = imageButton(QStringLiteral("base_search_small"), nullptr);
    m_searchIconButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_clearButton = imageButton(QStringLiteral("base_clear_small"), nullptr);
    auto *clearOpacity = new QGraphicsOpacityEffect(m_clearButton);
    clearOpacity->setOpacity(0.6);
    m_clearButton->setGraphicsEffect(clearOpacity);
    m_searchField->setLeftView(m_searchIconButton);
    m_searchField->setLeftViewSize(QSizeF(16, 16));
    m_searchField->setRightView(m_clearButton);
    m_searchField->setRightViewSize(QSizeF(16, 16));
    // The picker is the field's delegate and gets the text change, return and end-editing calls
    // below.
    m_searchField->setDelegate(this);
    m_searchField->hide();

    // Multiple and empty selection are allowed; shouldSelectRowAtIndexPath limits which rows can
    // be selected.
    m_outlineView = KKMake<KKSimpleOutlineView>(0, this);
    m_outlineView->setSeparatorStyle(0);
    m_outlineView->setRowHeight(kRowHeight);
    m_outlineView->setAllowsSelection(true);
    m_outlineView->setAllowsMultipleSelection(true);
    m_outlineView->setAllowsEmptySelection(true);
    // The message is shown by reloadWithFilter only when a non-empty search matches nothing.
    m_noMatchLabel = new QLabel(this);
    m_noMatchLabel->setAlignment(Qt::AlignCenter);
    m_noMatchLabel->setWordWrap(true);
    m_noMatchLabel->hide();
    m_outlineView->setInteriorBackgroundStyle(0);
    m_outlineView->setAlwaysEmphasizedSelectionBackground(true);
    // The filter on the list's viewport lets eventFilter handle drags across rows.
    m_outlineView->outlineView()->viewport()->installEventFilter(this);
    m_outlineView->registerClass<MVContactsPickerHeader>(MVTableViewCell::identifierOf<MVContactsPickerHeader>());
    m_outlineView->registerClass<MVContactsPickerCell>(MVTableViewCell::identifierOf<MVContactsPickerCell>());
    m_outlineView->registerClass<MVContactsPhoneCell>(MVTableViewCell::identifierOf<MVContactsPhoneCell>());

    // The data source reads m_rows, so the phone rows appear under each contact. Every closure
    // holds a guarded pointer and returns zero or null once the picker is gone.
    QPointer<MVContactsPickerViewController> self(this);
    KKSimpleOutlineViewDataSource dataSource;
    dataSource.numberOfSections = [self](KKSimpleOutlineView *) { return self ? int(self->m_rows.size()) : 0; };
    dataSource.numberOfRowsInSection = [self](KKSimpleOutlineView *, int section) {
        return self && section >= 0 && section < self->m_rows.size() ? int(self->m_rows.at(section).size()) : 0;
    };
    // A row with a phone gets a phone cell; a row with only a contact gets the contact cell.
    dataSource.cellForRowAtIndexPath = [self](KKSimpleOutlineView *outline, const KKIndexPath &path) -> QWidget * {
        const Row *row = self ? self->rowAt(int(path.section), int(path.row)) : nullptr;
        if (!row)
            return nullptr;
        if (row->phone) {
            auto *cell = MVTableViewCell::cellWithOutlineView<MVContactsPhoneCell>(outline);
            cell->setPhone(row->phone);
            return cell;
        }
        auto *cell = MVTableViewCell::cellWithOutlineView<MVContactsPickerCell>(outline);
        cell->setContacts(row->contact);
        return cell;
    };
    m_outlineView->setDataSource(this, dataSource);

    KKSimpleOutlineViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](KKSimpleOutlineView *, const KKIndexPath &) { return double(kRowHeight); };
    delegate.heightForHeaderInSection = [](KKSimpleOutlineView *, int) { return double(kRowHeight); };
    // Headers come from m_sections, whose order matches m_rows because rebuildRows walks the
    // sections in order.
    delegate.viewForHeaderInSection = [self](KKSimpleOutlineView *outline, int section) -> QWidget * {
        if (!self || section < 0 || section >= self->m_sections.count())
            return nullptr;
        auto *header = MVTableViewCell::cellWithOutlineView<MVContactsPickerHeader>(outline);
        header->setSectionModel(self->m_sections.sections().at(section));
        return header;
    };
    // Sections show no disclosure control; reloadWithFilter expands them all after each reload.
    delegate.shouldShowOutlineCellForSection = [](KKSimpleOutlineView *, int) { return false; };
    // Only numbers are picked; a click on a header or a contact keeps the selection.
    delegate.shouldSelectRowAtIndexPath = [self](KKSimpleOutlineView *, const KKIndexPath &path) {
        const Row *row = self ? self->rowAt(int(path.section), int(path.row)) : nullptr;
        return row && row->phone;
    };
    // Selecting and deselecting both refresh the count in the confirm button.
    const auto selectionChanged = [self](KKSimpleOutlineView *, const KKIndexPathList &) {
        if (self)
            self->updateConfirmButtonTitle();
    };
    delegate.didSelectRowsAtIndexPaths = selectionChanged;
    delegate.didDeselectRowsAtIndexPaths = selectionChanged;
    m_outlineView->setDelegate(this, delegate);

    m_confirmButton = new MVThemeButton(this);
    m_confirmButton->setFont(MVContactsLook::font(13));
}

void MVContactsPickerViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    connect(m_searchButton, &QPushButton::clicked, this, [this] { searchButtonClick(); });
    connect(m_keywordButton, &QPushButton::clicked, this, [this] { keywordButtonClick(); });
    connect(m_selectAllButton, &QPushButton::clicked, this, [this] { selectAllButtonClick(); });
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clearButtonClick(); });
    connect(m_confirmButton, &QAbstractButton::clicked, this, [this] { confirmButtonClick(); });
}

void MVContactsPickerViewController::updateLocalizableStrings()
{
    m_selectAllButton->setText(ZTLocalizedString(QStringLiteral("action_select_all")));
    m_noMatchLabel->setText(ZTLocalizedString(QStringLiteral("tips_no_contacts_match")));
    updateConfirmButtonTitle();
    // The new texts can change the buttons' sizes, so the layout is redone; resizeEvent accepts
    // the null event for this.
    if (isVisible())
        resizeEvent(nullptr);
}

void MVContactsPickerViewController::updateAppearance()
{
    // The popover draws the ground; the toolbar keeps its own look.
    MVBaseViewController::updateAppearance();
    m_searchField->setBorderColor(ZTColor::popoverSeparatorColor());
    m_searchField->setBackgroundColor(ZTColor::hexColorWithLight(0xFFFFFF, 0x1E1E1E));
    m_searchField->setTextColor(KKSystemColors::labelColor());
    MVContactsLook::setTextColor(m_selectAllButton, ZTColor::accentTextColor());
    QColor keyword = KKSystemColors::labelColor();
    keyword.setAlphaF(0.7);
    MVContactsLook::setTextColor(static_cast<QWidget *>(m_noMatchLabel), keyword);
    MVContactsLook::setTextColor(m_keywordButton, keyword);
    // One ground colour fills this view, the toolbar, the list, its cells and its headers; only
    // selected rows get their own colour.
    const QColor ground = ZTColor::hexColorWithLight(0xFFFFFF, 0x262626);
    m_outlineView->setSolidBackgroundColor(ground);
    m_outlineView->setCellBackgroundColor(ground);
    m_outlineView->setHeaderBackgroundColor(ground);
    m_outlineView->setSelectionBackgroundColor(ZTColor::hexColorWithLight(0xDEDEDE, 0x303030));
    MVContactsLook::setBackgroundColor(this, ground);
    MVContactsLook::setBackgroundColor(toolbar(), ground);
}

void MVContactsPickerViewController::resizeEvent(QResizeEvent *event)
{
    // A null event comes from updateLocalizableStrings, and then the base handler is skipped.
    if (event)
        MVBaseViewController::resizeEvent(event);
    const int bar = kToolbarHeight;
    const QWidget *toolbarView = toolbar();
    // Before the toolbar is laid out its width is zero, so the view's width is used instead.
    const int barWidth = toolbarView->width() > 0 ? toolbarView->width() : width();
    m_searchButton->move(20, (bar - m_searchButton->height()) / 2);
    const QSize selectAll = m_selectAllButton->sizeHint();
    m_selectAllButton->setGeometry(barWidth - 20 - selectAll.width(), (bar - selectAll.height()) / 2, selectAll.width(),
                                   selectAll.height());
    // The keyword button fills the gap from 7 px after the search icon to 5 px before select-all.
    // For example, a bar 300 wide with select-all 60 wide puts select-all at 220 and gives the
    // keyword button x 47, width 168.
    const int keywordLeft = m_searchButton->x() + m_searchButton->width() + 7;
    const int keywordRight = m_selectAllButton->x() - 5;
    const int keywordHeight = m_keywordButton->sizeHint().height();
    m_keywordButton->setGeometry(keywordLeft, (bar - keywordHeight) / 2, std::max(0, keywordRight - keywordLeft),
                                 keywordHeight);
    // The search field spans the bar with 15 px margins at a height of 26, in the same place as
    // the buttons it hides.
    m_searchField->setGeometry(15, (bar - 26) / 2, std::max(0, barWidth - 30), 26);
    // The list fills the space under the toolbar and leaves 40 px at the bottom for the confirm
    // button, which is 30 high and 5 px from the bottom.
    m_outlineView->setGeometry(0, bar, width(), std::max(0, height() - bar - 40));
    // The no-match message sits in a band 60 px high, starting 20 px below the top of the list and
    // inset 20 px on each side; raise keeps it above the list.
    m_noMatchLabel->setGeometry(m_outlineView->geometry().adjusted(20, 20, -20, 0).intersected(
        QRect(0, bar + 20, width(), 60)));
    m_noMatchLabel->raise();
    m_confirmButton->setGeometry(20, height() - 5 - 30, std::max(0, width() - 40), 30);
}

// --- the list ----------------------------------------------------------------------------------

void MVContactsPickerViewController::reloadAllData()
{
    reloadWithFilter(false);
}

void MVContactsPickerViewController::reloadSearchData()
{
    reloadWithFilter(true);
}

// Rebuilds the sections from the whole address book, skipping null contacts and, when filtered,
// any contact that does not match m_searchKeyword. It then rebuilds the rows, reloads and expands
// the list, and updates the message and the confirm title.
void MVContactsPickerViewController::reloadWithFilter(bool filtered)
{
    m_sections.clear();
    // A copy: the address book may change under a long list.
    const QList<ZTContactsModelPtr> contacts = ZTDAO::DAO().contactsList();
    for (const ZTContactsModelPtr &contact : contacts) {
        if (!contact || (filtered && !MVContactsFilter::contactMatches(*contact, m_searchKeyword)))
            continue;
        m_sections.insertContact(contact);
    }
    rebuildRows();
    m_outlineView->reloadData();
    m_outlineView->expandAllSection();
    // The message needs a non-empty keyword and no sections; an empty address book without a
    // filter shows nothing.
    m_noMatchLabel->setVisible(filtered && !m_searchKeyword.isEmpty() && m_sections.sections().isEmpty());
    updateConfirmButtonTitle();
}

// Flattens each section into a row for each contact, with a null phone, followed by a row for each
// of that contact's non-null phones. For example, A with two phones and B with none give the rows
// A, A·p1, A·p2, B.
void MVContactsPickerViewController::rebuildRows()
{
    m_rows.clear();
    for (const MVContactsSectionModel &section : m_sections.sections()) {
        QList<Row> rows;
        for (const ZTContactsModelPtr &contact : section.contactsList) {
            rows.append({contact, nullptr});
            for (const ZTContactsPhoneModelPtr &phone : contact->phoneList()) {
                if (phone)
                    rows.append({contact, phone});
            }
        }
        m_rows.append(rows);
    }
}

// Any section or row out of range gives null. The pointer stays valid only until m_rows is next
// rebuilt.
const MVContactsPickerViewController::Row *MVContactsPickerViewController::rowAt(int section, int row) const
{
    if (section < 0 || section >= m_rows.size() || row < 0 || row >= m_rows.at(section).size())
        return nullptr;
    return &m_rows.at(section).at(row);
}

// Every phone row now listed, in list order, whether selected or not.
QList<ZTContactsPhoneModelPtr> MVContactsPickerViewController::listedPhones() const
{
    QList<ZTContactsPhoneModelPtr> phones;
    for (const QList<Row> &rows : m_rows) {
        for (const Row &row : rows) {
            if (row.phone)
                phones.append(row.phone);
        }
    }
    return phones;
}

// Sorting the index paths puts the result in list order rather than the order of selection. Paths
// on contact rows or outside m_rows are skipped, and no path list from the view gives an empty
// result.
QList<ZTContactsPhoneModelPtr> MVContactsPickerViewController::selectedPhones() const
{
    QList<ZTContactsPhoneModelPtr> phones;
    const auto paths = m_outlineView->indexPathsForSelectedRows();
    if (!paths)
        return phones;
    KKIndexPathList sorted = *paths;
    std::sort(sorted.begin(), sorted.end(), KKIndexPathLess);
    for (const KKIndexPath &path : sorted) {
        if (const Row *row = rowAt(int(path.section), int(path.row)); row && row->phone)
            phones.append(row->phone);
    }
    return phones;
}

int MVContactsPickerViewController::numberOfSelectedPhones() const
{
    return int(selectedPhones().size());
}

void MVContactsPickerViewController::updateConfirmButtonTitle()
{
    const int count = numberOfSelectedPhones();
    const QString ok = ZTLocalizedString(QStringLiteral("action_ok"));
    // For example, three selected rows give the OK text followed by "(3)", and none gives the
    // plain OK text.
    m_confirmButton->setText(count < 1 ? ok : QStringLiteral("%1(%2)").arg(ok).arg(count));
}

// --- actions ----------------------------------------------------------------------------------

void MVContactsPickerViewController::setSearching(bool searching)
{
    // Only the toolbar switches; the keyword and the list's filter stay as they are.
    m_searchButton->setVisible(!searching);
    m_selectAllButton->setVisible(!searching);
    m_keywordButton->setVisible(!searching);
    m_searchField->setVisible(searching);
}

void MVContactsPickerViewController::searchButtonClick()
{
    setSearching(true);
    // Focus goes straight to the inner line edit so typing can start at once.
    m_searchField->textField()->setFocus(Qt::OtherFocusReason);
}

void MVContactsPickerViewController::clearButtonClick()
{
    m_searchField->setText(QString());
    // The change handler is called directly, so the keyword button and the list go back to the
    // full address book.
    textFieldTextDidChange(m_searchField);
}

void MVContactsPickerViewController::textFieldTextDidChange(KKTextField *field)
{
    const QString text = field ? field->text() : QString();
    // The keyword button shows the typed text through plainTitle.
    m_keywordButton->setText(KKControls::plainTitle(text));
    // An empty field shows the whole book; m_searchKeyword keeps its old text, which the
    // unfiltered reload does not read.
    if (!text.isEmpty()) {
        m_searchKeyword = text;
        reloadSearchData();
    } else {
        reloadAllData();
    }
}

bool MVContactsPickerViewController::textFieldShouldReturn(KKTextField *field)
{
    // Leaving the field ends the search (textFieldDidEndEditing); the list keeps the filter.
    if (field && field->textField())
        field->textField()->clearFocus();
    setSearching(false);
    return true;
}

// Only mouse events on the list's viewport are handled here; everything else goes to the base
// filter. A left-button drag without Shift is consumed: each time the pointer enters a new row,
// that row is deselected if it was selected, and the drag never selects anything. m_lastDraggedRow
// holds the row under the press or the last move, and -1 after release.
bool MVContactsPickerViewController::eventFilter(QObject *watched, QEvent *event)
{
    KKRowListView *list = m_outlineView ? m_outlineView->outlineView() : nullptr;
    if (!list || watched != list->viewport())
        return MVBaseViewController::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The press itself follows the list's click rule; the drag starts on its row.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_lastDraggedRow = list->rowAt(mouse->position().toPoint());
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton) || (mouse->modifiers() & Qt::ShiftModifier))
            break;
        // Each row entered during the drag is judged once, as a click on it would be.
        const int row = list->rowAt(mouse->position().toPoint());
        if (row != m_lastDraggedRow) {
            m_lastDraggedRow = row;
            if (row >= 0 && list->isRowSelected(row))
                list->deselectRow(row);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_lastDraggedRow = -1;
        break;
    default:
        break;
    }
    return MVBaseViewController::eventFilter(watched, event);
}

void MVContactsPickerViewController::textFieldDidEndEditing(KKTextField *)
{
    // The field keeps its text and the list its filter; the keyword button
    // shows the filter and reopens the field.
    setSearching(false);
}

// Selects every phone row in the current list, filtered or not. Contact rows are never included,
// and a list with no phones leaves the selection as it is.
void MVContactsPickerViewController::selectAllButtonClick()
{
    KKIndexPathList paths;
    for (int section = 0; section < m_rows.size(); ++section) {
        for (int row = 0; row < m_rows.at(section).size(); ++row) {
            if (m_rows.at(section).at(row).phone)
                paths.push_back(KKIndexPathForRow(row, section));
        }
    }
    if (paths.empty())
        return;
    m_outlineView->selectRowsAtIndexPaths(paths);
    // The count is refreshed directly after the selection is set from code.
    updateConfirmButtonTitle();
}

// Reports the selected numbers in list order, leaving out those whose number is empty, then closes
// the popover. finish runs first, so if the close reaches popoverShouldClose, its finish finds no
// handler and does nothing.
void MVContactsPickerViewController::confirmButtonClick()
{
    QList<ZTContactsPhoneModelPtr> phones;
    for (const ZTContactsPhoneModelPtr &phone : selectedPhones()) {
        if (!phone->number().isEmpty())
            phones.append(phone);
    }
    finish(true, phones);
    if (m_popover)
        m_popover->performClose();
}

// Both confirming and dismissing end here; std::exchange empties the member, so any later call
// does nothing.
void MVContactsPickerViewController::finish(bool confirmed, const QList<ZTContactsPhoneModelPtr> &phones)
{
    // Dropped before the call: the handler may close or reopen pickers.
    CompletionHandler handler = std::exchange(m_completionHandler, nullptr);
    if (handler)
        handler(confirmed, phones);
}
