#pragma once

#include "Device/ZTDeviceBaseViewController.h"
#include "Model/Setting/ZTDeviceDatetimeModel.h"

#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class ZTDeviceBoxView;

// The date and time page: the server's clock, its time zone (one of the
// server's own table) and its FSK time synchronisation, read on every
// hand-over and written with Apply. With "auto refresh" on, a host that ticks
// keeps the shown time running while the server is connected; editing the
// date turns that off so the edit is not overwritten.
class ZTDeviceDatetimeVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceDatetimeVC(QWidget *parent = nullptr);

    void setDevice(const ZTDeviceModelPtr &device) override;
    void timeout() override;
    void reloadData();
    void reloadDatetime();
    void applyButtonClicked();
    void autoRefreshCheckButtonClicked();

    const std::optional<ZTDeviceDatetimeModel> &setting() const { return m_setting; }
    bool isAutoRefresh() const { return m_isAutoRefresh; }
    // The once-a-second clock read is under way.
    bool isReloadingDatetime() const { return m_isReloadingDatetime; }

    QDateTimeEdit *datePicker() const { return m_datePicker; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QCheckBox *autoRefreshCheckButton() const { return m_autoRefreshCheckButton; }
    QComboBox *timeZonePopUpButton() const { return m_timeZonePopUpButton; }
    QCheckBox *syncFSKCheckButton() const { return m_syncFSKCheckButton; }
    QAbstractButton *applyButton() const { return m_applyButton; }
    ZTDeviceBoxView *box() const { return m_box; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }

private:
    void reloadContent();
    void showDate(const QDateTime &date);
    void datePickerValueChanged();
    void style(bool light);

    std::optional<ZTDeviceDatetimeModel> m_setting;
    bool m_isReloadingDatetime = false;
    bool m_isAutoRefresh = false;
    bool m_showingDate = false;
    QWidget *m_form = nullptr;
    ZTDeviceBoxView *m_box = nullptr;
    QLabel *m_dateLabel = nullptr;
    QDateTimeEdit *m_datePicker = nullptr;
    QCheckBox *m_autoRefreshCheckButton = nullptr;
    QLabel *m_timeZoneLabel = nullptr;
    QComboBox *m_timeZonePopUpButton = nullptr;
    QCheckBox *m_syncFSKCheckButton = nullptr;
    QAbstractButton *m_applyButton = nullptr;
};
