#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Base/Shell/MVShellInterfaces.h"
#include "Base/ZTView.h"
#include "Contacts/Older/ZTContactsEditViewController.h"
#include "Contacts/Older/ZTContactsListViewDelegate.h"
#include "Contacts/ZTContactsImportChooser.h"
#include "Model/Contacts/ZTContactsModel.h"

#include <QPointer>
#include <QStringList>

class QMenu;
class ZTButton;
class ZTContactsListView;

// The contacts page of the older main window: the contacts list under a
// navigation bar with a "+" menu (new contact, import from files) on the
// left, the contact editor for the chosen or new contact on the right.
// Address-book files dropped on the main window come here too.
class ZTContactsViewController : public ZTViewController,
                                 public ZTContactsListViewDelegate,
                                 public MVContactsImportTarget
{
    Q_OBJECT
public:
    static constexpr int kLeftWidth = 280;

    explicit ZTContactsViewController(QWidget *parent = nullptr);

    // What the user does.
    void createContactsButtonClicked();
    void createNewContacts() { createContacts(nullptr); }
    void createContacts(const ZTContactsModelPtr &contacts);
    void importFromFile();
    // Imports the vCard and CSV files (others are skipped) and then reports
    // the count, and each file refused, in a message on the window.
    void importContactsFromFiles(const QStringList &filePaths) override;

    // Replaces the editor by a new one, or takes it away.
    void resetEditViewController();
    void removeEditViewController();

    void contactsListViewSelectedContacts(ZTContactsListView *listView, const ZTContactsModelPtr &contacts) override;

    // The "+" menu as it pops up (built afresh each time).
    QMenu *makeAddMenu();

    ZTView *leftView() const { return m_leftView; }
    ZTView *rightView() const { return m_rightView; }
    ZTContactsListView *contactsView() const { return m_contactsView; }
    ZTButton *rightBarButton() const { return m_rightBarButton; }
    ZTView *editBGView() const { return m_editBGView; }
    ZTContactsEditViewController *editVC() const { return m_editVC; }
    QFileDialog *openPanel() const { return m_importChooser.panel(); }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColors(bool dark);
    void layoutPanes();

    ZTView *m_leftView = nullptr;
    ZTView *m_rightView = nullptr;
    ZTContactsListView *m_contactsView = nullptr;
    ZTButton *m_rightBarButton = nullptr;
    QPointer<ZTView> m_editBGView;
    QPointer<ZTContactsEditViewController> m_editVC;
    ZTContactsImportChooser m_importChooser;
};
