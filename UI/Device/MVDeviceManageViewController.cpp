/*
 * Builds one device's management menu as sections of MVDeviceManageCellModel rows, shows them in a
 * grouped outline view, and reports clicks to a delegate by tag. setDevice stores the device, and
 * reloadData rebuilds m_cellModels from it, reloads the outline and expands every section. The
 * outline's closures read m_cellModels through cellModelWithIndexPath, which returns nothing for a
 * path out of range. shouldSelect decides which rows can be clicked. didSelect passes the tag on
 * and clears the selection for action rows, and selectTag makes the same selection from code. The
 * back button tells the delegate it will close, then pops from the navigation controller.
 */
#include "Device/MVDeviceManageViewController.h"

#include "Base/ZTColorFunctions.h"
#include "Device/MVDeviceManageCell.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Navigation/KKNavigationController.h"
#include "Outline/KKPrivateOutlineView.h"
#include "Outline/KKSimpleOutlineView.h"

#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace {

const QString kDeviceManageCellIdentifier = QStringLiteral("MVDeviceManageCell");

// An empty icon name gives a row whose title starts at the margin.
MVDeviceManageCellModel row(unsigned tag, const char *icon, const char *titleKey, bool enabled = true)
{
    MVDeviceManageCellModel model;
    model.tag = tag;
    model.icon = QString::fromLatin1(icon);
    model.titleKey = QString::fromLatin1(titleKey);
    model.enabled = enabled;
    return model;
}

} // namespace

MVDeviceManageViewController::MVDeviceManageViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

QList<QList<MVDeviceManageCellModel>> MVDeviceManageViewController::cellModelsForDevice(const ZTDeviceModel &device)
{
    using Tag = MVDeviceManageCellModel::Tag;
    // Every row from Users through Firmware is enabled only for an administrator. The identity,
    // name, information, account and delete rows are always enabled.
    const bool admin = device.isAdministratorUesr();

    // The identity row shows the hex ID with no chevron; shouldSelect never lets it be selected.
    MVDeviceManageCellModel identity = row(Tag::DeviceID, "", "msg_device_id");
    identity.detail = device.hexID();
    identity.hasGoForward = false;
    MVDeviceManageCellModel name = row(Tag::Rename, "", "msg_device_name");
    name.detail = device.getDeviceName();
    name.accessoryIcon = QStringLiteral("device_edit_name");
    name.hasGoForward = false;

    // The account row's detail is the user description, the text MVDeviceManageCell may wrap onto
    // two lines in a narrow column.
    MVDeviceManageCellModel account = row(Tag::ChangeAccount, "device_icon_user_permission", "text_user_permission");
    account.detail = device.getUserDescription();
    account.accessoryIcon = QStringLiteral("device_toggle_user");
    account.hasGoForward = false;

    // The delete row has no icon or title, only a centre-text key, which the cell draws as centred
    // red text.
    MVDeviceManageCellModel remove;
    remove.tag = Tag::Delete;
    remove.centerTextKey = QStringLiteral("action_delete_device");
    remove.hasGoForward = false;

    // There are six sections and each tag appears exactly once, so indexPathOfTag finds at most
    // one row. For example, section 1, row 1 is the account row.
    return {
        {identity, name},
        {row(Tag::Information, "device_icon_detail", "text_version_and_status"), account},
        {row(Tag::Users, "device_icon_user_accounts", "text_user_Accounts", admin),
         row(Tag::FaxSettings, "device_icon_fax_settings", "text_fax_setting", admin),
         row(Tag::Email, "device_icon_email_setting", "text_email_setting", admin)},
        {row(Tag::Network, "device_icon_network_setting", "text_network_setting", admin),
         row(Tag::DateTime, "device_icon_time_and_region", "text_time_and_timezone", admin)},
        {row(Tag::SendQueue, "device_icon_sending_queue", "text_fax_sending_queue", admin),
         row(Tag::FaxHistory, "device_icon_fax_history", "text_fax_history", admin),
         row(Tag::VoiceMonitor, "device_icon_voice_log", "text_device_voice_log", admin),
         row(Tag::Log, "device_icon_log", "text_device_log", admin),
         row(Tag::AdvancedParameters, "device_icon_variables", "text_advanced_variables", admin),
         row(Tag::Firmware, "device_icon_update_firmware", "text_update_firmware", admin)},
        {remove},
    };
}

