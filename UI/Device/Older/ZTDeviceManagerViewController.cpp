/*
 * Builds the older device management menu for one server as sections of ZTDeviceListInfo rows and
 * shows them in a grouped table. rowsForDevice rebuilds those rows from the model whenever the
 * device, the language or the device's update notice changes. Choosing a row marks it as the
 * highlighted one and passes its tag to the delegate; the delete row instead posts a delete
 * notice. Whether a row's detail wraps depends on the table width, and that decides both the row
 * height and the cell styling. The remembered selection is reapplied after every rebuild.
 */
#include "Device/Older/ZTDeviceManagerViewController.h"

#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Cell/ZTTableViewCellLayout.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTDisenableDragImageView.h"
#include "Base/ZTLabel.h"
#include "Base/ZTView.h"
#include "Device/MVDeviceManageCell.h"
#include "Device/MVDeviceNotifications.h"
#include "Device/Older/ZTDeviceManagerVCDelegate.h"
#include "Device/Older/ZTDeviceNameCell.h"
#include "Device/Older/ZTOlderDeviceImages.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceNotifications.h"

#include <QResizeEvent>

namespace {

// Registered in setUpUI and dequeued in cellForRowAtIndexPath for the rename row alone.
const QString kNameCellIdentifier = QStringLiteral("ZTDeviceNameCell");

// The title is localised at build time from its key; the detail is stored as given. Rows must
// therefore be rebuilt to follow a language change.
ZTDeviceListInfo makeInfo(const QString &imageName, const QString &titleKey, const QString &subText, bool hasNextStep,
                          bool enabled, unsigned tag)
{
    ZTDeviceListInfo info;
    info.title = ZTLocalizedString(titleKey);
    info.subText = subText;
    info.imageName = imageName;
    info.hasNextStep = hasNextStep;
    info.enabled = enabled;
    info.tag = tag;
    return info;
}

} // namespace

ZTDeviceManagerViewController::ZTDeviceManagerViewController(QWidget *parent)
    : ZTViewController(parent)
{
    setObjectName(QStringLiteral("ZTDeviceManagerViewController"));
}

QList<QList<ZTDeviceListInfo>> ZTDeviceManagerViewController::rowsForDevice(const ZTDeviceModel &device)
{
    const bool admin = device.isAdministratorUesr();
    // Each menu row leads somewhere and has no detail. Most of them are enabled only for an
    // administrator account.
    auto row = [](const char *image, const char *key, bool enabled, unsigned tag) {
        return makeInfo(QString::fromLatin1(image), QString::fromLatin1(key), QString(), true, enabled, tag);
    };
    QList<QList<ZTDeviceListInfo>> sections;
    // The first section shows the ID and the name. Neither row leads anywhere; the name row is
    // drawn by ZTDeviceNameCell.
    sections << QList<ZTDeviceListInfo>{
        makeInfo(QString(), QStringLiteral("msg_device_id"), device.hexID(), false, true, Tag::DeviceID),
        makeInfo(QString(), QStringLiteral("msg_device_name"), device.getDeviceName(), false, true, Tag::Rename)};
    ZTDeviceListInfo permission = row("device_icon_user_permission", "text_user_permission", true, Tag::ChangeAccount);
    permission.subText = device.getUserDescription();
    sections << QList<ZTDeviceListInfo>{row("device_icon_detail", "text_version_and_status", true, Tag::Information),
                                        permission};
    sections << QList<ZTDeviceListInfo>{row("device_icon_user_accounts", "text_user_Accounts", admin, Tag::Users),
                                        row("device_icon_fax_settings", "text_fax_setting", admin, Tag::FaxSettings),
                                        row("device_icon_email_setting", "text_email_setting", admin, Tag::Email)};
    sections << QList<ZTDeviceListInfo>{row("device_icon_network_setting", "text_network_setting", admin, Tag::Network),
                                        row("device_icon_time_and_region", "text_time_and_timezone", admin, Tag::DateTime)};
    sections << QList<ZTDeviceListInfo>{
        row("device_icon_sending_queue", "text_fax_sending_queue", admin, Tag::SendQueue),
        row("device_icon_fax_history", "text_fax_history", admin, Tag::FaxHistory),
        row("device_icon_voice_log", "text_device_voice_log", true, Tag::VoiceMonitor),
        row("device_icon_log", "text_device_log", admin, Tag::Log),
        row("device_icon_variables", "text_advanced_variables", admin, Tag::AdvancedParameters),
        row("device_icon_update_firmware", "text_update_firmware", admin, Tag::Firmware)};
    // The delete row sits alone in the last section and is drawn red and centred by styleCell.
    sections << QList<ZTDeviceListInfo>{
        makeInfo(QString(), QStringLiteral("action_delete_device"), QString(), false, true, Tag::Delete)};
    return sections;
}

