/*
 * The older compose screen's controller. setUpUI builds a recipient table whose data source reads
 * recipientList, and a page collection whose drag and drop checks call back here; layoutViews
 * sizes the recipient area to between one and five rows. Sending runs sendButtonClicked, which
 * checks the pages and numbers and picks a device, then createFaxs, which builds one outbox fax
 * per numbered row and has them written, and finally sendFaxs, which queues them, emits
 * faxesQueued and closes the window. Long work such as draft saving and loading is tagged with
 * m_batch: newBatch bumps the counter, so callbacks from older work find a mismatch and return.
 */
#include "Compose/Older/ZTSendFaxViewCtrl.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Guide/ZTGuideView.h"
#include "Base/Table/ZTTableView.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTBubbleButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTView.h"
#include "Compose/Older/ZTFaxPageCollectionView.h"
#include "Compose/Older/ZTRecipientCell.h"
#include "Compose/ZTComposeFileConversion.h"
#include "Compose/ZTComposeSending.h"
#include "Compose/ZTSendFaxOptionViewController.h"
#include "Database/ZTDAO.h"
#include "Device/MVDeviceNotifications.h"
#include "Device/ZTDeviceSelectorAlert.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Draft/ZTFaxDraft.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/Recipient/ZTRecipientModel.h"
#include "Model/User/ZTAppConfigure.h"

#include <QCheckBox>
#include <QEvent>
#include <QIcon>
#include <QPointer>

// The destructor, newBatch and isBusy all use m_files without a null check, so it has to be set by
// the time any of them runs.
ZTSendFaxViewCtrl::ZTSendFaxViewCtrl(QWidget *parent) : ZTViewController(parent)
{
    setObjectName(QStringLiteral("ZTSendFaxViewCtrl"));
    setUpFileConversion();
}

ZTSendFaxViewCtrl::~ZTSendFaxViewCtrl()
{
    // The table goes later, with the base's children, and reports its scroll
    // as it shrinks: by then this part of the page is gone, so it is cut off
    // from its callbacks here.
    if (m_tableView) {
        m_tableView->setDelegate(nullptr, {});
        m_tableView->setDataSource(nullptr, {});
    }
    // The shared flags outlive this object, so work still holding a copy can tell that the screen
    // is gone; clearing m_adjustGoing stops the all-page adjustment before its next page.
    m_alive->store(false);
    if (m_adjustGoing)
        m_adjustGoing->store(false);
    if (m_operation)
        m_operation->cancel();
    m_files->cancel();
}

quint64 ZTSendFaxViewCtrl::newBatch()
{
    // Nothing of the running work reports any more.
    m_files->cancel();
    // For example, a draft save started as batch 3, then a load bumps the counter to 4; the save's
    // completion then sees 4 ≠ 3 and touches neither m_operation nor the progress view.
    return ++m_batch;
}

bool ZTSendFaxViewCtrl::isBusy() const
{
    // The draft callbacks reset m_operation when they finish, so the screen stops being busy once
    // that work and any file conversion are done.
    return m_operation != nullptr || m_files->isConverting();
}

// --- Building

