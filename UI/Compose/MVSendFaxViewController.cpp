/*
 * The compose page: a toolbar with send and more buttons, a recipient token field with a contacts
 * search list floating under it, and the page strip filling the rest of the height. It is the
 * delegate of the strip and of its tiles, showing a progress overlay while files or faxes convert,
 * and it pushes a preview or a page editor onto the navigation stack. Sending commits any typed
 * text, deals the recipients out across the chosen devices, writes outbox faxes in the background
 * and queues them before closing the window. A shared alive flag and a cancel flag for each run
 * let background rendering outlive the controller without calling back into it.
 */
#include "Compose/MVSendFaxViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Base/ZTSavePanel.h"
#include "Compose/MVComposeIcons.h"
#include "Compose/MVSendFaxPageView.h"
#include "Compose/MVTokenField.h"
#include "Compose/ZTComposeFileConversion.h"
#include "Compose/ZTComposePages.h"
#include "Compose/ZTComposeSending.h"
#include "Compose/ZTSendFaxOptionPanel.h"
#include "Contacts/MVContactsSearchViewController.h"
#include "Database/ZTDAO.h"
#include "Device/MVDeviceNotifications.h"
#include "Device/MVDevicePickerPanel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/ZTImageViewer.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Model/Recipient/ZTRecipientModel.h"
#include "Navigation/KKNavigationController.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "PageEditor/MVEditFaxPageViewController.h"

#include <QAction>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Gap between the token field and the container's top and bottom edges, and between the field and
// both the label and the add button.
constexpr int kInputMargin = 10;

} // namespace

MVSendFaxViewController::MVSendFaxViewController(QWidget *parent) : MVBaseViewController(parent)
{
    setObjectName(QStringLiteral("MVSendFaxViewController"));
}

MVSendFaxViewController::~MVSendFaxViewController()
{
    // Background work holding a copy of m_alive sees false and stops reporting to this controller;
    // a running apply-to-all render is also told to stop.
    m_alive->store(false);
    if (m_blockOperationCancelled)
        m_blockOperationCancelled->store(true);
}

MVSendFaxViewController::ContactsPicker &MVSendFaxViewController::contactsPicker()
{
    // Function-local static: one picker shared by every compose page for the life of the process,
    // empty until something assigns a callable to it.
    static ContactsPicker picker;
    return picker;
}

ZTFaxModelPtr MVSendFaxViewController::faxOption()
{
    // Made from the defaults on first use and reused afterwards, so changes from the settings
    // sheet apply to every fax sent from this page.
    if (!m_faxOption)
        m_faxOption = ZTFaxModel::defaultOption();
    return m_faxOption;
}

void MVSendFaxViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    // The toolbar takes the top kToolbarHeight pixels; layoutInput places everything else below
    // it.
    initToolbarAndConstraintsWithParentView(this, kToolbarHeight);
    m_sendButton = new MVToolbarButton(toolbar());
    m_sendButton->setObjectName(QStringLiteral("sendButton"));
    m_sendButton->setFixedSize(30, 30);
    connect(m_sendButton, &QAbstractButton::clicked, this, &MVSendFaxViewController::sendButtonClick);
    m_moreButton = new MVToolbarButton(toolbar());
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    m_moreButton->setFixedSize(30, 30);
    connect(m_moreButton, &QAbstractButton::clicked, this, &MVSendFaxViewController::moreButtonClick);

    m_inputContainerView = new QWidget(this);
    m_inputContainerView->setObjectName(QStringLiteral("inputContainerView"));
    m_sendToTitleLabel = new QLabel(m_inputContainerView);
    m_sendToTitleLabel->setObjectName(QStringLiteral("sendToTitleLabel"));
    QFont label = m_sendToTitleLabel->font();
    label.setPixelSize(14);
    m_sendToTitleLabel->setFont(label);
    m_addRecipientsButton = new QPushButton(m_inputContainerView);
    m_addRecipientsButton->setObjectName(QStringLiteral("addRecipientsButton"));
    m_addRecipientsButton->setFlat(true);
    m_addRecipientsButton->setFixedSize(24, 24);
    m_addRecipientsButton->setIconSize(QSize(20, 20));
    m_addRecipientsButton->setCursor(Qt::PointingHandCursor);
    connect(m_addRecipientsButton, &QPushButton::clicked, this, &MVSendFaxViewController::addRecipientsButtonClick);
    // Offered only once the contacts screens have plugged their picker in.
    m_addRecipientsButton->setVisible(bool(contactsPicker()));
    m_tokenField = KKMake<MVTokenField>(m_inputContainerView);
    // "To" titles the recipients for readers as it does on screen.
    m_sendToTitleLabel->setBuddy(m_tokenField->lineEdit());
    QFont tokens = m_tokenField->font();
    tokens.setPixelSize(14);
    m_tokenField->setFont(tokens);
    // The field grows as tokens wrap onto more rows, so the container, separator, strip and search
    // list are laid out again.
    connect(m_tokenField, &MVTokenField::heightChanged, this, [this] { layoutInput(); });
    m_tokenField->menuForToken = [this](const MVTokenModelPtr &token) { return menuForToken(token); };
    // While a token is edited in place this flag makes editingTokenDidChange skip the search;
    // adding tokens or ending editing clears it.
    m_tokenField->didBeginEditingToken = [this] { m_editingToken = true; };
    m_tokenField->didAddTokens = [this](const QList<MVTokenModelPtr> &) {
        endSearch();
        m_editingToken = false;
    };
    m_tokenField->didEndEditing = [this] {
        m_editingToken = false;
        // Every token leaves in-place editing when the field stops editing, so
        // contactsSearchViewControllerDidSelectPhone never finds a stale editing token.
        for (const MVTokenModelPtr &token : m_tokenField->tokens())
            token->editing = false;
        endSearch();
    };
    m_tokenField->editingTokenChanged = [this](const MVTokenModelPtr &token) { editingTokenDidChange(token); };
    m_inputSeparatorView = new QWidget(m_inputContainerView);
    m_inputSeparatorView->setAutoFillBackground(true);

    // The strip gets this controller as its delegate and hands it to its tiles, so the callbacks
    // of both land here.
    m_faxPageView = KKMake<MVSendFaxPageView>(this);
    m_faxPageView->setDelegate(this);

    // Over the pages, under the recipient field; hidden until something matches.
    m_contactsSearchViewController = KKMake<MVContactsSearchViewController>(this);
    m_contactsSearchViewController->setObjectName(QStringLiteral("contactsSearchViewController"));
    m_contactsSearchViewController->didSelectPhone = [this](MVContactsSearchViewController *,
                                                            const ZTContactsPhoneModelPtr &phone) {
        contactsSearchViewControllerDidSelectPhone(phone);
    };
}