void ZTDeviceManagerViewController::setUpUI()
{
    m_mainView = KKMake<ZTView>(this);
    m_mainView->setHasNavigationBar(true);
    m_mainView->setHasBackButton(true);
    m_mainView->backButton()->addTarget(this, [this](ZTButton *) { closeDetailView(); });

    m_tableView = new ZTTableView(1, m_mainView);
    m_tableView->registerClass<ZTDeviceNameCell>(kNameCellIdentifier);
    ZTTableViewDataSource dataSource;
    // Every callback reads m_cellInfos. Out-of-range sections give 0 rows, so a stale path never
    // indexes past the lists.
    dataSource.numberOfSectionsInTableView = [this](ZTTableView *) { return int(m_cellInfos.size()); };
    dataSource.numberOfRowsInSection = [this](ZTTableView *, int section) {
        return section >= 0 && section < m_cellInfos.size() ? int(m_cellInfos.at(section).size()) : 0;
    };
    dataSource.cellForRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) {
        return cellForRowAtIndexPath(path);
    };
    m_tableView->setDataSource(this, dataSource);
    ZTTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) {
        const bool known = path.section >= 0 && path.section < m_cellInfos.size() && path.row >= 0
            && path.row < m_cellInfos.at(path.section).size();
        return known && detailWraps(m_cellInfos.at(path.section).at(path.row)) ? kWrappedRowHeight : kRowHeight;
    };
    delegate.heightForHeaderInSection = [](ZTTableView *, int) { return kHeaderHeight; };
    // A header is a reused cell cleared to a transparent, empty spacer of kHeaderHeight.
    delegate.viewForHeaderInSection = [this](ZTTableView *table, int) -> QWidget * {
        ZTTableViewCell *header = table->dequeueReusableCellWithIdentifier(ZTTableView::kHeaderIdentifier);
        if (header) {
            header->setBackgroundColor(Qt::transparent);
            header->setSeparatorStyle(0);
            if (header->hasTextLabel())
                header->textLabel()->clear();
        }
        return header;
    };
    delegate.didSelectRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) {
        didSelectRowAtIndexPath(path);
    };
    m_tableView->setDelegate(this, delegate);
}

void ZTDeviceManagerViewController::setUpObserveNotifications()
{
    // Only the update notice of this exact model pointer rebuilds the rows.
    ZTObject::observeNotification(this, kZTDeviceUpdatedNotification, [this](const ZTNotification &note) {
        const ZTDeviceModelPtr device = note.object.value<ZTDeviceModelPtr>();
        if (device && device == m_device)
            reloadContent();
    });
}

void ZTDeviceManagerViewController::setUpLocalizableStrings()
{
    m_mainView->setNavigationBarTitle(ZTLocalizedString(QStringLiteral("text_device_manage")));
    // Rebuilding the rows re-localises their titles.
    reloadContent();
}

void ZTDeviceManagerViewController::setUpAppearanceLightMode()
{
    m_dark = false;
    applyColours();
}

void ZTDeviceManagerViewController::setUpAppearanceDarkMode()
{
    m_dark = true;
    applyColours();
}

void ZTDeviceManagerViewController::applyColours()
{
    const QColor background = m_dark ? ZTDeviceColorWithHex(0x353535) : ZTColorWithHex(0xECEDF0);
    m_mainView->setBackgroundColor(background);
    m_tableView->setBackgroundColor(background);
    // styleCell reads m_dark, so the cells are reloaded to take the new colours.
    m_tableView->reloadData();
}

void ZTDeviceManagerViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    m_mainView->setGeometry(rect());
    const int bar = int(m_mainView->navigationBarHeight());
    const int formerWidth = m_tableView->width();
    // The table fills the area below the navigation bar, with its height clamped at 0.
    m_tableView->setGeometry(0, bar, width(), std::max(0, height() - bar));
    // Whether a detail wraps, and so the row heights, follow the width.
    if (m_tableView->width() != formerWidth && !m_cellInfos.isEmpty())
        m_tableView->reloadData();
}

void ZTDeviceManagerViewController::setDevice(const ZTDeviceModelPtr &device)
{
    m_device = device;
    reloadContent();
}

// Does nothing until both a device and the table exist. rowsForDevice clears every isSelected
// flag, so reselecting the remembered path marks it again and tells the delegate again. The first
// default is row 0 of section 1, the version and status row.
void ZTDeviceManagerViewController::reloadContent()
{
    if (!m_device || !m_tableView)
        return;
    m_cellInfos = rowsForDevice(*m_device);
    m_tableView->reloadData();
    if (!m_selectedIndexPath)
        m_selectedIndexPath = KKIndexPathForRow(0, 1);
    didSelectRowAtIndexPath(*m_selectedIndexPath);
}