void ZTSendFaxViewCtrl::setUpUI()
{
    setAutoFillBackground(true);
    m_topView = KKMake<ZTView>(this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_separatorView = new QWidget(this);
    m_separatorView->setObjectName(QStringLiteral("separatorView"));
    m_separatorView->setAutoFillBackground(true);
    m_bottomView = KKMake<ZTView>(this);
    m_bottomView->setObjectName(QStringLiteral("bottomView"));

    m_sendButton = new ZTBubbleButton(m_topView);
    m_sendButton->setObjectName(QStringLiteral("sendButton"));
    m_sendButton->setStyle(1);
    m_sendButton->setTitleColor(Qt::white, ZTButtonStateNormal);
    m_sendButton->setTitleColor(Qt::white, ZTButtonStateHover);
    m_sendButton->setTitleColor(Qt::white, ZTButtonStatePressed);
    QFont sendFont = m_sendButton->font();
    sendFont.setPixelSize(14);
    sendFont.setBold(true);
    m_sendButton->setFont(sendFont);
    m_sendButton->setFocusPolicy(Qt::NoFocus);
    m_sendButton->setCursor(Qt::PointingHandCursor);
    m_sendButton->addTarget(this, [this](ZTButton *) { sendButtonClicked(); });

    m_settingButton = new ZTBubbleButton(m_topView);
    m_settingButton->setObjectName(QStringLiteral("settingButton"));
    m_settingButton->setBubbledScaleFactor(1.1);
    m_settingButton->setStyle(1);
    m_settingButton->setImagePosition(ZTButton::ImageOnly);
    m_settingButton->setImageScaling(ZTButton::ScaleProportionallyUpOrDown);
    m_settingButton->setCornerRadius(5);
    m_settingButton->setBackgroundColor(Qt::transparent, ZTButtonStateNormal);
    m_settingButton->setBackgroundColor(QColor(0, 0, 0, 26), ZTButtonStatePressed);
    m_settingButton->setFocusPolicy(Qt::NoFocus);
    m_settingButton->setCursor(Qt::PointingHandCursor);
    m_settingButton->addTarget(this, [this](ZTButton *) { settingButtonClicked(); });

    m_coverPageButton = new QCheckBox(m_topView);
    m_coverPageButton->setObjectName(QStringLiteral("coverPageButton"));
    m_coverPageButton->setFocusPolicy(Qt::NoFocus);
    connect(m_coverPageButton, &QCheckBox::clicked, this, [this] { coverPageButtonClicked(); });

    m_tableView = new ZTTableView(0, m_topView);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->registerClass<ZTRecipientCell>(QStringLiteral("ZTRecipientCell"));
    m_tableView->setBackgroundColor(Qt::transparent);
    ZTTableViewDataSource source;
    // Each time the table asks for its row count, the show-more arrows are also refreshed to match
    // the new list.
    source.numberOfRowsInSection = [this](ZTTableView *, int) {
        const int rows = int(recipientList().size());
        updateShowMoreCellButtons();
        return rows;
    };
    source.cellForRowAtIndexPath = [this](ZTTableView *table, const KKIndexPath &path) -> QWidget * {
        auto *cell =
            static_cast<ZTRecipientCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("ZTRecipientCell")));
        if (!cell)
            return nullptr;
        // Cells are reused, so the delegate is set only when the cell does not already point here.
        if (cell->delegate() != this)
            cell->setDelegate(this);
        // QList::value yields a null pointer for a row out of range rather than reading past the
        // end.
        cell->setRecipient(recipientList().value(path.row));
        return cell;
    };
    m_tableView->setDataSource(this, source);
    ZTTableViewDelegate delegate;
    // A fixed height equal to kRowHeight lets layoutViews size the table as exactly rows × 35 px.
    delegate.heightForRowAtIndexPath = [](ZTTableView *, const KKIndexPath &) { return double(kRowHeight); };
    delegate.didScroll = [this](ZTScrollView *) { updateShowMoreCellButtons(); };
    m_tableView->setDelegate(this, delegate);

    // Builds the up and down arrows; both start hidden, and updateShowMoreCellButtons decides when
    // they are shown.
    auto moreButton = [this](const QString &name, const QString &image) {
        auto *button = new ZTBubbleButton(m_topView);
        button->setObjectName(name);
        button->setBubbledScaleFactor(1.4);
        button->setImagePosition(ZTButton::ImageOnly);
        button->setImage(QIcon(image), ZTButtonStateNormal);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
        return button;
    };
    m_showMoreTopCellButton = moreButton(QStringLiteral("showMoreTopCellButton"), QStringLiteral(":/images/RecipientsMoreUp.svg"));
    m_showMoreTopCellButton->addTarget(this, [this](ZTButton *) { showMoreTopCells(); });
    m_showMoreBottomCellButton =
        moreButton(QStringLiteral("showMoreBottomCellButton"), QStringLiteral(":/images/RecipientsMoreDown.svg"));
    m_showMoreBottomCellButton->addTarget(this, [this](ZTButton *) { showMoreBottomCells(); });

    m_pageView = new ZTFaxPageCollectionView(m_bottomView);
    m_pageView->canDragItemAtIndex = [this](qsizetype index) { return canDragItemAtIndex(index); };
    m_pageView->acceptDrop = [this](qsizetype from, qsizetype to) { return acceptDrop(from, to); };

    m_guideView = KKMake<ZTGuideView>(m_bottomView);
    m_guideView->setObjectName(QStringLiteral("guideView"));
    // The tile under the guide stays clickable and takes the drops.
    m_guideView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_guideView->setRemoveFromSuperviewOnClick(false);

    // The first fill happens only after every view above exists, since reloading reaches the table
    // and the page view.
    reloadTable();
    reloadPages();
}