void MVSendFaxViewController::initConstraints()
{
    // Initial layout uses the same manual placement as resizing.
    layoutInput();
}

void MVSendFaxViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutInput();
}

void MVSendFaxViewController::layoutInput()
{
    // A resize or a language change can come before initSubviews has built the input widgets.
    if (!m_inputContainerView)
        return;
    const int w = width();
    // Send sits 15 px from the right edge, centred in the toolbar's height; more sits 20 px to its
    // left at the same height.
    m_sendButton->move(w - 15 - m_sendButton->width(), (kToolbarHeight - m_sendButton->height()) / 2);
    m_moreButton->move(m_sendButton->x() - 20 - m_moreButton->width(), m_sendButton->y());
    // The label is sized to its translated text first, because the field's left edge is taken from
    // the label's width.
    m_sendToTitleLabel->adjustSize();
    const int labelX = 20;
    const int labelY = kInputMargin;
    const int lineHeight = MVTokenField::kTokenHeight;
    m_sendToTitleLabel->setGeometry(labelX, labelY, m_sendToTitleLabel->width(), lineHeight);
    m_addRecipientsButton->move(w - 20 - m_addRecipientsButton->width(),
                                labelY + (lineHeight - m_addRecipientsButton->height()) / 2);
    const int fieldX = labelX + m_sendToTitleLabel->width() + kInputMargin;
    // The field fills the space from the label to the add button. For example, width 600 and a 30
    // px label give fieldX = 20 + 30 + 10 = 60 and button x = 600 - 20 - 24 = 556, so fieldWidth =
    // 556 - 10 - 60 = 486; it never drops below 40.
    const int fieldWidth = std::max(40, m_addRecipientsButton->x() - kInputMargin - fieldX);
    // The height follows the number of token rows the field needs at that width.
    const int fieldHeight = m_tokenField->heightForWidth(fieldWidth);
    m_tokenField->setGeometry(fieldX, kInputMargin, fieldWidth, fieldHeight);
    // Container height is the field plus a margin above and below; the strip takes all the height
    // left under the toolbar and the container.
    const int containerHeight = kInputMargin + fieldHeight + kInputMargin;
    m_inputContainerView->setGeometry(0, kToolbarHeight, w, containerHeight);
    // A 1 px line along the container's bottom, inset 20 px at each side.
    m_inputSeparatorView->setGeometry(20, containerHeight - 1, std::max(0, w - 40), 1);
    const int stripTop = kToolbarHeight + containerHeight;
    m_faxPageView->setGeometry(0, stripTop, w, std::max(0, height() - stripTop));
    // The list's table lines up with the field; its shadow takes the padding.
    const int padding = MVContactsSearchViewController::kPadding;
    // The search list is held through a pointer that is cleared when it is destroyed, so it may be
    // gone here; it keeps its own height and starts right under the field.
    if (m_contactsSearchViewController)
        m_contactsSearchViewController->setGeometry(fieldX - padding, kToolbarHeight + kInputMargin + fieldHeight,
                                                    fieldWidth + 2 * padding,
                                                    m_contactsSearchViewController->height());
}

