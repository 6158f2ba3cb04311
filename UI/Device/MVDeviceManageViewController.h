#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Device/MVDeviceManageCellModel.h"
#include "Device/MVDeviceManageViewControllerDelegate.h"
#include "List/KKIndexPath.h"
#include "Model/Device/ZTDeviceModel.h"

#include <optional>

class KKSimpleOutlineView;
class QAbstractButton;

// The management menu of one server, pushed on the device window's left
// column: six groups of rows, each with a tag the window acts on. The rows
// of the server's settings (and the voice monitor, which plays the line's
// audio) are enabled only for an administrator account.
class MVDeviceManageViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    explicit MVDeviceManageViewController(QWidget *parent = nullptr);

    ZTDeviceModelPtr device() const { return m_device; }
    void setDevice(const ZTDeviceModelPtr &device);
    void setDelegate(MVDeviceManageViewControllerDelegate *delegate) { m_delegate = delegate; }
    MVDeviceManageViewControllerDelegate *delegate() const { return m_delegate; }

    // The rows of a server, by section.
    static QList<QList<MVDeviceManageCellModel>> cellModelsForDevice(const ZTDeviceModel &device);
    const QList<QList<MVDeviceManageCellModel>> &cellModels() const { return m_cellModels; }
    std::optional<MVDeviceManageCellModel> cellModelWithIndexPath(const KKIndexPath &path) const;
    std::optional<KKIndexPath> indexPathOfTag(unsigned tag) const;

    void reloadData();
    void backButtonClick();
    // What a click on the row of the tag does (also for tests).
    bool selectTag(unsigned tag);

    KKSimpleOutlineView *outlineView() const { return m_outlineView; }
    QAbstractButton *backButton() const { return m_backButton; }

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool shouldSelect(const KKIndexPath &path) const;
    void didSelect(const KKIndexPath &path);

    ZTDeviceModelPtr m_device;
    MVDeviceManageViewControllerDelegate *m_delegate = nullptr;
    QAbstractButton *m_backButton = nullptr;
    KKSimpleOutlineView *m_outlineView = nullptr;
    QList<QList<MVDeviceManageCellModel>> m_cellModels;
};