void MVDeviceManageViewController::initSubviews()
{
    initToolbarAndConstraintsWithParentView(this, 60);
    auto *back = new QToolButton(toolbar());
    back->setAutoRaise(true);
    back->setIcon(QIcon(QStringLiteral(":/images/base_go_forward.svg")));
    back->setIconSize(QSize(20, 20));
    back->setFixedSize(28, 28);
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QAbstractButton::clicked, this, [this] { backButtonClick(); });
    m_backButton = back;

    m_outlineView = KKMake<KKSimpleOutlineView>(1, this);
    m_outlineView->setSeparatorStyle(3);
    m_outlineView->setAllowsSelection(true);
    m_outlineView->setAllowsMultipleSelection(false);
    // A user's click can never leave the menu with nothing selected; didSelect relaxes this only
    // for a moment.
    m_outlineView->setAllowsEmptySelection(false);
    m_outlineView->setSeparatorInset(QMarginsF(20, 0, 20, 0));
    m_outlineView->setInteriorBackgroundStyle(1);
    m_outlineView->setAlwaysEmphasizedSelectionBackground(true);
    m_outlineView->setAutomaticExpandedSection(true);
    m_outlineView->registerClass<MVDeviceManageCell>(kDeviceManageCellIdentifier);

    QPointer<MVDeviceManageViewController> self(this);
    KKSimpleOutlineViewDataSource dataSource;
    // Every closure checks the guarded pointer and gives empty counts, a null cell or a default
    // height once the controller is gone.
    dataSource.numberOfSections = [self](KKSimpleOutlineView *) { return self ? int(self->m_cellModels.size()) : 0; };
    dataSource.numberOfRowsInSection = [self](KKSimpleOutlineView *, int section) {
        return self && section >= 0 && section < self->m_cellModels.size() ? int(self->m_cellModels.at(section).size())
                                                                           : 0;
    };
    dataSource.cellForRowAtIndexPath = [self](KKSimpleOutlineView *outline, const KKIndexPath &path) -> QWidget * {
        const auto model = self ? self->cellModelWithIndexPath(path) : std::nullopt;
        if (!model)
            return nullptr;
        auto *cell =
            static_cast<MVDeviceManageCell *>(outline->dequeueReusableCellWithIdentifier(kDeviceManageCellIdentifier));
        if (cell)
            cell->setModel(*model);
        return cell;
    };
    m_outlineView->setDataSource(this, dataSource);
    KKSimpleOutlineViewDelegate delegate;
    // Heights are measured against the viewport's current width, so a detail wraps exactly as wide
    // as it will be shown. A path out of range gets the plain row height.
    delegate.heightForRowAtIndexPath = [self](KKSimpleOutlineView *outline, const KKIndexPath &path) {
        const auto model = self ? self->cellModelWithIndexPath(path) : std::nullopt;
        return model ? double(MVDeviceManageCell::heightForModel(*model, outline->outlineView()->viewport()->width()))
                     : double(MVDeviceManageCell::kRowHeight);
    };
    // Each section has a 20-pixel header as the gap between groups.
    delegate.heightForHeaderInSection = [](KKSimpleOutlineView *, int) { return 20.0; };
    delegate.shouldSelectRowAtIndexPath = [self](KKSimpleOutlineView *, const KKIndexPath &path) {
        return self && self->shouldSelect(path);
    };
    delegate.didSelectRowAtIndexPath = [self](KKSimpleOutlineView *, const KKIndexPath &path) {
        if (self)
            self->didSelect(path);
    };
    m_outlineView->setDelegate(this, delegate);
}

void MVDeviceManageViewController::updateLocalizableStrings()
{
    toolbarTitleLabel()->setText(ZTLocalizedString(QStringLiteral("text_device_manage")));
    m_backButton->setToolTip(ZTLocalizedString(QStringLiteral("action_back")));
}

void MVDeviceManageViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    setPalette(palette);
    setAutoFillBackground(true);
    m_outlineView->setSelectionBackgroundColor(ZTColor::hexColorWithLight(0xDEDEDE, 0x303030));
    m_outlineView->setSeparatorColor(ZTColor::hexColorWithLight(0xE0E0E0, 0x1D1D1D));
    m_outlineView->setSolidBackgroundColor(ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    m_outlineView->setHeaderBackgroundColor(ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    m_outlineView->setCellBackgroundColor(ZTColor::hexColorWithLight(0xFFFFFF, 0x111111));
}

void MVDeviceManageViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    const int barHeight = 60;
    m_outlineView->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
    // The back button sits at x = 11 and is centred in the bar; a 28-pixel button gets a top of
    // 16.
    m_backButton->move(20 - 9, (barHeight - m_backButton->height()) / 2);
}

void MVDeviceManageViewController::setDevice(const ZTDeviceModelPtr &device)
{
    m_device = device;
    reloadData();
}

void MVDeviceManageViewController::reloadData()
{
    // Without a device, the menu has no sections.
    m_cellModels = m_device ? cellModelsForDevice(*m_device) : QList<QList<MVDeviceManageCellModel>>();
    m_outlineView->reloadData();
    // Every section is expanded after each reload so all rows show.
    m_outlineView->expandAllSection();
}

std::optional<MVDeviceManageCellModel> MVDeviceManageViewController::cellModelWithIndexPath(const KKIndexPath &path) const
{
    // Both the section and the row are checked, so closures may pass any path.
    if (path.section < 0 || path.section >= m_cellModels.size())
        return std::nullopt;
    const QList<MVDeviceManageCellModel> &section = m_cellModels.at(path.section);
    if (path.row < 0 || path.row >= section.size())
        return std::nullopt;
    return section.at(path.row);
}

std::optional<KKIndexPath> MVDeviceManageViewController::indexPathOfTag(unsigned tag) const
{
    // A linear search that returns the first matching row; the sections are small and each tag is
    // unique.
    for (qsizetype section = 0; section < m_cellModels.size(); ++section) {
        for (qsizetype rowIndex = 0; rowIndex < m_cellModels.at(section).size(); ++rowIndex) {
            if (m_cellModels.at(section).at(rowIndex).tag == tag)
                return KKIndexPathForRow(rowIndex, section);
        }
    }
    return std::nullopt;
}

bool MVDeviceManageViewController::shouldSelect(const KKIndexPath &path) const
{
    const auto model = cellModelWithIndexPath(path);
    // Identity rows and disabled rows are never selectable.
    return model && model->tag != MVDeviceManageCellModel::DeviceID && model->enabled;
}

bool MVDeviceManageViewController::selectTag(unsigned tag)
{
    const auto path = indexPathOfTag(tag);
    // Returns false when the tag is absent (e.g. no device is set) or its row cannot be selected
    // (e.g. Users for a non-administrator).
    if (!path || !shouldSelect(*path))
        return false;
    m_outlineView->selectRowAtIndexPath(*path);
    m_outlineView->scrollToRowAtIndexPath(*path, KKRowListView::ScrollPosition::Visible);
    return true;
}

void MVDeviceManageViewController::didSelect(const KKIndexPath &path)
{
    const auto model = cellModelWithIndexPath(path);
    if (!model)
        return;
    // The delegate hears about the tag before any selection is cleared.
    if (m_delegate)
        m_delegate->deviceManageViewControllerDidSelectTag(this, model->tag);
    // Actions leave no row selected; page rows stay lit while their page shows.
    using Tag = MVDeviceManageCellModel::Tag;
    // These tags are actions or dialogs, not pages, so their rows do not stay selected.
    switch (model->tag) {
    case Tag::DeviceID:
    case Tag::Rename:
    case Tag::ChangeAccount:
    case Tag::VoiceMonitor:
    case Tag::Delete:
        // A click never empties the menu's selection; the menu itself does.
        m_outlineView->setAllowsEmptySelection(true);
        m_outlineView->deselectAll();
        m_outlineView->setAllowsEmptySelection(false);
        break;
    default:
        break;
    }
}

void MVDeviceManageViewController::backButtonClick()
{
    // The delegate is told before the pop, while this controller is still on the navigation stack.
    if (m_delegate)
        m_delegate->deviceManageViewControllerWillClose(this);
    if (KKNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