void MVSendFaxViewController::updateLocalizableStrings()
{
    m_sendButton->setToolTip(ZTLocalizedString(QStringLiteral("action_send")));
    m_moreButton->setToolTip(ZTLocalizedString(QStringLiteral("text_more")));
    m_addRecipientsButton->setToolTip(ZTLocalizedString(QStringLiteral("text_add_recipients")));
    m_sendToTitleLabel->setText(ZTLocalizedString(QStringLiteral("text_send_to")));
    // The label's width changes with the language, and the field position is derived from it.
    layoutInput();
}

void MVSendFaxViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    // The page background is white in light appearance and a fixed dark grey otherwise;
    // hexColorWithLight picks the light or dark variant for the toolbar and separator.
    const bool light = KKIsLightAppearance();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, light ? QColor(Qt::white) : ZTColorWithHex(0x111111));
    setPalette(palette);
    toolbar()->setAutoFillBackground(true);
    QPalette bar = toolbar()->palette();
    bar.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    toolbar()->setPalette(bar);
    QPalette label = m_sendToTitleLabel->palette();
    QColor text = light ? QColor(0, 0, 0) : QColor(255, 255, 255);
    // The "To" label is drawn in black or white at 60% opacity.
    text.setAlphaF(0.6);
    label.setColor(QPalette::WindowText, text);
    m_sendToTitleLabel->setPalette(label);
    QPalette line = m_inputSeparatorView->palette();
    line.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xE0E0E0, 0x1D1D1D));
    m_inputSeparatorView->setPalette(line);
    m_sendButton->setImage(MVComposeIcons::icon(QStringLiteral("send_fax"), QSize(22, 22)), QSize(22, 22));
    m_moreButton->setImage(MVComposeIcons::icon(QStringLiteral("send_fax_more"), QSize(22, 22)), QSize(22, 22));
    m_addRecipientsButton->setIcon(MVComposeIcons::icon(QStringLiteral("send_fax_add_recipients"), QSize(20, 20)));
}

// --- Filling and state

void MVSendFaxViewController::setSendFaxType(unsigned, const ZTFaxModelPtr &fax, const QStringList &filePaths,
                                             const QList<ZTContactsPhoneModelPtr> &phoneList)
{
    // Prefills the page: phones become the field's text, and files and then the fax are handed to
    // the strip to be turned into pages.
    if (!phoneList.isEmpty())
        m_tokenField->setText(MVTokenModel::stringWithPhoneList(phoneList));
    if (!filePaths.isEmpty())
        m_faxPageView->convertFiles(ZTComposeFileConversion::urlsOfPaths(filePaths));
    if (fax)
        m_faxPageView->convertFax(fax);
}

bool MVSendFaxViewController::hasContent() const
{
    // Any token, any typed text that is not blank, or any page counts as content; a field holding
    // only spaces with no pages counts as empty.
    return !m_tokenField->tokens().isEmpty() || !m_tokenField->typedText().trimmed().isEmpty()
           || !m_faxPageView->faxPages().isEmpty();
}

void MVSendFaxViewController::cancelAllTask()
{
    // The flag is dropped after being set, so the finishing render no longer recognises it as its
    // own and leaves the member alone.
    m_faxPageView->cancelAllTask();
    if (m_blockOperationCancelled) {
        m_blockOperationCancelled->store(true);
        m_blockOperationCancelled.reset();
    }
}

// --- Toolbar

QMenu *MVSendFaxViewController::makeMoreMenu()
{
    auto *menu = new QMenu(this);
    QAction *cover = menu->addAction(ZTLocalizedString(QStringLiteral("action_add_cover_page")));
    cover->setObjectName(QStringLiteral("addCoverPageItem"));
    // With a cover already present the item is shown checked and disabled rather than wired up, so
    // a second cover cannot be added from this menu.
    if (m_faxPageView->hasFaxCover()) {
        cover->setCheckable(true);
        cover->setChecked(true);
        cover->setEnabled(false);
    } else {
        connect(cover, &QAction::triggered, this, &MVSendFaxViewController::addCoverPageItemClick);
    }
    QAction *settings = menu->addAction(ZTLocalizedString(QStringLiteral("text_set_up")));
    settings->setObjectName(QStringLiteral("settingsItem"));
    connect(settings, &QAction::triggered, this, &MVSendFaxViewController::settingsItemClick);
    return menu;
}