void ZTSendFaxViewCtrl::setUpLocalizableStrings()
{
    m_sendButton->setTitle(ZTLocalizedString(QStringLiteral("action_send")).toUpper(), ZTButtonStateNormal);
    m_coverPageButton->setText(ZTLocalizedString(QStringLiteral("text_fax_cover")));
    // The check box is placed again after its text changes, because its size comes from adjustSize
    // on the localized text.
    layoutCoverPageButton();
    m_settingButton->setToolTip(ZTLocalizedString(QStringLiteral("text_fax_options")));
    m_showMoreTopCellButton->setToolTip(ZTLocalizedString(QStringLiteral("text_more")));
    m_showMoreBottomCellButton->setToolTip(ZTLocalizedString(QStringLiteral("text_more")));
    m_guideView->setTips(ZTLocalizedString(QStringLiteral("tips_drag_and_drop_file_here")));
}

void ZTSendFaxViewCtrl::setUpAppearance(bool dark)
{
    const QColor accent = dark ? ZTAppearance::controlAccentColor() : ZTColorWithHex(ZTColor::kOlderTint);
    m_guideView->setTintColor(dark ? QColor(0xAA, 0xAA, 0xAA) : QColor(0x99, 0x99, 0x99));
    m_sendButton->setBackgroundColor(accent, ZTButtonStateNormal);
    // On hover the send button is 8% lighter, and when pressed it is 12% darker, than the accent
    // colour.
    m_sendButton->setBackgroundColor(accent.lighter(108), ZTButtonStateHover);
    m_sendButton->setBackgroundColor(accent.darker(112), ZTButtonStatePressed);
    const QIcon gear(QStringLiteral(":/images/SendFaxSettingGray.svg"));
    const ZTImage normal = ZTImage::imageNamed(QStringLiteral("SendFaxSettingGray"),
                                               dark ? QColor::fromRgbF(0.9, 0.9, 0.9) : QColor(Qt::gray));
    // The selected image uses the accent colour; the button is selected while the options popover
    // is open (see settingButtonClicked).
    const ZTImage selected = ZTImage::imageNamed(QStringLiteral("SendFaxSettingGray"), accent);
    m_settingButton->setImage(QIcon(QPixmap::fromImage(normal.image())), ZTButtonStateNormal);
    m_settingButton->setImage(QIcon(QPixmap::fromImage(selected.image())), ZTButtonStateSelected);
    QPalette page = palette();
    page.setColor(QPalette::Window, dark ? ZTColorWithHex(0x222222) : QColor(Qt::white));
    setPalette(page);
    QPalette line = m_separatorView->palette();
    line.setColor(QPalette::Window, dark ? QColor(255, 255, 255, 77) : QColor(0, 0, 0, 77));
    m_separatorView->setPalette(line);
    QPalette check = m_coverPageButton->palette();
    check.setColor(QPalette::WindowText, dark ? QColor(230, 230, 230) : QColor(40, 40, 40));
    check.setColor(QPalette::Base, dark ? ZTColorWithHex(0x3A3A3A) : QColor(Qt::white));
    check.setColor(QPalette::Text, dark ? QColor(240, 240, 240) : QColor(40, 40, 40));
    check.setColor(QPalette::Window, dark ? ZTColorWithHex(0x222222) : QColor(Qt::white));
    m_coverPageButton->setPalette(check);
}

void ZTSendFaxViewCtrl::viewDidAppear()
{
    ZTViewController::viewDidAppear();
    // Only the first appearance puts focus in the first recipient row; later appearances leave the
    // focus where it is.
    if (m_didAppear)
        return;
    m_didAppear = true;
    makeFirstResponderWithRecipientIndex(0);
}

// --- Layout

bool ZTSendFaxViewCtrl::event(QEvent *event)
{
    // A LayoutRequest triggers a layout only while m_layoutPending is set; the flag is cleared
    // first, so each pending request lays out once.
    if (event->type() == QEvent::LayoutRequest && m_layoutPending) {
        m_layoutPending = false;
        layoutViews();
    }
    return ZTViewController::event(event);
}

