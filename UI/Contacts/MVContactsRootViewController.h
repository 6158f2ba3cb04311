/*
 * Declares the contacts page controller, which is the delegate of its list, detail and edit
 * controllers and the import target for address-book files. The detail and editor are held through
 * QPointer, so these pointers turn null if a page is deleted elsewhere; the list is a plain
 * pointer set once in initSubviews. The pages reach the right pane through showContactsDetail and
 * editContacts, and leave it through removeRightContainerSubviews or a removal notification.
 */
#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Base/Shell/MVShellInterfaces.h"
#include "Contacts/MVContactsDetailViewController.h"
#include "Contacts/MVContactsEditViewController.h"
#include "Contacts/MVContactsListViewController.h"

#include <QPointer>

class QLabel;

// The contacts page of the home window: the contacts list on the left; on
// the right the detail or the editor of one contact, or only a faint logo.
// It routes the three parts' events, empties the right pane when the contact
// shown there is deleted, and imports address-book files dropped on the
// home window.
class MVContactsRootViewController : public MVBaseViewController,
                                     public MVContactsListViewControllerDelegate,
                                     public MVContactsDetailViewControllerDelegate,
                                     public MVContactsEditViewControllerDelegate,
                                     public MVContactsImportTarget
{
    Q_OBJECT
public:
    // Width of the list column; the separator sits at this x and the right container starts one
    // pixel after it.
    static constexpr int kListWidth = 320;

    explicit MVContactsRootViewController(QWidget *parent = nullptr);

    // Each call makes a new page for the contact and drops any page already in the right pane.
    void showContactsDetail(const ZTContactsModelPtr &contacts);
    void editContacts(const ZTContactsModelPtr &contacts);
    // Hides and schedules deletion of the open detail or editor, leaving only the logo.
    void removeRightContainerSubviews();
    void importContactsFromFiles(const QStringList &filePaths) override;

    void contactsListViewControllerDidSelectContacts(MVContactsListViewController *list,
                                                     const ZTContactsModelPtr &contacts) override;
    void contactsListViewControllerCreateContacts(MVContactsListViewController *list) override;
    void contactsDetailViewControllerEditContacts(MVContactsDetailViewController *detail,
                                                  const ZTContactsModelPtr &contacts) override;
    void contactsEditViewControllerDidCancelEditContacts(MVContactsEditViewController *editor,
                                                         const ZTContactsModelPtr &contacts) override;
    void contactsEditViewControllerDidSaveContacts(MVContactsEditViewController *editor,
                                                   const ZTContactsModelPtr &contacts) override;

    MVContactsListViewController *listViewController() const { return m_listViewController; }
    MVContactsDetailViewController *detailViewController() const { return m_detailViewController; }
    MVContactsEditViewController *editViewController() const { return m_editViewController; }
    QWidget *rightContainerView() const { return m_rightContainerView; }
    QLabel *logoIconView() const { return m_logoIconView; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Reparents a page into the right container over its whole area after clearing the pane.
    void addViewControllerToRightContainerView(QWidget *controller);
    void removeContactsNotification(const ZTContactsModelPtr &contacts);
    void layoutRight();

    // Created in initSubviews; null until the controller is built.
    MVContactsListViewController *m_listViewController = nullptr;
    // At most one of these two is set while a page is in the right pane, since adding a page first
    // clears both.
    QPointer<MVContactsDetailViewController> m_detailViewController;
    QPointer<MVContactsEditViewController> m_editViewController;
    QWidget *m_verticalSeparatorView = nullptr;
    QWidget *m_rightContainerView = nullptr;
    QLabel *m_logoIconView = nullptr;
};