void MVSendFaxViewController::moreButtonClick()
{
    QMenu *menu = makeMoreMenu();
    // A fresh menu for each click reflects the current cover state; WA_DeleteOnClose frees it once
    // closed, and it opens 6 px below the button.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_moreButton->mapToGlobal(QPoint(0, m_moreButton->height() + 6)));
}

void MVSendFaxViewController::addCoverPageItemClick()
{
    m_faxPageView->addCoverPage();
}

void MVSendFaxViewController::settingsItemClick()
{
    // The sheet edits the shared option model in place, and its result is ignored.
    ZTSendFaxOptionPanel::beginSheetModalForWindow(window(), faxOption(), [](bool) {});
}

void MVSendFaxViewController::addRecipientsButtonClick()
{
    if (!contactsPicker())
        return;
    // The picker may answer after this page has closed; the guarded pointer drops that answer.
    QPointer<MVSendFaxViewController> self(this);
    contactsPicker()(m_addRecipientsButton, [self](bool ok, const QList<ZTContactsPhoneModelPtr> &phones) {
        if (self && ok)
            self->addRecipientsWithPhoneList(phones);
    });
}

void MVSendFaxViewController::addRecipientsWithPhoneList(const QList<ZTContactsPhoneModelPtr> &phones)
{
    if (phones.isEmpty())
        return;
    // When the phones yield no text nothing changes; otherwise the new text is appended after the
    // current tokens with a comma, e.g. "A" plus "B" gives "A,B", and the field is rebuilt from
    // that text.
    const QString added = MVTokenModel::stringWithPhoneList(phones);
    if (added.isEmpty())
        return;
    const QString current = MVTokenModel::fullStringWithTokens(m_tokenField->tokens());
    m_tokenField->setText(current.isEmpty() ? added : current + QLatin1Char(',') + added);
}

// --- Token menu

QMenu *MVSendFaxViewController::menuForToken(const MVTokenModelPtr &token)
{
    // No token means no menu.
    if (!token)
        return nullptr;
    auto *menu = new QMenu(this);
    const QStringList numbers = token->menuNumberList();
    QPointer<MVSendFaxViewController> self(this);
    for (const QString &number : numbers) {
        QAction *item = menu->addAction(number);
        item->setCheckable(true);
        // Every number the token offers is listed, with its current number checked.
        item->setChecked(number == token->number);
        // A single number is shown, not offered.
        item->setEnabled(numbers.size() >= 2);
        // The choice only takes effect for a token tied to a contact (non-zero contactId) that
        // still lists numbers, and it changes the token's number in place.
        connect(item, &QAction::triggered, this, [token, number] {
            if (token->contactId != 0 && !token->menuNumberList().isEmpty())
                token->number = number;
        });
    }
    menu->addSeparator();
    QAction *remove = menu->addAction(ZTLocalizedString(QStringLiteral("action_delete")));
    remove->setObjectName(QStringLiteral("deleteTokenItem"));
    // Deleting rebuilds the field's text from its current tokens without this one.
    connect(remove, &QAction::triggered, this, [self, token] {
        if (self)
            self->m_tokenField->setText(MVTokenModel::stringByDeleteToken(token, self->m_tokenField->objectValue()));
    });
    return menu;
}

// --- Contacts search