// Returns a pointer into m_cellInfos; the next rebuild invalidates it. With duplicate tags, the
// first match wins.
const ZTDeviceListInfo *ZTDeviceManagerViewController::infoWithTag(unsigned tag) const
{
    for (const QList<ZTDeviceListInfo> &section : m_cellInfos) {
        for (const ZTDeviceListInfo &info : section) {
            if (info.tag == tag)
                return &info;
        }
    }
    return nullptr;
}

std::optional<KKIndexPath> ZTDeviceManagerViewController::indexPathOfTag(unsigned tag) const
{
    for (int section = 0; section < m_cellInfos.size(); ++section) {
        for (int row = 0; row < m_cellInfos.at(section).size(); ++row) {
            if (m_cellInfos.at(section).at(row).tag == tag)
                return KKIndexPathForRow(row, section);
        }
    }
    return std::nullopt;
}

// Paths outside the rows are ignored.
void ZTDeviceManagerViewController::didSelectRowAtIndexPath(const KKIndexPath &path)
{
    if (path.section < 0 || path.section >= m_cellInfos.size() || path.row < 0
        || path.row >= m_cellInfos.at(path.section).size())
        return;
    ZTDeviceListInfo &info = m_cellInfos[path.section][path.row];
    const unsigned tag = info.tag;
    const bool hasNextStep = info.hasNextStep;
    // Deleting never becomes the remembered selection; it only asks.
    if (tag == Tag::Delete) {
        askDeleteDevice();
        return;
    }
    // Rename and account rows skip the highlight logic and go straight to the delegate. Every
    // other row is remembered even when it returns early below, so a disabled row stays remembered
    // but is neither marked nor reported.
    if (tag != Tag::Rename && tag != Tag::ChangeAccount) {
        m_selectedIndexPath = path;
        // Rows without a next step (the ID), rows already highlighted and closed rows stop here,
        // so the delegate is not told twice for the same row.
        if (!hasNextStep || info.isSelected || !info.enabled)
            return;
        // Only one row at a time carries isSelected.
        for (QList<ZTDeviceListInfo> &section : m_cellInfos) {
            for (ZTDeviceListInfo &other : section)
                other.isSelected = false;
        }
        info.isSelected = true;
    }
    if (m_delegate)
        m_delegate->deviceManagerViewControllerSelectedCell(this, tag);
    // The reload repaints the highlight. The rename row has no next step, so choosing it reloads
    // nothing.
    if (hasNextStep && m_tableView) {
        m_tableView->reloadData();
        scrollRowToVisible(path);
    }
}

void ZTDeviceManagerViewController::scrollRowToVisible(const KKIndexPath &path)
{
    // The row's place is the sum of the headers and rows above it. A row
    // chosen out of sight (the one remembered from the last server) is
    // brought into view; one in view stays where it is.
    const auto height = [this](const ZTDeviceListInfo &info) { return detailWraps(info) ? kWrappedRowHeight : kRowHeight; };
    // For row 1 of section 2, top = 3 headers + every row of sections 0 and 1 + row 0 of section
    // 2. Each row counts kWrappedRowHeight or kRowHeight as detailWraps says.
    double top = 0;
    for (int section = 0; section <= path.section && section < m_cellInfos.size(); ++section) {
        top += kHeaderHeight;
        const QList<ZTDeviceListInfo> &rows = m_cellInfos.at(section);
        for (int row = 0; row < rows.size() && (section < path.section || row < path.row); ++row)
            top += height(rows.at(row));
    }
    const double offset = m_tableView->contentOffset().y();
    // A row counts as in view when its top and one kRowHeight fit between the offset and offset
    // plus the visible height.
    if (top >= offset && top + kRowHeight <= offset + m_tableView->visibleHeight())
        return;
    m_tableView->scrollToRowAtIndexPath(path, false);
}

void ZTDeviceManagerViewController::closeDetailView()
{
    if (m_delegate)
        m_delegate->closeDeviceManagerViewController(this);
}

void ZTDeviceManagerViewController::askDeleteDevice()
{
    if (m_device)
        ZTObject::postNotificationName(kZTDeviceDeleteNotification, QVariant::fromValue(m_device));
}

