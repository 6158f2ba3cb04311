/*
 * Lays out the contacts page and switches its right pane between a detail page and an editor, each
 * made for one contact and deleted when replaced. The list calls back on select and create, the
 * detail on edit, and the editor on cancel and save; each callback ends in showContactsDetail,
 * editContacts or removeRightContainerSubviews, and the first two clear whatever page is in the
 * pane before adding theirs. A removal notification closes only the pages showing the removed
 * contact. resizeEvent places the list, a one-pixel separator and the right container side by
 * side, then layoutRight centres the logo and stretches any open page over the container.
 */
#include "Contacts/MVContactsRootViewController.h"

#include "Base/ZTColorFunctions.h"
#include "Contacts/MVContactsFileImport.h"
#include "Contacts/MVContactsLook.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QLabel>
#include <QResizeEvent>

namespace {

// Two handles name the same stored contact when they are one object or share a nonzero DBID. An
// unsaved contact (DBID 0) matches only itself, so two different new contacts are never taken as
// one. Either handle null gives false.
bool sameStoredContact(const ZTContactsModelPtr &shown, const ZTContactsModelPtr &removed)
{
    return shown && removed && (shown == removed || (shown->DBID() != 0 && shown->DBID() == removed->DBID()));
}

} // namespace

MVContactsRootViewController::MVContactsRootViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

void MVContactsRootViewController::initSubviews()
{
    // The list is made without a parent and reparented here; being its delegate brings its select
    // and create events back to this controller.
    m_listViewController = KKMake<MVContactsListViewController>();
    m_listViewController->setParent(this);
    m_listViewController->setDelegate(this);
    m_listViewController->show();
    m_verticalSeparatorView = new QWidget(this);
    m_rightContainerView = new QWidget(this);
    m_logoIconView = new QLabel(m_rightContainerView);
    // The logo is drawn at 160 by 160 and made 20% opaque, so it stays faint in the pane when no
    // page covers it.
    m_logoIconView->setPixmap(QIcon(QStringLiteral(":/images/base_merova_logo.svg")).pixmap(QSize(160, 160)));
    m_logoIconView->setFixedSize(160, 160);
    auto *opacity = new QGraphicsOpacityEffect(m_logoIconView);
    opacity->setOpacity(0.2);
    m_logoIconView->setGraphicsEffect(opacity);
}

void MVContactsRootViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    // The lambda checks the QPointer before use, so a notification arriving after this controller
    // is gone does nothing.
    QPointer<MVContactsRootViewController> self(this);
    ZTObject::observeNotification(this, kZTRemovedContactsNotification, [self](const ZTNotification &note) {
        if (self)
            self->removeContactsNotification(note.object.value<ZTContactsModelPtr>());
    });
}

void MVContactsRootViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    MVContactsLook::setBackgroundColor(this, ZTColor::hexColorWithLight(0xFFFFFF, 0x111111));
    MVContactsLook::setBackgroundColor(m_verticalSeparatorView, ZTColor::hexColorWithLight(0xE0E0E0, 0x1D1D1D));
}

void MVContactsRootViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    m_listViewController->setGeometry(0, 0, kListWidth, height());
    m_verticalSeparatorView->setGeometry(kListWidth, 0, 1, height());
    // The right container takes what is left after the 320-wide list and the 1-pixel separator,
    // floored at zero: a 300-wide page gives 300 - 320 - 1 = -21, so width 0.
    m_rightContainerView->setGeometry(kListWidth + 1, 0, std::max(0, width() - kListWidth - 1), height());
    layoutRight();
}

void MVContactsRootViewController::layoutRight()
{
    const QRect area = m_rightContainerView->rect();
    // Centres the logo: in a 600 by 500 area the centre is (299, 249), minus (80, 80), so the
    // logo's corner is at (219, 169).
    m_logoIconView->move(area.center() - QPoint(m_logoIconView->width() / 2, m_logoIconView->height() / 2));
    if (m_detailViewController)
        m_detailViewController->setGeometry(area);
    if (m_editViewController)
        m_editViewController->setGeometry(area);
}

// --- the right pane --------------------------------------------------------------------------

