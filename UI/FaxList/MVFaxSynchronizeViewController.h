#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Base/Selector/ZTPopover.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QList>
#include <QPointer>

class KKSimpleTableView;

// The popover the synchronisation indicator opens during a pass: one row per
// server, in the device manager's order, telling what that server is doing.
// Made once by the fax page and reused; it closes when the user clicks
// elsewhere.
class MVFaxSynchronizeViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kWidth = 280;

    explicit MVFaxSynchronizeViewController(QWidget *parent = nullptr);
    ~MVFaxSynchronizeViewController() override;

    KKSimpleTableView *tableView();
    const QList<ZTDeviceModelPtr> &deviceList() const { return m_deviceList; }
    // The popover holding the page while it is shown (made on demand).
    ZTPopover *popover();

    // A fresh copy of the device manager's servers, the size, the rows.
    void updateDeviceList();
    void updateContentSize();
    QSize contentSize() const;
    // Shows the popover under `view`.
    void popupInView(QWidget *view);

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    KKSimpleTableView *m_tableView = nullptr;
    QList<ZTDeviceModelPtr> m_deviceList;
    QPointer<ZTPopover> m_popover;
    QPointer<QWidget> m_home;
};
