#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Base/ZTRoundedFillView.h"
#include "Model/Device/ZTDeviceModel.h"

class KKSimpleTableView;
class MVThemeButton;

// The server filter's drop-down, laid over the whole fax page: a faint
// dimming layer (a click on it closes the drop-down) and a panel sliding in
// from the left with one row for all servers and one per server, and an
// add-server button. Choosing another row selects it in the device manager
// (which saves and announces it), starts an automatic synchronisation and
// closes; choosing the current one does nothing.
class MVFaxDeviceToggleViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 50;
    static constexpr int kPanelWidth = 300;
    static constexpr int kPanelTop = 60;

    explicit MVFaxDeviceToggleViewController(QWidget *parent = nullptr);

    // The table's height for that many servers, and the panel's.
    static int tableHeightForDeviceCount(int count);
    static QSize panelSizeForDeviceCount(int count);

    void show();
    void hide();
    bool isOpen() const { return !isHidden(); }
    bool animated() const { return m_animated; }
    void updateDeviceList();
    void updateSelecton();
    void didSelectRow(int row);
    void addButtonClick();

    QList<ZTDeviceModelPtr> deviceList() const { return m_deviceList; }
    KKSimpleTableView *tableView();
    QWidget *containerView() const { return m_containerView; }
    MVThemeButton *addButton() const { return m_addButton; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void didBuild() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutPanel();
    void slidePanel(int fromX, int toX, double dimTo, std::function<void()> done);

    QWidget *m_backgroundView = nullptr;
    ZTRoundedFillView *m_containerView = nullptr;
    QWidget *m_tableContainerView = nullptr;
    KKSimpleTableView *m_tableView = nullptr;
    MVThemeButton *m_addButton = nullptr;
    QList<ZTDeviceModelPtr> m_deviceList;
    bool m_animated = false;
    bool m_updatingSelection = false;
};