void MVContactsRootViewController::addViewControllerToRightContainerView(QWidget *controller)
{
    // The pane is cleared first, so it holds one page at most. Callers store their page pointer
    // only after this call; stored before, this clear would delete the new page.
    removeRightContainerSubviews();
    controller->setParent(m_rightContainerView);
    controller->setGeometry(m_rightContainerView->rect());
    controller->show();
    controller->raise();
}

void MVContactsRootViewController::removeRightContainerSubviews()
{
    // Each page shown is made for one contact and thrown away afterwards.
    if (m_detailViewController) {
        m_detailViewController->hide();
        // deleteLater rather than delete: this can run from the page's own delegate call (the
        // editor's save or cancel), and deleting at once would destroy the object whose method is
        // still running.
        m_detailViewController->deleteLater();
        m_detailViewController = nullptr;
    }
    if (m_editViewController) {
        m_editViewController->hide();
        m_editViewController->deleteLater();
        m_editViewController = nullptr;
    }
}

void MVContactsRootViewController::showContactsDetail(const ZTContactsModelPtr &contacts)
{
    auto *detail = KKMake<MVContactsDetailViewController>();
    addViewControllerToRightContainerView(detail);
    // Stored only after adding, for the reason given in addViewControllerToRightContainerView.
    m_detailViewController = detail;
    detail->setContacts(contacts);
    detail->setDelegate(this);
}

void MVContactsRootViewController::editContacts(const ZTContactsModelPtr &contacts)
{
    auto *editor = KKMake<MVContactsEditViewController>();
    addViewControllerToRightContainerView(editor);
    m_editViewController = editor;
    editor->setContacts(contacts);
    editor->setDelegate(this);
}

void MVContactsRootViewController::removeContactsNotification(const ZTContactsModelPtr &contacts)
{
    // Checks each page on its own; a page showing another contact stays open.
    if (m_editViewController && sameStoredContact(m_editViewController->contacts(), contacts)) {
        m_editViewController->hide();
        m_editViewController->deleteLater();
        m_editViewController = nullptr;
    }
    if (m_detailViewController && sameStoredContact(m_detailViewController->contacts(), contacts)) {
        m_detailViewController->hide();
        m_detailViewController->deleteLater();
        m_detailViewController = nullptr;
    }
}

void MVContactsRootViewController::importContactsFromFiles(const QStringList &filePaths)
{
    // Parsing and reporting are left to MVContactsFileImport, with this page passed on as the
    // widget it reports through.
    MVContactsFileImport::importFilesAndReport(filePaths, this);
}

// --- the parts' events ---------------------------------------------------------------------

void MVContactsRootViewController::contactsListViewControllerDidSelectContacts(MVContactsListViewController *,
                                                                               const ZTContactsModelPtr &contacts)
{
    // An open edit is dropped without a question.
    showContactsDetail(contacts);
}

void MVContactsRootViewController::contactsListViewControllerCreateContacts(MVContactsListViewController *)
{
    // A new, unsaved contact (DBID 0) opens in the editor; cancelling it then empties the pane, as
    // below.
    editContacts(std::make_shared<ZTContactsModel>());
}

void MVContactsRootViewController::contactsDetailViewControllerEditContacts(MVContactsDetailViewController *,
                                                                            const ZTContactsModelPtr &contacts)
{
    editContacts(contacts);
}

void MVContactsRootViewController::contactsEditViewControllerDidCancelEditContacts(MVContactsEditViewController *,
                                                                                   const ZTContactsModelPtr &contacts)
{
    // A saved contact (nonzero DBID) goes back to its detail page on cancel; a new or null one has
    // no detail, so the pane falls back to the logo.
    if (contacts && contacts->DBID() != 0)
        showContactsDetail(contacts);
    else
        removeRightContainerSubviews();
}

void MVContactsRootViewController::contactsEditViewControllerDidSaveContacts(MVContactsEditViewController *,
                                                                             const ZTContactsModelPtr &contacts)
{
    // The saved contact replaces the editor with its detail page, the editor being removed through
    // deleteLater as above.
    showContactsDetail(contacts);
}