// Out-of-range paths give no cell. Only the rename row uses the name cell; every other row uses
// the table's subtitle cell.
QWidget *ZTDeviceManagerViewController::cellForRowAtIndexPath(const KKIndexPath &path)
{
    if (path.section < 0 || path.section >= m_cellInfos.size() || path.row < 0
        || path.row >= m_cellInfos.at(path.section).size())
        return nullptr;
    const ZTDeviceListInfo &info = m_cellInfos.at(path.section).at(path.row);
    ZTTableViewCell *cell = nullptr;
    if (info.tag == Tag::Rename) {
        auto *nameCell = static_cast<ZTDeviceNameCell *>(m_tableView->dequeueReusableCellWithIdentifier(kNameCellIdentifier));
        nameCell->setDevice(m_device);
        cell = nameCell;
    } else {
        cell = m_tableView->dequeueReusableCellWithIdentifier(ZTTableView::kSubtitleIdentifier);
    }
    if (cell)
        styleCell(cell, info);
    return cell;
}

// Wrapping applies only to rows with a detail and never to the name row. With a table 300 wide,
// the detail wraps once its advance at kDetailPixels exceeds 300 − kImageSide − 30 −
// kAccessoryWidth.
bool ZTDeviceManagerViewController::detailWraps(const ZTDeviceListInfo &info) const
{
    if (info.tag == Tag::Rename || info.subText.isEmpty() || !m_tableView)
        return false;
    QFont font;
    font.setPixelSize(kDetailPixels);
    // The detail's room: the row less the picture and its gaps and the chevron column.
    const double room = m_tableView->width() - 10 - kImageSide - 10 - 10 - ZTTableViewCellLayout::kAccessoryWidth;
    return QFontMetrics(font).horizontalAdvance(info.subText) > room;
}

void ZTDeviceManagerViewController::styleCell(ZTTableViewCell *cell, const ZTDeviceListInfo &info)
{
    // Cells are reused, so every property that differs between rows is set again here.
    cell->setIsAutoAppearanceMode(true);
    // Names come from the server and the LAN: shown as typed, never as markup.
    cell->textLabel()->setTextFormat(Qt::PlainText);
    cell->detailTextLabel()->setTextFormat(Qt::PlainText);
    // A chevron shows only on rows that lead somewhere.
    cell->setAccessoryType(info.hasNextStep ? 1 : 0);
    // A detail too long for the narrow menu (the server account's) wraps
    // onto a second line of a taller row; the pictures keep one size.
    const bool wraps = detailWraps(info);
    cell->setImageSide(kImageSide);
    // A wrapping detail gets a larger share of the row, and its text starts at the top.
    cell->setDetailShare(wraps ? 0.55 : 0.4);
    cell->detailTextLabel()->setWordWrap(wraps);
    cell->detailTextLabel()->setAlignment(Qt::AlignLeft | (wraps ? Qt::AlignTop : Qt::AlignVCenter));
    cell->setSeparatorStyle(0);
    if (auto *nameCell = qobject_cast<ZTDeviceNameCell *>(cell)) {
        nameCell->textLabel()->setText(info.title);
        nameCell->setName(info.subText);
    } else {
        cell->textLabel()->setText(info.title);
        cell->detailTextLabel()->setText(wraps ? MVDeviceManageCell::detailOnTwoLines(info.subText) : info.subText);
    }

    // A closed row takes the greyed text even when it is highlighted; only an enabled, highlighted
    // row gets white on the accent colour.
    QColor background = m_dark ? ZTDeviceColorWithHex(0x202020) : QColor(Qt::white);
    QColor text = m_dark ? QColor(Qt::white) : ZTDeviceColorWithHex(0x474747);
    if (!info.enabled) {
        text = m_dark ? QColor(0x70, 0x70, 0x70) : QColor(0xBB, 0xBB, 0xBB);
    } else if (info.isSelected) {
        text = Qt::white;
        background = ZTAppearance::controlAccentColor();
    }
    cell->setBackgroundColor(background);
    cell->textLabel()->setTextColor(info.tag == Tag::Delete ? ZTDeviceColorWithHex(0xF64A4A) : text);
    cell->textLabel()->setAlignment(info.tag == Tag::Delete ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    // Otherwise the detail keeps the colour the cell already gives it.
    if (info.isSelected)
        cell->detailTextLabel()->setTextColor(QColor(255, 255, 255, 200));
    else if (!info.enabled)
        cell->detailTextLabel()->setTextColor(text);
    cell->setDisclosureIndicatorColor(info.isSelected ? QColor(Qt::white) : (m_dark ? QColor(0x99, 0x99, 0x99)
                                                                                      : QColor(0xC0, 0xC0, 0xC0)));
    // The row pictures are coloured tiles: their own colours, grey and faded when the row is closed.
    QPixmap picture;
    // Rows without an image name get a null pixmap, so the reused image view is cleared.
    if (!info.imageName.isEmpty())
        picture = info.enabled ? ZTOlderDeviceImages::pixmap(info.imageName, 22)
                               : ZTOlderDeviceImages::dimmed(info.imageName, 22);
    cell->imageView()->setImage(picture);
    // Laid out last, after the image side and detail share are set.
    cell->layoutCell();
}