void MVSendFaxViewController::editingTokenDidChange(const MVTokenModelPtr &token)
{
    // A token edited in place is not searched for.
    if (m_editingToken)
        return;
    // No token under edit ends the search.
    if (!token) {
        endSearch();
        return;
    }
    // Searches contacts for the token's text.
    m_contactsSearchViewController->search(token->string);
    // The list is looked at, never focused: typing stays in the field.
    m_contactsSearchViewController->setFocusPolicy(Qt::NoFocus);
    // Covers the child widgets that exist at this moment as well as the list itself.
    for (QWidget *child : m_contactsSearchViewController->findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
}

MVContactsSearchViewController *MVSendFaxViewController::contactsSearchViewController() const
{
    // Null once the search list has been destroyed.
    return m_contactsSearchViewController.data();
}

void MVSendFaxViewController::endSearch()
{
    if (m_contactsSearchViewController)
        m_contactsSearchViewController->endSearch();
}

void MVSendFaxViewController::contactsSearchViewControllerDidSelectPhone(const ZTContactsPhoneModelPtr &phone)
{
    // The list is closed first, whether or not a phone was chosen.
    endSearch();
    if (!phone)
        return;
    const QString chosen = MVTokenModel::stringWithPhoneList({phone});
    if (chosen.isEmpty())
        return;
    // The field's text is rebuilt: the token being edited is replaced by the chosen phone, every
    // other token keeps its full text, and empty entries are dropped.
    QStringList items;
    for (const MVTokenModelPtr &token : m_tokenField->objectValue()) {
        const QString text = token->editing ? chosen : MVTokenModel::fullStringWithToken(token);
        if (!text.isEmpty())
            items.append(text);
    }
    m_tokenField->setText(items.join(QLatin1Char(',')));
    // The rebuilt tokens leave editing, and focus returns to the line edit so typing can go on.
    for (const MVTokenModelPtr &token : m_tokenField->tokens())
        token->editing = false;
    m_tokenField->lineEdit()->setFocus();
}

// --- Sending

void MVSendFaxViewController::sendButtonClick()
{
    // Stays set while the outbox is being written, so repeated clicks do nothing.
    if (m_sending)
        return;
    // No device manager is treated as no devices.
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    const QList<ZTDeviceModelPtr> devices = manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
    if (devices.isEmpty()) {
        // The alert offers to add a device; accepting posts the notification that opens the
        // add-device window.
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_no_device_to_send_faxes"),
                                    QStringLiteral("action_cancel"), QStringLiteral("tips_add_device_now"),
                                    [](bool addDevice) {
                                        if (addDevice)
                                            ZTObject::postNotificationName(kZTShowAddDeviceWindowNotification);
                                    });
        return;
    }
    // With one device the picker is skipped.
    if (devices.size() == 1) {
        createFaxsWithDevices(devices);
        return;
    }
    QPointer<MVSendFaxViewController> self(this);
    // Only a confirmed result (1) with at least one device chosen goes on to create faxes.
    MVDevicePickerPanel::beginSheetModalForWindow(window(), [self](int result, const QList<ZTDeviceModelPtr> &chosen) {
        if (self && result == 1 && !chosen.isEmpty())
            self->createFaxsWithDevices(chosen);
    });
}

void MVSendFaxViewController::createFaxsWithDevices(const QList<ZTDeviceModelPtr> &devices)
{
    if (devices.isEmpty() || m_sending)
        return;
    // Text still being typed counts as recipients too.
    m_tokenField->commitEditing();
    QList<ZTFaxModelPtr> faxes;
    QList<ZTRecipientModelPtr> recipients;
    // Recipients are dealt out across the devices in turn: three numbered tokens and two devices
    // give devices 0, 1, 0.
    qsizetype i = 0;
    for (const MVTokenModelPtr &token : m_tokenField->tokens()) {
        // Tokens without a number are skipped.
        if (!token || token->number.isEmpty())
            continue;
        if (i >= devices.size())
            i = 0;
        const ZTDeviceModelPtr &device = devices[i];
        auto recipient = std::make_shared<ZTRecipientModel>();
        recipient->setFax(token->number);
        recipient->setName(token->recipient);
        // Every fax shares the page's option model and takes the device's product ID and user name
        // as its sender.
        ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(token->number, token->recipient, faxOption());
        fax->setDeviceHexID(device->productID());
        fax->setSender(device->userName());
        faxes.append(fax);
        recipients.append(recipient);
        i = (i + 1) % devices.size();
    }
    // No token with a number gives an alert and nothing is created.
    if (faxes.isEmpty()) {
        ZTAskAlert::presentToWindowWithTitle(window(), ZTLocalizedString(QStringLiteral("tips_failed_create_fax")));
        return;
    }
    // The current pages are copied before writing starts.
    const QList<ZTFaxPagePtr> pages = m_faxPageView->faxPages();
    // A fax without pages could never be sent: refuse it before anything is stored.
    if (pages.isEmpty()) {
        ZTAskAlert::presentToWindowWithTitle(window(), ZTLocalizedString(QStringLiteral("tips_no_page_to_send")));
        return;
    }
    m_sending = true;
    // A HUD covers the page while the outbox is written.
    MVProgressHUD::showHUDAddedTo(this, true);
    // One cover recipient per fax, in the same order as the faxes.
    QList<ZTFaxCoverRecipient> covers;
    for (const ZTRecipientModelPtr &recipient : recipients)
        covers.append(recipient->coverRecipient());
    QPointer<MVSendFaxViewController> self(this);
    // Nothing stops the preparation: the window waits for it before it goes,
    // and faxes made for a page gone meanwhile still go out.
    ZTComposeSending::writeOutboxFaxes(faxes, covers, pages, nullptr,
                                       [self](bool allWritten, const QList<ZTFaxModelPtr> &written) {
                                           if (!self) {
                                               if (allWritten)
                                                   ZTComposeSending::queueFaxes(written, QVariant());
                                               return;
                                           }
                                           // If not every fax was written, nothing is queued: the
                                           // sending flag and HUD are cleared, an alert is shown
                                           // and sendFailed is emitted.
                                           if (!allWritten) {
                                               self->m_sending = false;
                                               MVProgressHUD::hideHUDForView(self, false);
                                               ZTAskAlert::presentToWindowWithTitle(
                                                   self->window(),
                                                   ZTLocalizedString(QStringLiteral("tips_failed_create_fax")));
                                               emit self->sendFailed();
                                               return;
                                           }
                                           self->sendFaxs(written);
                                       });
}

