#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Contacts/MVContactsListViewControllerDelegate.h"
#include "Contacts/MVContactsSections.h"
#include "Contacts/ZTContactsImportChooser.h"

#include "List/KKIndexPath.h"

#include <optional>

class KKSimpleOutlineView;
class MVToolbarButton;
class QLabel;
class QMenu;

// The left column of the contacts window: the heading and an add button
// (new contact, import from files) over the single contacts grouped by the
// index letter of their names. A click on a row tells the window; a row's
// context menu deletes its contact. Built once from the address book, then
// kept in step by the contact notices one contact at a time.
class MVContactsListViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 60;
    static constexpr int kHeaderHeight = 30;
    static constexpr int kRowHeight = 56;

    explicit MVContactsListViewController(QWidget *parent = nullptr);

    void setDelegate(MVContactsListViewControllerDelegate *delegate) { m_delegate = delegate; }

    // The add menu (made anew each time; the caller owns it) and its items.
    QMenu *makeAddMenu();
    void addContactsButtonClick();
    void createContacts();
    void importContactsFromFile();
    // The import of chosen files (also what the open sheet's OK does).
    void importContactsFromFiles(const QStringList &paths);
    QFileDialog *openPanel() const { return m_importChooser.panel(); }

    void reloadData();
    void insertContacts(const ZTContactsModelPtr &contacts, bool animated);
    void removeContacts(const ZTContactsModelPtr &contacts);
    ZTContactsModelPtr contactsWithIndexPath(const KKIndexPath &path) const;
    // The path of a listed contact, if it is listed.
    std::optional<KKIndexPath> indexPathOfContacts(const ZTContactsModelPtr &contacts) const;
    const MVContactsSections &sections() const { return m_sections; }

    KKSimpleOutlineView *outlineView() const { return m_outlineView; }
    MVToolbarButton *addButton() const { return m_addButton; }
    QLabel *emptyLabel() const { return m_emptyLabel; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override { reloadData(); }
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateEmptyState();

    MVContactsListViewControllerDelegate *m_delegate = nullptr;
    MVContactsSections m_sections;
    ZTContactsModelPtr m_selectedContacts;
    KKSimpleOutlineView *m_outlineView = nullptr;
    MVToolbarButton *m_addButton = nullptr;
    QLabel *m_emptyLabel = nullptr;
    ZTContactsImportChooser m_importChooser;
};
