#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Base/Selector/ZTPopover.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class ZTBaseTextField;
class ZTDeviceModel;
class ZTFaxModel;
class ZTStepper;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;

// The send options of the fax being composed: priority, resolution, the two
// dialling switches, a scheduled start, a deadline, a daily window, dial
// attempts and retry interval, and whether they become the user's defaults.
// It edits the caller's option record in place: OK writes the controls into
// it and saves (or drops) the user's defaults; Cancel leaves it untouched.
// Hosted either by a sheet (ZTSendFaxOptionPanel) or by a transient popover
// beside a view (popupInView).
class ZTSendFaxOptionViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    using Completion = std::function<void(bool ok)>;
    static constexpr int kWidth = 460;
    static constexpr int kHeight = 375;

    explicit ZTSendFaxOptionViewController(QWidget *parent = nullptr);
    ~ZTSendFaxOptionViewController() override;

    // Shows the options of `option` in a transient popover under `view`. The
    // completion hears once: true after OK (record updated and saved), false
    // after Cancel or when the user dismisses the popover (a click elsewhere,
    // Escape); a close by the program calls nothing.
    static ZTSendFaxOptionViewController *popupInView(QWidget *view, const ZTFaxModelPtr &option,
                                                      Completion completion);
    static ZTSendFaxOptionViewController *popupInView(QWidget *view, const ZTFaxModelPtr &option);
    // The hosting popover; null inside the sheet.
    ZTPopover *popover() const { return m_popover; }
    // The user is dismissing the popover: the completion hears false, once.
    bool popoverShouldClose();

    ZTFaxModelPtr option() const { return m_option; }
    // Stores the record and fills every control from it.
    void setOption(const ZTFaxModelPtr &option);
    void setCompletion(Completion completion) { m_completion = std::move(completion); }

    void okButtonClick();
    void cancelButtonClick();
    // Writes the controls into the record and saves the defaults.
    void useOption();
    void deviceManagerDeviceListUpdated();
    // The device titles: names, each with its ID when two names are alike.
    static QStringList deviceTitles(const QList<std::shared_ptr<ZTDeviceModel>> &devices);

    QCheckBox *autoButton() const { return m_autoButton; }
    QComboBox *deviceListButton() const { return m_deviceListButton; }
    QComboBox *priorityButton() const { return m_priorityButton; }
    QComboBox *qualityButton() const { return m_qualityButton; }
    QCheckBox *disableServerHeaderButton() const { return m_disableServerHeaderButton; }
    QCheckBox *disableDialPrefixButton() const { return m_disableDialPrefixButton; }
    QCheckBox *dateTimePlanButton() const { return m_dateTimePlanButton; }
    QDateTimeEdit *dateTimePlanDatePicker() const { return m_dateTimePlanDatePicker; }
    QCheckBox *dateTimeStopButton() const { return m_dateTimeStopButton; }
    QDateTimeEdit *dateTimeStopDatePicker() const { return m_dateTimeStopDatePicker; }
    QCheckBox *timeLimitButton() const { return m_timeLimitButton; }
    QDateTimeEdit *timeLimitStartDatePicker() const { return m_timeLimitStartDatePicker; }
    QDateTimeEdit *timeLimitEndDatePicker() const { return m_timeLimitEndDatePicker; }
    ZTBaseTextField *totalDialTextField() const { return m_totalDialTextField; }
    ZTStepper *totalDialStepper() const { return m_totalDialStepper; }
    ZTBaseTextField *dialRetryTimeTextField() const { return m_dialRetryTimeTextField; }
    ZTStepper *dialRetryTimeStepper() const { return m_dialRetryTimeStepper; }
    QCheckBox *setAsDefaultButton() const { return m_setAsDefaultButton; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillControls();
    void updatePickersEnabled();
    void updateDeviceButtonsEnabled();
    void finish(bool ok);

    ZTFaxModelPtr m_option;
    Completion m_completion;
    QPointer<ZTPopover> m_popover;
    int m_deviceCount = 0;
    QGroupBox *m_deviceBox = nullptr;
    QCheckBox *m_autoButton = nullptr;
    QComboBox *m_deviceListButton = nullptr;
    QGroupBox *m_optionBox = nullptr;
    QLabel *m_priorityLabel = nullptr;
    QComboBox *m_priorityButton = nullptr;
    QLabel *m_qualityLabel = nullptr;
    QComboBox *m_qualityButton = nullptr;
    QCheckBox *m_disableServerHeaderButton = nullptr;
    QCheckBox *m_disableDialPrefixButton = nullptr;
    QGroupBox *m_planBox = nullptr;
    QCheckBox *m_dateTimePlanButton = nullptr;
    QDateTimeEdit *m_dateTimePlanDatePicker = nullptr;
    QCheckBox *m_dateTimeStopButton = nullptr;
    QDateTimeEdit *m_dateTimeStopDatePicker = nullptr;
    QCheckBox *m_timeLimitButton = nullptr;
    QDateTimeEdit *m_timeLimitStartDatePicker = nullptr;
    QLabel *m_timeLimitToLabel = nullptr;
    QDateTimeEdit *m_timeLimitEndDatePicker = nullptr;
    QGroupBox *m_errorBox = nullptr;
    QLabel *m_totalDialLabel = nullptr;
    ZTBaseTextField *m_totalDialTextField = nullptr;
    ZTStepper *m_totalDialStepper = nullptr;
    QLabel *m_dialRetryTimeLabel = nullptr;
    ZTBaseTextField *m_dialRetryTimeTextField = nullptr;
    ZTStepper *m_dialRetryTimeStepper = nullptr;
    QCheckBox *m_setAsDefaultButton = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QWidget *m_body = nullptr;
};