void MVSendFaxViewController::sendFaxs(const QList<ZTFaxModelPtr> &faxes)
{
    // The first fax's device ID goes along with the queue, or an empty value when there are no
    // faxes; the window closes afterwards.
    ZTComposeSending::queueFaxes(faxes, faxes.isEmpty() ? QVariant() : QVariant(faxes.first()->deviceHexID()));
    MVProgressHUD::hideHUDForView(this, false);
    m_sending = false;
    emit faxesQueued(faxes);
    // Closes only when the page is hosted by a window controller.
    if (ZTWindowController *window = ZTWindowController::controllerOf(this))
        window->closeController();
}

// --- Strip, tiles and conversions

void MVSendFaxViewController::sendFaxPageAddCellDidClick(MVSendFaxPageAddCell *)
{
    // The chosen documents go straight to the strip's conversion.
    ZTComposeFileConversion::chooseDocuments(window(), this,
                                             [this](const QList<QUrl> &urls) { m_faxPageView->convertFiles(urls); });
}

void MVSendFaxViewController::sendFaxPageAddCellDidDropFiles(MVSendFaxPageAddCell *, const QList<QUrl> &files)
{
    m_faxPageView->convertFiles(files);
}

void MVSendFaxViewController::sendFaxPageCellPreview(MVSendFaxPageCell *, const ZTFaxPagePtr &page)
{
    previewFaxPage(page);
}

void MVSendFaxViewController::sendFaxPageCellEdit(MVSendFaxPageCell *, const ZTFaxPagePtr &page)
{
    editFaxPage(page);
}

void MVSendFaxViewController::sendFaxPageCellRemove(MVSendFaxPageCell *, const ZTFaxPagePtr &page)
{
    m_faxPageView->removeFaxPage(page);
}

// Any earlier overlay is dismissed first; the new one's cancel stops all of the strip's tasks,
// provided this controller still exists.
void MVSendFaxViewController::showProgressView(const QString &titleKey, double maxValue, QWidget *host)
{
    dismissProgressView();
    QPointer<MVSendFaxViewController> self(this);
    m_progressView = ZTProgressAlertView::presentToView(host, titleKey, maxValue, [self] {
        if (self)
            self->m_faxPageView->cancelAllTask();
    });
}

void MVSendFaxViewController::dismissProgressView()
{
    if (m_progressView)
        m_progressView->dismiss();
    // Cleared even when the overlay was already gone.
    m_progressView = nullptr;
}

void MVSendFaxViewController::sendFaxPageViewBeginConvertFiles(MVSendFaxPageView *, const QList<QUrl> &)
{
    // File conversion opens with no title; each progress report sets the title to the file's name,
    // and the maximum of 1.0 makes progress a fraction.
    showProgressView(QString(), 1.0, this);
}

void MVSendFaxViewController::sendFaxPageViewConvertingFile(MVSendFaxPageView *, const QUrl &url, double progress)
{
    if (!m_progressView)
        return;
    m_progressView->titleLabel()->setText(url.fileName());
    m_progressView->setCurrentValue(progress);
}

void MVSendFaxViewController::sendFaxPageViewDidEndConvertFiles(MVSendFaxPageView *, const QList<QUrl> &)
{
    dismissProgressView();
}

void MVSendFaxViewController::sendFaxPageViewBeginConvertFax(MVSendFaxPageView *, const ZTFaxModelPtr &)
{
    showProgressView(QStringLiteral("tips_transforming"), 1.0, this);
}

void MVSendFaxViewController::sendFaxPageViewConvertingFax(MVSendFaxPageView *, const ZTFaxModelPtr &,
                                                           double progress)
{
    if (m_progressView)
        m_progressView->setCurrentValue(progress);
}

void MVSendFaxViewController::sendFaxPageViewDidEndConvertFax(MVSendFaxPageView *, const ZTFaxModelPtr &)
{
    dismissProgressView();
}

void MVSendFaxViewController::sendFaxPageViewRedrawFaxCover(MVSendFaxPageView *, const ZTFaxPagePtr &)
{
    redrawFaxCover();
}

// --- Preview

