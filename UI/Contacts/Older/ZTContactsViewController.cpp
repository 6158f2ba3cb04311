/*
 * Splits the page into a left pane, with the contacts list under a navigation bar, and a right
 * pane that hosts at most one contact editor. Choosing a contact, or a new contact from the "+"
 * menu, replaces the editor: the old editor and its background view are hidden and deleted later,
 * and a fresh pair is built in the right pane. An editor closes through its close handler, which
 * removes it only while it is still the current one. Files picked from the menu go to the shared
 * file import.
 */
#include "Contacts/Older/ZTContactsViewController.h"

#include "Contacts/ZTContactsAddMenu.h"

#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTView.h"
#include "Contacts/MVContactsFileImport.h"
#include "Contacts/Older/ZTContactsEditViewController.h"
#include "Contacts/Older/ZTContactsListView.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Imaging/ZTImage.h"

#include <QMenu>
#include <QPointer>
#include <QResizeEvent>

ZTContactsViewController::ZTContactsViewController(QWidget *parent)
    : ZTViewController(parent), m_importChooser(this)
{
}

void ZTContactsViewController::setUpUI()
{
    m_leftView = KKMake<ZTView>(this);
    m_leftView->setResponseMode(ZTView::ResponseDefault);
    m_rightView = KKMake<ZTView>(this);
    m_rightView->setResponseMode(ZTView::ResponseDefault);

    m_leftView->setHasNavigationBar(true);
    // Made without a parent and then handed to the left view's navigation bar.
    m_rightBarButton = new ZTButton;
    m_rightBarButton->setImagePosition(ZTButton::ImageOnly);
    m_rightBarButton->setFixedSize(30, 30);
    m_rightBarButton->addTarget(this, [this](ZTButton *) { createContactsButtonClicked(); });
    m_leftView->setRightBarButtons({m_rightBarButton});

    m_contactsView = KKMake<ZTContactsListView>(m_leftView);
    m_contactsView->setDelegate(this);
    layoutPanes();
}

void ZTContactsViewController::setUpLocalizableStrings()
{
    m_leftView->setNavigationBarTitle(ZTLocalizedString(QStringLiteral("text_contacts")));
    m_rightBarButton->setToolTip(ZTLocalizedString(QStringLiteral("text_new_contact")));
}

void ZTContactsViewController::setUpAppearanceLightMode()
{
    applyColors(false);
}

void ZTContactsViewController::setUpAppearanceDarkMode()
{
    applyColors(true);
}

void ZTContactsViewController::applyColors(bool dark)
{
    QPalette palette = this->palette();
    // The window colour shows through the one-point gap between the panes.
    palette.setColor(QPalette::Window, dark ? QColor(Qt::black) : ZTColorWithHex(0xECEDF0));
    setPalette(palette);
    setAutoFillBackground(true);
    const QColor pane = dark ? ZTDeviceColorWithHex(0x222222) : QColor(Qt::white);
    m_leftView->setBackgroundColor(pane);
    m_rightView->setBackgroundColor(pane);
    const ZTImage plus = dark ? ZTImage::imageNamed(QStringLiteral("AddContactsGray"), Qt::white)
                              : ZTImage::imageNamed(QStringLiteral("AddContactsGray"));
    m_rightBarButton->setImage(QIcon(QPixmap::fromImage(plus.image())), ZTButtonStateNormal);
    m_rightBarButton->updateView();
}

void ZTContactsViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutPanes();
}

void ZTContactsViewController::layoutPanes()
{
    // Resize events can arrive before setUpUI has built the panes.
    if (!m_leftView)
        return;
    const int w = width();
    const int h = height();
    // The left pane is 280 wide but never more than half the page. At width 500 it is 250, and the
    // right pane starts at 251 and is 249 wide. At width 1000 it is 280, and the right pane is 719
    // wide.
    const int left = std::min(kLeftWidth, std::max(0, w / 2));
    m_leftView->setGeometry(0, 0, left, h);
    // One point of the page's ground between the panes.
    m_rightView->setGeometry(left + 1, 0, std::max(0, w - left - 1), h);
    const int bar = int(m_leftView->navigationBarHeight());
    m_contactsView->setGeometry(0, bar, m_leftView->width(), std::max(0, h - bar));
    // The editor's background, and each direct child of it such as the editor, fill the right
    // pane.
    if (m_editBGView) {
        m_editBGView->setGeometry(m_rightView->rect());
        for (QWidget *child : m_editBGView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->setGeometry(m_editBGView->rect());
    }
}

// --- the editor -------------------------------------------------------------------------------------------

void ZTContactsViewController::contactsListViewSelectedContacts(ZTContactsListView *, const ZTContactsModelPtr &contacts)
{
    if (!contacts)
        return;
    // A second click on the contact shown keeps the edit in progress.
    if (m_editVC && m_editVC->originalContacts() == contacts)
        return;
    // An edit in progress on another contact is dropped along with the old editor.
    resetEditViewController();
    m_editVC->setupEditContacts(contacts);
}

void ZTContactsViewController::createContacts(const ZTContactsModelPtr &)
{
    resetEditViewController();
    m_editVC->setupCreateContacts(nullptr);
}

void ZTContactsViewController::removeEditViewController()
{
    if (m_editVC) {
        // The close handler is cleared first so a later close of this editor cannot reach back
        // into the controller.
        m_editVC->setCloseHandler({});
        m_editVC->hide();
        // The editor may be the caller: it goes once the call returns.
        m_editVC->deleteLater();
        m_editVC = nullptr;
    }
    if (m_editBGView) {
        m_editBGView->hide();
        m_editBGView->deleteLater();
        m_editBGView = nullptr;
    }
}

void ZTContactsViewController::resetEditViewController()
{
    removeEditViewController();
    // The background view is the editor's parent, so deleting it later takes the editor with it.
    m_editBGView = KKMake<ZTView>(m_rightView);
    m_editBGView->setResponseMode(ZTView::ResponseDefault);
    m_editBGView->setGeometry(m_rightView->rect());
    m_editBGView->show();
    auto *editor = KKMake<ZTContactsEditViewController>(m_editBGView.data());
    editor->setGeometry(m_editBGView->rect());
    // The handler holds a guarded pointer, so it does nothing once the controller is gone. It also
    // ignores an editor that has already been replaced.
    QPointer<ZTContactsViewController> self(this);
    editor->setCloseHandler([self](ZTContactsEditViewController *closing) {
        if (self && self->m_editVC == closing)
            self->removeEditViewController();
    });
    editor->show();
    m_editVC = editor;
}

// --- the "+" menu -------------------------------------------------------------------------------------------

QMenu *ZTContactsViewController::makeAddMenu()
{
    // Passing this as the receiver ties the item callbacks to the controller's lifetime.
    return ZTContactsAddMenu::make(
        this, this, [this] { createNewContacts(); }, [this] { importFromFile(); });
}

void ZTContactsViewController::createContactsButtonClicked()
{
    // A new menu is built on every click; popUp has it deleted when it closes.
    ZTContactsAddMenu::popUp(m_rightBarButton, makeAddMenu());
}

void ZTContactsViewController::importFromFile()
{
    // Opens the file sheet, or raises the one already open.
    m_importChooser.open();
}

void ZTContactsViewController::importContactsFromFiles(const QStringList &filePaths)
{
    // The same import as the home window's: parsed off the main thread,
    // stored on it; the list follows through the address book's notices.
    MVContactsFileImport::importFilesAndReport(filePaths, this);
}