void ZTSendFaxViewCtrl::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutViews();
}

void ZTSendFaxViewCtrl::setNeedsLayout()
{
    // The recipient area follows the row count at once.
    layoutViews();
}

void ZTSendFaxViewCtrl::layoutViews()
{
    // A resize can arrive before setUpUI has created the views.
    if (!m_topView)
        return;
    const int w = width();
    const int h = height();
    // For example, 0 rows count as 1 (35 px), 3 rows give 105 px, and 8 rows are capped at 5 (175
    // px); the top view is then 175 + 45 = 220 px tall.
    const int rows = visibleRowCount(recipientList().size());
    m_topView->setGeometry(0, 20, w, rows * kRowHeight + 45);
    const int tableY = 20;
    m_tableView->setGeometry(0, tableY, kTableWidth, rows * kRowHeight);
    // The up arrow sits just above the table, at y 4, and the down arrow 1 px below its last
    // visible row.
    m_showMoreTopCellButton->setGeometry(165, tableY - 16, 20, 15);
    m_showMoreBottomCellButton->setGeometry(165, tableY + rows * kRowHeight + 1, 20, 15);
    m_sendButton->setGeometry(w - 100, 20, 80, 35);
    m_sendButton->setCornerRadius(17.5);
    m_settingButton->setGeometry(m_sendButton->x() - 55, 25, 25, 25);
    layoutCoverPageButton();
    // geometry().bottom() is y + height − 1. With one row, the top view spans y 20 to 99, so the
    // separator sits at y 100 and the bottom view starts at y 101.
    const int separatorY = m_topView->geometry().bottom() + 1;
    m_separatorView->setGeometry(20, separatorY, std::max(0, w - 40), 1);
    const int bottomY = separatorY + 1;
    m_bottomView->setGeometry(0, bottomY, w, std::max(0, h - bottomY));
    m_guideView->setGeometry(m_bottomView->rect());
    // The std::max calls keep sizes at zero or more when the window is smaller than the margins.
    m_pageView->setGeometry(15, 15, std::max(0, m_bottomView->width() - 30), std::max(0, m_bottomView->height() - 30));
    updateShowMoreCellButtons();
}

void ZTSendFaxViewCtrl::layoutCoverPageButton()
{
    if (!m_coverPageButton || !m_settingButton)
        return;
    m_coverPageButton->adjustSize();
    const QSize size = m_coverPageButton->size();
    // The check box sits 20 px left of the settings button and is centred vertically on the send
    // button.
    m_coverPageButton->move(m_settingButton->x() - size.width() - 20,
                            m_sendButton->y() + (m_sendButton->height() - size.height()) / 2);
}

// --- Entry

void ZTSendFaxViewCtrl::setSendFaxType(unsigned, const ZTFaxModelPtr &fax, const QStringList &filePaths,
                                       const QList<ZTContactsPhoneModelPtr> &phoneList)
{
    // Numbers come first, then documents to convert, then the pages of an existing fax.
    if (!phoneList.isEmpty())
        insertPhoneList(phoneList);
    if (!filePaths.isEmpty())
        convertFiles(ZTComposeFileConversion::urlsOfPaths(filePaths));
    if (fax)
        convertFax(fax);
}

ZTFaxModelPtr ZTSendFaxViewCtrl::faxOption()
{
    // The option is created with default values on first use; the same object is shared by every
    // fax of a send and by the options popover.
    if (!m_faxOption)
        m_faxOption = ZTFaxModel::defaultOption();
    return m_faxOption;
}

// --- Send flow

