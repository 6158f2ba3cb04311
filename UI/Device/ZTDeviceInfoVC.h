#pragma once

#include "Device/ZTDeviceBaseViewController.h"
#include "Model/Setting/ZTDeviceInformationModel.h"

#include <QList>
#include <optional>

class QAbstractButton;
class QLabel;
class ZTDeviceBoxView;

// The version-and-status page: the server's hardware, BIOS, modem, system
// and software versions, build time, line states, caller-ID type and storage,
// read on every hand-over, on Refresh, and silently on the host's tick.
class ZTDeviceInfoVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceInfoVC(QWidget *parent = nullptr);

    static constexpr int kRowCount = 9;

    void setDevice(const ZTDeviceModelPtr &device) override;
    // Reads the information; `show`: with the wait HUD, failures reported.
    void reloadData(bool show);
    void refresh() { reloadData(true); }
    // Reads silently while the server is connected, the page on screen and
    // no failure holds the ticks.
    void timeout() override;

    const std::optional<ZTDeviceInformationModel> &deviceInfo() const { return m_deviceInfo; }
    void setDeviceInfo(const std::optional<ZTDeviceInformationModel> &info);
    // The values of the nine rows, in order (empty without information).
    static QStringList valuesOf(const std::optional<ZTDeviceInformationModel> &info);
    // The rows as shown: a value the server left out reads "not reported".
    static QStringList shownValuesOf(const std::optional<ZTDeviceInformationModel> &info);
    static QString notReportedText();

    bool isRefreshing() const { return m_isRefreshing; }
    bool isStopped() const { return m_stop; }
    const QList<QLabel *> &titleLabels() const { return m_titleLabels; }
    const QList<QLabel *> &valueLabels() const { return m_valueLabels; }
    QAbstractButton *refreshButton() const { return m_refreshButton; }
    ZTDeviceBoxView *box() const { return m_box; }

    bool requiresAdministrator() const override { return false; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }

private:
    void reloadContent();
    void colourLabels(bool light);

    std::optional<ZTDeviceInformationModel> m_deviceInfo;
    QWidget *m_form = nullptr;
    ZTDeviceBoxView *m_box = nullptr;
    QList<QLabel *> m_titleLabels;
    QList<QLabel *> m_valueLabels;
    QAbstractButton *m_refreshButton = nullptr;
    bool m_isRefreshing = false;
    bool m_stop = false;
    bool m_light = true;
};