void MVSendFaxViewController::previewFaxPage(const ZTFaxPagePtr &page)
{
    // A page that is not in the strip is not previewed.
    const qsizetype index = m_faxPageView->faxPages().indexOf(page);
    if (index < 0)
        return;
    auto *preview = KKMake<MVFaxPagePreviewController>();
    preview->setDelegate(this);
    // Kept so later cover redraws and reloads can reach the viewer.
    m_previewController = preview;
    QPointer<MVSendFaxViewController> self(this);
    // The viewer asks for each image's menu items, which this controller builds while it exists
    // and returns empty otherwise.
    preview->imageViewer()->setAccessoryMenuItems([self](int at, const QImage &) {
        return self ? self->accessoryMenuItemsAtIndex(at) : QList<QAction *>();
    });
    if (KKNavigationController *navigation = navigationController())
        navigation->pushViewController(preview, true);
    // The cover's optional recipients come from the tokens only when there is a cover.
    preview->updateFaxCoverOptionalRecipientsWithTokens(m_faxPageView->hasFaxCover() ? m_tokenField->tokens()
                                                                                     : QList<MVTokenModelPtr>());
    // The viewer is filled with the current pages and the cover redrawn before scrolling to the
    // page that was clicked.
    updatePreviewController();
    if (m_faxPageView->hasFaxCover())
        redrawFaxCover();
    preview->scrollToImageIndex(int(index));
}

void MVSendFaxViewController::updatePreviewController()
{
    if (!m_previewController)
        return;
    // Refills the viewer from the strip's pages, passing the shared alive flag along.
    ZTComposePages::showInViewer(m_previewController->imageViewer(), m_faxPageView->faxPages(), m_alive);
}

void MVSendFaxViewController::redrawFaxCover()
{
    // When there is a cover it is the first page.
    if (!m_faxPageView->hasFaxCover())
        return;
    const ZTFaxPagePtr cover = m_faxPageView->faxPages().first();
    // The cover is drawn for the recipient selected in the preview, or for a blank recipient when
    // there is none.
    ZTRecipientModelPtr recipient = m_previewController ? m_previewController->selectedRecipient() : nullptr;
    if (!recipient)
        recipient = std::make_shared<ZTRecipientModel>();
    // The cover's image is regenerated for that recipient and the total page count.
    cover->syncThreadBinaryWithRecipicent(recipient->coverRecipient(), m_faxPageView->faxPages().size());
    // The viewer's first image is reloaded only while the preview is still on a navigation stack.
    if (m_previewController && m_previewController->navigationController())
        m_previewController->imageViewer()->reloadImageAtIndex(0);
}

void MVSendFaxViewController::reloadPreviewControllerImageAtIndex(qsizetype index)
{
    // Index 0 is the cover when there is one, so it is redrawn before its image reloads.
    if (m_faxPageView->hasFaxCover() && index == 0)
        redrawFaxCover();
    if (m_previewController && m_previewController->navigationController())
        m_previewController->imageViewer()->reloadImageAtIndex(int(index));
}

void MVSendFaxViewController::faxPagePreviewControllerDidSelectRecipient(MVFaxPagePreviewController *,
                                                                         const MVTokenModelPtr &)
{
    // Picking a recipient in the preview redraws the cover and refreshes its thumbnail in the
    // strip.
    redrawFaxCover();
    m_faxPageView->reloadFaxCoverThumbnail();
}

QList<QAction *> MVSendFaxViewController::accessoryMenuItemsAtIndex(int index)
{
    QPointer<MVSendFaxViewController> self(this);
    // The actions have no parent and hold the index they were built for; when triggered the page
    // is looked up by that index, and value() gives null past the end, which editFaxPage ignores.
    auto *edit = new QAction(ZTLocalizedString(QStringLiteral("action_edit")));
    edit->setData(index);
    connect(edit, &QAction::triggered, this, [self, index] {
        if (self)
            self->editFaxPage(self->m_faxPageView->faxPages().value(index));
    });
    auto *separator = new QAction;
    separator->setSeparator(true);
    auto *remove = new QAction(ZTLocalizedString(QStringLiteral("action_delete")));
    remove->setData(index);
    connect(remove, &QAction::triggered, this, [self, index] {
        if (!self)
            return;
        self->m_faxPageView->removeFaxPage(self->m_faxPageView->faxPages().value(index));
        // The preview stays where it was.
        QScrollBar *bar = self->m_previewController
                              ? self->m_previewController->imageViewer()->scrollView()->verticalScrollBar()
                              : nullptr;
        // The scroll position is read before the viewer is refilled and put back afterwards.
        const int position = bar ? bar->value() : 0;
        self->updatePreviewController();
        if (bar)
            bar->setValue(position);
    });
    return {edit, separator, remove};
}

// --- Editing

void MVSendFaxViewController::editFaxPage(const ZTFaxPagePtr &page)
{
    if (!page)
        return;
    // A cover page opens the strip's cover editor; any other page opens the page editor on the
    // navigation stack.
    if (page->isFaxCover()) {
        m_faxPageView->editCoverPage(page);
        return;
    }
    auto *editor = KKMake<MVEditFaxPageViewController>();
    editor->setDelegate(this);
    editor->setFaxPage(page);
    // Without a navigation stack the editor is deleted instead of shown.
    if (KKNavigationController *navigation = navigationController())
        navigation->pushViewController(editor, true, [] {});
    else
        delete editor;
}