void ZTSendFaxViewCtrl::sendButtonClicked()
{
    // While faxes are being written, further clicks do nothing.
    if (m_sending)
        return;
    if (m_faxPages.isEmpty()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_fax_content_cant_empty"));
        return;
    }
    QStringList numbers;
    // Rows with an empty number are skipped; only the numbered rows count as recipients.
    for (const ZTRecipientModelPtr &row : recipientList())
        if (!row->fax().isEmpty())
            numbers.append(row->fax());
    // The alert callbacks can run after the window has closed, so they reach this object only
    // through the guard.
    QPointer<ZTSendFaxViewCtrl> self(this);
    if (numbers.isEmpty()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_recipient_cant_empty"), false, true, [self](bool) {
            if (self)
                self->makeFirstResponderWithRecipientIndex(0);
        });
        return;
    }
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    const QList<ZTDeviceModelPtr> devices = manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
    if (devices.isEmpty()) {
        noDeviceCannotSendFax();
        return;
    }
    // With a single device nothing is asked; its productID is stored and the faxes are built at
    // once.
    if (devices.size() == 1) {
        faxOption()->setDeviceHexID(devices.first()->productID());
        createFaxs();
        return;
    }
    // The callback needs the selector it belongs to, which is known only after showAtWindow
    // returns, so the lambda captures a shared slot that is filled in afterwards.
    auto alert = std::make_shared<QPointer<ZTDeviceSelectorAlert>>();
    *alert = ZTDeviceSelectorAlert::showAtWindow(window(), numbers,
                                                 [self, alert](bool chosen, const ZTDeviceModelPtr &device) {
                                                     // On cancel, or with no device, the callback returns
                                                     // without dismissing the selector.
                                                     if (!chosen || !device)
                                                         return;
                                                     // The selector stays until its caller ends it.
                                                     if (*alert)
                                                         (*alert)->dismissWithAnimation(true);
                                                     if (!self)
                                                         return;
                                                     self->faxOption()->setDeviceHexID(device->hexID());
                                                     self->createFaxs();
                                                 });
}

void ZTSendFaxViewCtrl::noDeviceCannotSendFax()
{
    ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_no_device_to_send_faxes"),
                                QStringLiteral("action_cancel"), QStringLiteral("tips_add_device_now"),
                                [](bool addDevice) {
                                    if (addDevice)
                                        ZTObject::postNotificationName(kZTShowAddDeviceWindowNotification);
                                });
}

void ZTSendFaxViewCtrl::createFaxs()
{
    if (m_sending)
        return;
    // The device is looked up again by the stored ID, falling back to the first listed device when
    // the ID is empty or unknown.
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    ZTDeviceModelPtr device;
    if (manager) {
        const QString chosen = faxOption()->deviceHexID();
        if (!chosen.isEmpty())
            device = manager->devicesMap().value(chosen);
        if (!device && !manager->devicesList().isEmpty())
            device = manager->devicesList().first();
    }
    if (!device) {
        noDeviceCannotSendFax();
        return;
    }
    QList<ZTFaxModelPtr> faxes;
    QList<ZTFaxCoverRecipient> covers;
    // Empty numbers are skipped here too, and covers gets one entry for each fax, so the two lists
    // stay aligned by index.
    for (const ZTRecipientModelPtr &row : recipientList()) {
        if (row->fax().isEmpty())
            continue;
        // The number as typed: the calling code is not put in front.
        ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(row->fax(), row->name(), faxOption());
        fax->setDeviceHexID(device->productID());
        fax->setSender(device->userName());
        faxes.append(fax);
        covers.append(row->coverRecipient());
    }
    if (faxes.isEmpty()) {
        ZTAskAlert::presentToWindowWithTitle(window(), ZTLocalizedString(QStringLiteral("tips_failed_create_fax")));
        return;
    }
    // The pages are checked again because this method can also be reached after the device
    // selector was shown.
    if (m_faxPages.isEmpty()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_fax_content_cant_empty"));
        return;
    }
    // m_sending stays set until the write fails or sendFaxs finishes.
    m_sending = true;
    startWait();
    QPointer<ZTSendFaxViewCtrl> self(this);
    // Nothing stops the preparation: faxes made for a window closed meanwhile still go out.
    ZTComposeSending::writeOutboxFaxes(faxes, covers, m_faxPages, nullptr,
                                       [self](bool allWritten, const QList<ZTFaxModelPtr> &written) {
                                           // On failure the flag and the wait state are reset and
                                           // sendFailed is emitted, but only if the screen still
                                           // exists.
                                           if (!allWritten) {
                                               if (!self)
                                                   return;
                                               self->m_sending = false;
                                               self->stopWait();
                                               ZTAskAlert::presentToWindowWithTitle(
                                                   self->window(),
                                                   ZTLocalizedString(QStringLiteral("tips_failed_create_fax")));
                                               emit self->sendFailed();
                                               return;
                                           }
                                           // If the writes succeeded but the screen is gone, the
                                           // faxes are still queued.
                                           if (!self) {
                                               ZTComposeSending::queueFaxes(written, QVariant());
                                               return;
                                           }
                                           self->sendFaxs(written);
                                       });
}

