#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Device/MVDeviceManageCellModel.h"
#include "Device/Older/ZTDeviceListInfo.h"
#include "List/KKIndexPath.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QList>
#include <optional>

class ZTDeviceManagerVCDelegate;
class ZTTableView;
class ZTTableViewCell;
class ZTView;

// The menu of one server in the older device page: six groups of fixed rows
// (ID and name, information and account, users / fax / e-mail, network and
// clock, queue, history, voice monitor, log, parameters, firmware, delete).
// The settings rows can be chosen only when the server account is an
// administrator. A click reports the row's tag to the delegate; the row of
// the shown page stays highlighted and is remembered across servers, so the
// next server opens on it. The delete row asks the device page through
// kZTDeviceDeleteNotification.
class ZTDeviceManagerViewController : public ZTViewController
{
    Q_OBJECT
public:
    // The rows' tags are the newer menu's: both open the same pages.
    using Tag = MVDeviceManageCellModel::Tag;

    static constexpr double kRowHeight = 45.0;
    static constexpr double kHeaderHeight = 20.0;
    // A row whose detail wraps onto two lines.
    static constexpr double kWrappedRowHeight = 64.0;
    static constexpr double kImageSide = 0.8 * kRowHeight;
    static constexpr int kDetailPixels = 13;

    explicit ZTDeviceManagerViewController(QWidget *parent = nullptr);

    // The rows for a server (none without one), nothing selected.
    static QList<QList<ZTDeviceListInfo>> rowsForDevice(const ZTDeviceModel &device);

    ZTDeviceModelPtr device() const { return m_device; }
    // Rebuilds the rows and shows the remembered row again; nil keeps the rows.
    void setDevice(const ZTDeviceModelPtr &device);
    void reloadContent();

    ZTDeviceManagerVCDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZTDeviceManagerVCDelegate *delegate) { m_delegate = delegate; }

    // A click on the row at the path (also how a rebuild shows its row).
    void didSelectRowAtIndexPath(const KKIndexPath &path);
    // The row of a tag, null when there is none.
    const ZTDeviceListInfo *infoWithTag(unsigned tag) const;
    std::optional<KKIndexPath> indexPathOfTag(unsigned tag) const;
    void closeDetailView();
    void askDeleteDevice();

    const QList<QList<ZTDeviceListInfo>> &cellInfos() const { return m_cellInfos; }
    std::optional<KKIndexPath> selectedIndexPath() const { return m_selectedIndexPath; }
    ZTView *mainView() const { return m_mainView; }
    ZTTableView *tableView() const { return m_tableView; }

protected:
    void setUpUI() override;
    void setUpObserveNotifications() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *cellForRowAtIndexPath(const KKIndexPath &path);
    void styleCell(ZTTableViewCell *cell, const ZTDeviceListInfo &info);
    void scrollRowToVisible(const KKIndexPath &path);
    bool detailWraps(const ZTDeviceListInfo &info) const;
    void applyColours();

    ZTDeviceModelPtr m_device;
    ZTView *m_mainView = nullptr;
    ZTTableView *m_tableView = nullptr;
    QList<QList<ZTDeviceListInfo>> m_cellInfos;
    std::optional<KKIndexPath> m_selectedIndexPath;
    ZTDeviceManagerVCDelegate *m_delegate = nullptr;
    bool m_dark = false;
};
