/*
 * Runs the find page: a "searching" strip over a table of servers found on the LAN. When nothing
 * is found, a card of help texts and pictures takes its place, with a link to the assign page.
 * Rows, visibility and help texts all come from ZTFoundDevices, and discovery notifications
 * trigger updateSubviews or reloadData. A cell's Add opens one MVVerifyDevicePanel sheet for
 * account and password. Its confirm calls ZTDeviceManager::addDeviceWithInfo with the password's
 * MD5, replies to the panel with the result and, on success, shows the added notice and hides the
 * window.
 */
#include "Device/Add/MVFindDeviceViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVButton.h"
#include "Base/MVProgressIndicator.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTColorFunctions.h"
#include "Device/Add/MVAddDeviceNotifications.h"
#include "Device/Add/MVAddedDeviceNotice.h"
#include "Device/Add/MVFindDeviceCell.h"
#include "Device/Add/MVVerifyDevicePanel.h"
#include "Device/Add/ZTFoundDevices.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Table/KKSimpleTableView.h"

#include <QGraphicsDropShadowEffect>
#include <QIcon>
#include <QLabel>

namespace {

const QString kCellIdentifier = QStringLiteral("MVFindDeviceCell");
constexpr int kPanelWidth = 560;
constexpr int kPanelHeight = 310;
constexpr int kPictureSize = 70;

QLabel *panelLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QLabel *picture(QWidget *parent, const QString &name, int size)
{
    auto *view = new QLabel(parent);
    view->setPixmap(QIcon(QStringLiteral(":/images/%1.svg").arg(name)).pixmap(QSize(size, size)));
    view->setFixedSize(size, size);
    return view;
}

} // namespace

MVFindDeviceViewController::MVFindDeviceViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

// Read from ZTFoundDevices on every call; the page caches nothing, so the row count and the cells
// can see different lists.
QList<ZTDeviceModelPtr> MVFindDeviceViewController::foundDeviceList() const
{
    return ZTFoundDevices::list();
}

void MVFindDeviceViewController::initSubviews()
{
    setAutoFillBackground(true);
    m_searchingContainerView = new QWidget(this);
    m_progressIndicator = MVProgressIndicator::defaultProgressIndicator(m_searchingContainerView);
    m_searchingLabel = panelLabel(m_searchingContainerView);
    m_searchingLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_searchingLabel->setWordWrap(false);

    // Rows cannot be selected; the only action in a row is its Add button.
    m_tableView = KKMake<KKSimpleTableView>(this);
    m_tableView->setSeparatorStyle(1);
    m_tableView->setSeparatorInset(QMarginsF(20, 0, 20, 0));
    m_tableView->setSelectionStyle(0);
    m_tableView->setAllowsSelection(false);
    m_tableView->registerClass<MVFindDeviceCell>(kCellIdentifier);
    QPointer<MVFindDeviceViewController> self(this);
    KKSimpleTableViewDataSource dataSource;
    // A QPointer guards the data source; once the page is gone the table sees zero rows.
    dataSource.numberOfRowsInTableView = [self](KKSimpleTableView *) {
        return self ? int(self->foundDeviceList().size()) : 0;
    };
    dataSource.cellForRow = [self](KKSimpleTableView *table, int row) -> QWidget * {
        auto *cell = static_cast<MVFindDeviceCell *>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
        if (cell && self) {
            // The list may have changed between count and drawing.
            const QList<ZTDeviceModelPtr> list = self->foundDeviceList();
            // A row past the current end gets a null device, which blanks the cell instead of
            // reading out of range.
            cell->setDevice(row >= 0 && row < list.size() ? list.at(row) : nullptr);
        }
        return cell;
    };
    m_tableView->setDataSource(this, dataSource);
    KKSimpleTableViewDelegate delegate;
    // Every row has the cell's fixed height of 70 px.
    delegate.heightOfRow = [](KKSimpleTableView *, int) { return double(MVFindDeviceCell::kHeight); };
    m_tableView->setDelegate(this, delegate);
    // Starts hidden; updateSubviews chooses between the table and the card.
    m_tableView->hide();

    initNoDevicePanel();
}