void MVSendFaxViewController::editFaxPageViewControllerDidChangeFaxPage(MVEditFaxPageViewController *,
                                                                        const ZTFaxPagePtr &page)
{
    faxPageDidChange(page);
}

void MVSendFaxViewController::editFaxPageViewControllerApplyAdjustToAllPages(MVEditFaxPageViewController *,
                                                                             const ZTFaxPagePtr &editingPage)
{
    applyAdjustToAllPages(editingPage);
}

QList<ZTFaxPagePtr> MVSendFaxViewController::allFaxPagesWithViewController(MVEditFaxPageViewController *)
{
    return m_faxPageView->faxPages();
}

void MVSendFaxViewController::faxPageDidChange(const ZTFaxPagePtr &page)
{
    // A changed page reloads its thumbnail and its preview image; a page no longer in the strip is
    // ignored.
    const qsizetype index = m_faxPageView->faxPages().indexOf(page);
    if (index < 0)
        return;
    m_faxPageView->reloadThumbnailAtIndex(index);
    reloadPreviewControllerImageAtIndex(index);
}

void MVSendFaxViewController::applyAdjustToAllPages(const ZTFaxPagePtr &page)
{
    const QList<ZTFaxPagePtr> pages = m_faxPageView->faxPages();
    // With fewer than two pages there is nothing else to adjust.
    if (pages.size() < 2 || !page)
        return;
    // A fresh cancel flag for each run, kept in the member so the destructor and cancelAllTask can
    // set it.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_blockOperationCancelled = cancelled;
    // The overlay goes on the window controller's view when there is one, else on the window, else
    // on this page.
    QWidget *host = window() ? window() : this;
    if (auto *windowController = ZTWindowController::controllerOf(this))
        host = windowController->view();
    // Shared between stop and completion: stopping puts up a HUD here, and completion hides it.
    auto waiting = std::make_shared<QPointer<MVProgressHUD>>();
    dismissProgressView();
    // Stop lets the page being rendered finish, and only then gives the window
    // back: the editor's Done must never render a page this worker renders.
    m_progressView = ZTProgressAlertView::presentToView(host, QStringLiteral("tips_transforming"), double(pages.size()),
                                                        [cancelled, waiting, host = QPointer<QWidget>(host)] {
                                                            // Setting the flag makes the stop check below return
                                                            // true for the renderer.
                                                            cancelled->store(true);
                                                            if (host)
                                                                *waiting = MVProgressHUD::showHUDAddedTo(host, false);
                                                        });
    // This run's overlay, held so completion can tell whether the current overlay is still its
    // own.
    const QPointer<ZTProgressAlertView> overlay = m_progressView;
    const std::shared_ptr<std::atomic<bool>> alive = m_alive;
    QPointer<MVSendFaxViewController> self(this);
    // Every page is rendered with the edited page's binary type and contrast; the stop check is
    // true once the controller is gone or the run is cancelled.
    ZTComposePages::renderAll(
        pages, page->binaryType(), page->contrastValue(), [alive, cancelled] { return !alive->load() || cancelled->load(); },
        [self, alive, overlay](qsizetype rendered) {
            // Progress is the count of pages rendered so far, out of the page count set as the
            // overlay's maximum.
            if (self && alive->load() && overlay)
                overlay->setCurrentValue(double(rendered));
        },
        [self, alive, cancelled, pages, overlay, waiting](qsizetype rendered) {
            // The waiting HUD is hidden even if the controller has gone.
            if (MVProgressHUD *hud = *waiting)
                hud->hideAnimated(false);
            // After the controller is gone nothing of it may be touched.
            if (!self || !alive->load())
                return;
            // Only this run's flag and overlay are ours: a later operation
            // may have put up its own meanwhile.
            if (self->m_blockOperationCancelled == cancelled)
                self->m_blockOperationCancelled.reset();
            // The overlay is only dismissed when it is still this run's.
            if (overlay && self->m_progressView == overlay)
                self->dismissProgressView();
            // Nothing rendered means nothing to reload.
            if (rendered == 0)
                return;
            // The cover and every thumbnail are refreshed first.
            self->redrawFaxCover();
            self->m_faxPageView->reloadThumbnails();
            // Only the first `rendered` pages of the copy are reloaded, each at its current
            // position in the strip; a page removed meanwhile is skipped.
            for (qsizetype i = 0; i < rendered; ++i)
                if (const qsizetype index = self->m_faxPageView->faxPages().indexOf(pages[i]); index >= 0)
                    self->reloadPreviewControllerImageAtIndex(index);
        });
}
