#pragma once

#include "Base/TextField/ZTTextFieldDelegate.h"
#include "Base/Window/ZTWindowController.h"
#include "Device/Add/ZTFoundDevices.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QPointer>

class MVProgressIndicator;
class QLabel;
class ZTAlertView;
class ZTButton;
class ZTSecureTextField;
class ZTSegmentedControl;
class ZTTableView;
class ZTTextField;
class ZTVerifyingDeviceView;
class ZTView;

// The add-device window of the older main window. A bar with a buy button,
// a find / assign switch and a refresh button sits over two tabs: the
// servers LAN discovery found (each with Add, which asks for the server
// account over the list), or a form with the server ID or address, account
// and password. Either way the device manager test-logs in and stores the
// server; on success the inbox comes forward and the window goes 1.5 s after
// the success mark. Discovery runs while the window is shown; the close
// button only hides it and empties the found list.
class ZTAddDeviceWinCtrl : public ZTWindowController, public ZTTextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kWidth = 580;
    static constexpr int kHeight = 420;
    static constexpr int kToolbarHeight = 44;
    static constexpr int kStripHeight = 35;
    // The discovery status that means "nothing answered".
    static constexpr quint64 kNothingFound = ZTFoundDevices::kNothingFound;
    static constexpr int kSuccessDelayMs = 1500;

    explicit ZTAddDeviceWinCtrl(QWidget *parent = nullptr);
    ~ZTAddDeviceWinCtrl() override;

    QList<ZTDeviceModelPtr> foundDeviceList() const;
    void selectorClicked();
    void findDeviceStatusUpdated();
    void findDeviceListUpdated();
    void addFindDevice(const QVariant &object);
    void textFieldReturn();
    void verifyingButtonClicked();
    void verifyingInfo(const QVariant &info, const QString &account, const QString &passwordDigest);
    void refreshButtonClicked();
    void buyButtonClicked();
    void windowDidBecomeMain();

    ZTSegmentedControl *typeSelector() const { return m_typeSelector; }
    ZTButton *buyButton() const { return m_buyButton; }
    ZTButton *refreshButton() const { return m_refreshButton; }
    ZTView *findView() const { return m_findView; }
    ZTTableView *findTableView() const { return m_findTableView; }
    QWidget *noDeviceFoundView() const { return m_noDeviceFoundView; }
    ZTView *assignView() const { return m_assignView; }
    ZTTextField *deviceIDTextField() const { return m_deviceIDTextField; }
    ZTTextField *deviceAccountTextField() const { return m_deviceAccountTextField; }
    ZTSecureTextField *devicePwdTextField() const { return m_devicePwdTextField; }
    ZTButton *assignVerifyingButton() const { return m_assignVerifyingButton; }
    ZTVerifyingDeviceView *accountPrompt() const;
    ZTAlertView *waitAlert() const;

    void textFieldDidChange(ZTTextField *) override { updateVerifyingButton(); }
    bool textFieldShouldReturn(KKTextField *field) override;
    bool textFieldShouldInsertTab(KKTextField *field) override;

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override { setUpAppearance(); }
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void didBuild() override;
    bool windowShouldClose() override;
    void layoutPages() override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initNoDevicePanel();
    void layoutNoDevicePanel();
    void updateVerifyingButton();
    void addDeviceSuccessful();
    void stopDiscovery();
    void applyColours(bool dark);

    QWidget *m_toolbar = nullptr;
    QWidget *m_toolbarLine = nullptr;
    ZTButton *m_buyButton = nullptr;
    ZTButton *m_refreshButton = nullptr;
    ZTSegmentedControl *m_typeSelector = nullptr;
    ZTView *m_contentView = nullptr;
    ZTView *m_findView = nullptr;
    MVProgressIndicator *m_loadingView = nullptr;
    QLabel *m_searchingLabel = nullptr;
    ZTTableView *m_findTableView = nullptr;
    QWidget *m_noDeviceFoundView = nullptr;
    QList<QLabel *> m_pictures;
    QLabel *m_noDeviceFoundLabel = nullptr;
    QLabel *m_powerOnTheDeviceLabel = nullptr;
    QLabel *m_connectToNetworkLabel = nullptr;
    QLabel *m_powerLabel = nullptr;
    QLabel *m_lanLabel = nullptr;
    QLabel *m_lineLabel = nullptr;
    QLabel *m_notInTheSameLANLabel = nullptr;
    QLabel *m_useAssignLabel = nullptr;
    ZTView *m_assignView = nullptr;
    QWidget *m_assignContentView = nullptr;
    ZTTextField *m_deviceIDTextField = nullptr;
    ZTTextField *m_deviceAccountTextField = nullptr;
    ZTSecureTextField *m_devicePwdTextField = nullptr;
    ZTButton *m_assignVerifyingButton = nullptr;
    QPointer<ZTVerifyingDeviceView> m_prompt;
    QPointer<ZTAlertView> m_alert;
    bool m_dark = false;
};