void ZTSendFaxViewCtrl::sendFaxs(const QList<ZTFaxModelPtr> &faxes)
{
    // Queues the faxes, ends the wait, clears the sending flag, emits faxesQueued and then closes
    // the hosting window.
    ZTComposeSending::queueFaxes(faxes, QVariant());
    stopWait();
    m_sending = false;
    emit faxesQueued(faxes);
    if (ZTWindowController *window = ZTWinCtrl(this))
        window->closeController();
}

void ZTSendFaxViewCtrl::settingButtonClicked()
{
    // The button stays selected while the popover is open, and the close callback clears it.
    m_settingButton->setSelected(true);
    QPointer<ZTSendFaxViewCtrl> self(this);
    ZTSendFaxOptionViewController::popupInView(m_settingButton, faxOption(), [self](bool) {
        if (self)
            self->m_settingButton->setSelected(false);
    });
}

void ZTSendFaxViewCtrl::cancelOperation()
{
    // newBatch runs first, so callbacks of the cancelled work find a stale batch and return.
    newBatch();
    if (m_operation) {
        m_operation->cancel();
        m_operation.reset();
    }
    if (m_adjustGoing) {
        m_adjustGoing->store(false);
        m_adjustGoing.reset();
    }
}

// --- Progress overlay

void ZTSendFaxViewCtrl::showProgressView(const QString &titleKey, double maxValue, QWidget *host)
{
    // Only one overlay exists at a time; any previous one is dismissed first.
    dismissProgressView();
    QPointer<ZTSendFaxViewCtrl> self(this);
    // The overlay's cancel action stops the current work and forgets the overlay, which has
    // dismissed itself by then.
    m_progressView = ZTProgressAlertView::presentToView(host, titleKey, maxValue, [self] {
        if (!self)
            return;
        self->cancelOperation();
        self->m_progressView = nullptr;
    });
}

void ZTSendFaxViewCtrl::dismissProgressView()
{
    if (m_progressView)
        m_progressView->dismiss();
    // The pointer is cleared even when the overlay was already gone.
    m_progressView = nullptr;
}

// --- Drafts

void ZTSendFaxViewCtrl::testSaveTheDraft()
{
    showProgressView(QString(), 100, this);
    // newBatch does not touch the overlay, so the progress view just shown survives the batch
    // change.
    const quint64 batch = newBatch();
    QPointer<ZTSendFaxViewCtrl> self(this);
    m_operation = ZTFaxDraft::saveFaxPages(
        m_faxPages, recipientList(),
        [self, batch](qint64, qint64, qint64 percent) {
            // Progress is shown only for the current batch and only while the overlay still
            // exists.
            if (self && self->m_batch == batch && self->m_progressView)
                self->m_progressView->setCurrentValue(double(percent));
        },
        [self, batch](bool) {
            if (!self || self->m_batch != batch)
                return;
            // Releasing the operation makes isBusy false again, unless a file conversion is still
            // running.
            self->m_operation.reset();
            self->dismissProgressView();
        });
}

void ZTSendFaxViewCtrl::testLoadDraft()
{
    showProgressView(QString(), 100, this);
    const quint64 batch = newBatch();
    QPointer<ZTSendFaxViewCtrl> self(this);
    m_operation = ZTFaxDraft::loadFaxDraft(
        [self, batch](qint64, qint64, qint64 percent) {
            if (self && self->m_batch == batch && self->m_progressView)
                self->m_progressView->setCurrentValue(double(percent));
        },
        [self, batch](const ZTFaxDraftPtr &draft) {
            if (!self || self->m_batch != batch)
                return;
            self->m_operation.reset();
            // Both lists are replaced; without a draft they start again.
            self->m_faxPages = draft ? draft->faxPages() : QList<ZTFaxPagePtr>();
            self->m_recipientList = draft ? draft->recipients() : QList<ZTRecipientModelPtr>();
            // The check box follows whether the loaded pages include a cover.
            self->m_coverPageButton->setChecked(self->hasFaxCover());
            self->showDragTipsIfNeeded();
            // The recipient area is sized for the new row count before the table reloads into it.
            self->setNeedsLayout();
            self->reloadTable();
            self->reloadPages();
            self->dismissProgressView();
        });
}