void MVFindDeviceViewController::initNoDevicePanel()
{
    m_noDeviceContainerView = new QWidget(this);
    // The object name is the style-sheet selector used in updateAppearance; WA_StyledBackground
    // lets a plain QWidget paint that background and its rounded corners.
    m_noDeviceContainerView->setObjectName(QStringLiteral("noDevicePanel"));
    m_noDeviceContainerView->setAttribute(Qt::WA_StyledBackground);
    auto *shadow = new QGraphicsDropShadowEffect(m_noDeviceContainerView);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(10);
    // A soft, centred shadow at alpha 26 lifts the card off the page.
    shadow->setColor(QColor(0, 0, 0, 26));
    m_noDeviceContainerView->setGraphicsEffect(shadow);
    m_warnIconView = picture(m_noDeviceContainerView, QStringLiteral("base_warning"), 20);
    m_noDeviceFoundLabel = panelLabel(m_noDeviceContainerView);
    m_noDeviceFoundLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = m_noDeviceFoundLabel->font();
    bold.setBold(true);
    m_noDeviceFoundLabel->setFont(bold);
    m_powerOnTheDeviceLabel = panelLabel(m_noDeviceContainerView);
    m_connectToNetworkLabel = panelLabel(m_noDeviceContainerView);
    m_powerIconView = picture(m_noDeviceContainerView, QStringLiteral("device_power_on"), kPictureSize);
    m_lanIconView = picture(m_noDeviceContainerView, QStringLiteral("device_connect_network"), kPictureSize);
    m_lineIconView = picture(m_noDeviceContainerView, QStringLiteral("device_connect_line"), kPictureSize);
    m_powerLabel = panelLabel(m_noDeviceContainerView);
    m_lanLabel = panelLabel(m_noDeviceContainerView);
    m_lineLabel = panelLabel(m_noDeviceContainerView);
    m_notInTheSameLANLabel = panelLabel(m_noDeviceContainerView);
    // Reached through useAssignButton, which the window connects to its page switch.
    m_useAssignButton = new MVButton(m_noDeviceContainerView);
    QFont font = m_useAssignButton->font();
    font.setPixelSize(13);
    m_useAssignButton->setFont(font);
    m_useAssignButton->setCursor(Qt::PointingHandCursor);
    m_noDeviceContainerView->hide();
}

void MVFindDeviceViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    QPointer<MVFindDeviceViewController> self(this);
    // A status change only swaps visibility; a list update also reloads the table.
    ZTObject::observeNotification(this, kZTFindDevicesStatusChangedNotification, [self](const ZTNotification &) {
        if (self)
            self->updateSubviews();
    });
    ZTObject::observeNotification(this, kZTFindDevicesListUpdatedNotification, [self](const ZTNotification &) {
        if (self)
            self->reloadData();
    });
    ZTObject::observeNotification(this, kZTAddFindDeviceNotification, [self](const ZTNotification &note) {
        if (self)
            self->addFindDevice(note.object);
    });
}

void MVFindDeviceViewController::didBuild()
{
    MVBaseViewController::didBuild();
    // Sets the first visibility and rows once the page is built.
    reloadData();
}

void MVFindDeviceViewController::updateLocalizableStrings()
{
    // The labels go to ZTFoundDevices in this fixed order to receive their texts.
    ZTFoundDevices::setHelpTexts({m_searchingLabel, m_noDeviceFoundLabel, m_powerOnTheDeviceLabel,
                                  m_connectToNetworkLabel, m_powerLabel, m_lanLabel, m_lineLabel,
                                  m_notInTheSameLANLabel});
    m_useAssignButton->setText(ZTFoundDevices::useAssignText());
    // Wrapped label heights depend on their text, so the card is laid out again after the texts
    // change.
    layoutNoDevicePanel();
}

void MVFindDeviceViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    const bool light = KKIsLightAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF3F3F3, 0x191919));
    setPalette(palette);
    m_tableView->setSolidBackgroundColor(ZTColor::hexColorWithLight(0xFFFFFF, 0x111111));
    m_noDeviceContainerView->setStyleSheet(
        QStringLiteral("#noDevicePanel { background: %1; border-radius: 8px; }")
            .arg(light ? QStringLiteral("#FFFFFF") : QStringLiteral("#232323")));
    const QColor text = light ? QColor(0x33, 0x33, 0x33) : QColor(0xDD, 0xDD, 0xDD);
    for (QLabel *label : {m_searchingLabel, m_noDeviceFoundLabel, m_powerOnTheDeviceLabel, m_connectToNetworkLabel,
                          m_powerLabel, m_lanLabel, m_lineLabel, m_notInTheSameLANLabel}) {
        QPalette labelPalette = label->palette();
        // The hint is secondary, yet read: grey at 4.5:1 on its card.
        const QColor hint = light ? QColor(0x6E, 0x6E, 0x6E) : QColor(0xA0, 0xA0, 0xA0);
        // Only m_notInTheSameLANLabel gets the hint grey; every other label uses the main text
        // colour.
        labelPalette.setColor(QPalette::WindowText, label == m_notInTheSameLANLabel ? hint : text);
        label->setPalette(labelPalette);
    }
    // The way to the other page reads as a link: the brand pink, lighter on dark.
    m_useAssignButton->setTitleColor(ZTColor::accentTextColor());
}

void MVFindDeviceViewController::updateSubviews()
{
    const bool nothing = ZTFoundDevices::nothingFound();
    // The table with its strip and the card are never shown together.
    m_tableView->setVisible(!nothing);
    m_noDeviceContainerView->setVisible(nothing);
    // "Looking for servers" would contradict "No fax server found".
    m_searchingContainerView->setVisible(!nothing);
}

void MVFindDeviceViewController::reloadData()
{
    // Visibility is updated before the rows, so an emptied list swaps to the card first.
    updateSubviews();
    m_tableView->reloadData();
}

void MVFindDeviceViewController::addFindDevice(const QVariant &object)
{
    // deviceToAdd turns the notification object into a model; a null result ends the call here.
    const ZTDeviceModelPtr device = ZTFoundDevices::deviceToAdd(object);
    // One panel at a time.
    if (!device || m_panel)
        return;
    QPointer<MVFindDeviceViewController> self(this);
    m_panel = MVVerifyDevicePanel::beginSheetModalForWindow(
        window(), QStringLiteral("tips_please_enter_device_account_and_password"),
        [self, device](int response, const QString &account, const QString &password,
                       const MVVerifyDeviceViewController::Reply &reply) {
            // Only response 1 leads to adding; any other response, or a page already gone, ends
            // with no reply.
            if (response != 1 || !self)
                return;
            const ZTDeviceManagerPtr manager = ZTDeviceManager::manager();
            if (!manager) {
                // Without a manager the panel is told of failure with a generic message instead of
                // being left waiting.
                reply(false, ZTLocalizedString(QStringLiteral("tips_unknown_error")));
                return;
            }
            // Only the digest of the password leaves the panel.
            manager->addDeviceWithInfo(
                device, account, ZTString::ztMD5(password),
                [self, reply](const ZTDeviceModelPtr &) {
                    if (!self)
                        return;
                    // The panel hears of success before the notice starts.
                    reply(true, QString());
                    self->finishAdding();
                },
                [self, reply](int, const QString &message) {
                    if (self)
                        reply(false, message);
                });
        });
}

void MVFindDeviceViewController::finishAdding()
{
    QPointer<MVFindDeviceViewController> self(this);
    // The notice covers this page; when it ends, the window owning the page is hidden, not closed.
    MVAddedDeviceNotice::show(this, [self] {
        if (!self)
            return;
        if (ZTWindowController *controller = ZTWindowController::controllerOf(self))
            controller->hidden();
    });
}

void MVFindDeviceViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    m_searchingContainerView->setGeometry(0, 0, width(), kStripHeight);
    const QSize spinner = m_progressIndicator->sizeHint();
    // The spinner sits 20 px from the left, centred in the strip; the label starts 10 px after it
    // and stops 20 px from the right.
    m_progressIndicator->setGeometry(20, (kStripHeight - spinner.height()) / 2, spinner.width(), spinner.height());
    const int labelLeft = 20 + spinner.width() + 10;
    m_searchingLabel->setGeometry(labelLeft, 0, std::max(0, width() - labelLeft - 20), kStripHeight);
    m_tableView->setGeometry(0, kStripHeight, width(), std::max(0, height() - kStripHeight));
    // The card has a fixed 560 × 310 size and is centred horizontally: on a 600 px page it starts
    // at x = 20, just below the strip height.
    m_noDeviceContainerView->setGeometry((width() - kPanelWidth) / 2, kStripHeight, kPanelWidth, kPanelHeight);
    layoutNoDevicePanel();
}

void MVFindDeviceViewController::layoutNoDevicePanel()
{
    // Returns early when called before initNoDevicePanel has run.
    if (!m_noDeviceContainerView)
        return;
    // All positions use the fixed card width, not the widget's current width.
    const int w = kPanelWidth;
    m_warnIconView->move(25, 20);
    const QSize found = m_noDeviceFoundLabel->sizeHint();
    // The title starts at x = 55, right of the 20 px warning icon at x = 25, and is centred on the
    // icon's row.
    m_noDeviceFoundLabel->setGeometry(25 + 20 + 10, 20 + (20 - found.height()) / 2, w - 80, found.height());
    // Places a word-wrapped label 500 px wide at x = 30, with its height from heightForWidth or,
    // if that is not positive, from the size hint; it returns the label's bottom so the next label
    // can follow.
    auto centred = [w](QLabel *label, int top) {
        const int height = label->heightForWidth(w - 60);
        label->setGeometry(30, top, w - 60, height > 0 ? height : label->sizeHint().height());
        return top + label->height();
    };
    const int afterPower = centred(m_powerOnTheDeviceLabel, 55);
    centred(m_connectToNetworkLabel, afterPower + 5);
    const int pictureTop = 115;
    // The network picture is centred at x = (560 - 70) / 2 = 245, the power picture 80 px to its
    // left at 95, and the cable picture 80 px to its right at 395.
    const int lanLeft = (w - kPictureSize) / 2;
    m_lanIconView->move(lanLeft, pictureTop);
    m_powerIconView->move(lanLeft - 80 - kPictureSize, pictureTop);
    m_lineIconView->move(lanLeft + kPictureSize + 80, pictureTop);
    for (auto [label, icon] : {std::pair{m_powerLabel, m_powerIconView}, std::pair{m_lanLabel, m_lanIconView},
                               std::pair{m_lineLabel, m_lineIconView}}) {
        const int height = label->heightForWidth(150);
        // Each caption is 150 px wide, centred under its picture, with its top 10 px below it at y
        // = 115 + 70 + 10 = 195.
        label->setGeometry(icon->x() + kPictureSize / 2 - 75, pictureTop + kPictureSize + 10, 150,
                           height > 0 ? height : label->sizeHint().height());
    }
    centred(m_notInTheSameLANLabel, 250);
    const QSize button = m_useAssignButton->sizeHint();
    // The link sits 8 px below the hint label; QRect::bottom is the label's last row, top + height
    // - 1.
    m_useAssignButton->setGeometry((w - button.width()) / 2, m_notInTheSameLANLabel->geometry().bottom() + 8,
                                   button.width(), button.height());
}

MVVerifyDevicePanel *MVFindDeviceViewController::verifyPanel() const
{
    // Returns the panel pointer stored by addFindDevice.
    return m_panel;
}
