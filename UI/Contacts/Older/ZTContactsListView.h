#pragma once

#include "Base/Empty/ZTTableEmptyView.h"
#include "Contacts/Older/ZTContactsListSection.h"
#include "Model/Contacts/ZTContactsModel.h"

#include <QHash>
#include <QList>
#include <QString>

class ZTContactsListViewDelegate;

// Posted by a contact row when one of its numbers is ticked or unticked in
// multi-select mode; object: the number's ZTContactsPhoneCellModelPtr.
inline const QString ZTContactsCellSelectionDidChangeNotification =
    QStringLiteral("ZTContactsCellSelectionDidChangeNotification");
// Posted by the list during select all / unselect all for each number entry
// whose tick changed; object: that ZTContactsPhoneCellModelPtr.
inline const QString ZTContactsPhoneCellReloadNotification = QStringLiteral("ZTContactsPhoneCellReloadNotification");

// The older screens' contacts list: every contact and group of the address
// book in sections (starred, groups, A..Z, "#"), newest first in each, kept
// in step with the address book by its notifications.
//
// Single mode (the contacts page): a click on a row hands the contact to the
// delegate. Multi-select mode (the contacts panel): rows with one number take
// a tick, rows with several expand to list their numbers, each with its own
// tick; select all and the ticked numbers serve the host.
class ZTContactsListView : public ZTTableEmptyView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 55;
    static constexpr int kHeaderHeight = 25;
    // How long a row ignores clicks after an accepted one in multi-select mode.
    static constexpr int kClickGuardMs = 200;

    explicit ZTContactsListView(QWidget *parent = nullptr);
    ~ZTContactsListView() override;

    ZTContactsListViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZTContactsListViewDelegate *delegate) { m_delegate = delegate; }

    bool isMultiselect() const { return m_isMultiselect; }
    void setIsMultiselect(bool multiselect);

    bool isHiddenGroups() const { return m_isHiddenGroups; }
    void hideGroups();
    void unhideGroup();

    void selectAllPhoneNumber() { selectAllPhoneNumberToSelection(true); }
    void unselectAllPhoneNumber() { selectAllPhoneNumberToSelection(false); }
    void selectAllPhoneNumberToSelection(bool selected);
    bool isSelectedAllPhoneNumber() const;
    // The ticked numbers of the shown sections, each once, in list order;
    // none outside multi-select mode.
    QList<ZTContactsPhoneModelPtr> getSelectedPhoneList() const;

    const QList<ZTContactsListSectionPtr> &sectionList() const { return m_sectionList; }
    ZTContactsListSectionPtr groupSection();
    // The row model at the path; null outside the lists.
    ZTContactsCellModelPtr cellModelAtIndexPath(const KKIndexPath &path) const;
    // The height of a row: 55, or 55 more for each number while expanded.
    static int rowHeight(const ZTContactsCellModel &model);

    // What the address book's notifications do.
    void insertContacts(const ZTContactsModelPtr &contacts);
    void removeContacts(const ZTContactsModelPtr &contacts);

    // A click on the row at the path, as the table reports it.
    void didSelectRowAtIndexPath(const KKIndexPath &path);

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;

    int numberOfSectionsInTableView(ZTTableView *table) override;
    int tableViewNumberOfRowsInSection(ZTTableView *table, int section) override;
    QWidget *tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path) override;
    double tableViewHeightForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path) override;

private:
    void insertContactsIntoSection(const ZTContactsModelPtr &contacts, qint64 index);
    void insertSection(const ZTContactsListSectionPtr &section);
    ZTContactsListSectionPtr sectionWithIndex(qint64 index) const;
    int positionOfSection(const ZTContactsListSection *section) const;
    bool hasRowForContacts(const ZTContactsModelPtr &contacts) const;
    // Bookkeeping of the rows a contact has, so that hasRowForContacts needs no scan.
    void countRow(const ZTContactsModelPtr &contacts);
    void uncountRow(const ZTContactsModelPtr &contacts);
    // Many contacts at once (the address book, an import): the table is
    // told once at the end, not row by row.
    void insertContactsList(const QList<ZTContactsModelPtr> &contactsList);
    // Every row of the shown sections, then of the group section when it stands aside.
    QList<ZTContactsCellModelPtr> allRows() const;
    void showEmptyIfNeeded();
    void applyColors(bool dark);

    ZTContactsListViewDelegate *m_delegate = nullptr;
    bool m_isMultiselect = false;
    bool m_isHiddenGroups = false;
    bool m_isInsertingMany = false;
    QList<ZTContactsListSectionPtr> m_sectionList;
    ZTContactsListSectionPtr m_groupSection;
    // Each contact object with rows: its row id when first listed and how
    // many rows it has (a starred contact has two); and those row ids.
    struct Listed
    {
        qint64 DBID = 0;
        int rows = 0;
    };
    QHash<const ZTContactsModel *, Listed> m_listed;
    QHash<qint64, int> m_listedIDs;
};
