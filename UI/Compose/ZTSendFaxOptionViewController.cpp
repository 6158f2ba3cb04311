/*
 * Builds the send-options form and moves values between it and a shared fax record. initSubviews
 * builds the controls and fills them from an empty record, and setOption swaps in the caller's
 * record and refills them through fillControls. OK runs useOption, which writes the controls back
 * into the record and saves it, then finish(true). Cancel, and a user dismissing the popover, go
 * to finish(false). finish gives the result to the completion at most once and closes the popover
 * when there is one. The device list is rebuilt from the device manager on every device-list
 * update notification.
 */
#include "Compose/ZTSendFaxOptionViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/TextField/ZTBaseTextField.h"
#include "Base/ZTColorFunctions.h"
#include "Base/Button/ZTStepper.h"
#include "Base/Selector/ZTPopover.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Index i of the priority box stands for priority i + 1, so these four keys cover priorities 1 to
// 4 in order.
const QStringList kPriorityKeys{QStringLiteral("text_low"), QStringLiteral("text_default"), QStringLiteral("text_high"),
                                QStringLiteral("text_critical")};
// Quality values 1 and 2 map to indexes 0 and 1.
const QStringList kQualityKeys{QStringLiteral("text_normal"), QStringLiteral("text_fine")};

// With no device manager the list is empty, which disables the device controls.
QList<ZTDeviceModelPtr> currentDevices()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    return manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
}

// Turns epoch seconds into a local date-time, the form the pickers show and toSecsSinceEpoch turns
// back.
QDateTime dateTimeWithSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds);
}

// 1 January 2000 at that time of day, local time.
QDateTime dateWithHour(int hour, int minute, int second)
{
    // Only the time part is visible, since the daily-window pickers use the HH:mm format.
    return QDateTime(QDate(2000, 1, 1), QTime(hour, minute, second));
}

void retitle(QComboBox *box, const QStringList &keys)
{
    // Titles change in place: a language change keeps the selection.
    while (box->count() < keys.size())
        box->addItem(QString());
    // Texts are set by position, so item i always carries key i in whatever language is active.
    for (int i = 0; i < keys.size(); ++i)
        box->setItemText(i, ZTLocalizedString(keys[i]));
}

} // namespace

ZTSendFaxOptionViewController::ZTSendFaxOptionViewController(QWidget *parent) : MVBaseViewController(parent)
{
    setObjectName(QStringLiteral("ZTSendFaxOptionViewController"));
}

ZTSendFaxOptionViewController::~ZTSendFaxOptionViewController()
{
    // Stops the device-list observation registered in initCallbacks, whose handler captures this.
    ZTObject::cancelObserveNotifications(this);
}

ZTSendFaxOptionViewController *ZTSendFaxOptionViewController::popupInView(QWidget *view, const ZTFaxModelPtr &option,
                                                                          Completion completion)
{
    // The popover belongs to the view's window; with a null view it has no parent and is shown
    // against an empty rect.
    auto *popover = new ZTPopover(view ? view->window() : nullptr);
    auto *controller = KKMake<ZTSendFaxOptionViewController>();
    controller->setOption(option);
    controller->m_popover = popover;
    controller->m_completion = std::move(completion);
    QPointer<ZTSendFaxOptionViewController> self(controller);
    ZTPopoverDelegate delegate;
    // The delegate holds only a guarded pointer; if the controller is already destroyed, the
    // popover is simply allowed to close.
    delegate.popoverShouldClose = [self](ZTPopover *) { return self ? self->popoverShouldClose() : true; };
    popover->setDelegate(delegate);
    popover->setContentSize(QSize(kWidth, kHeight));
    popover->setContentViewController(controller);
    // Anchored below the view's whole rect.
    popover->showRelativeToRect(view ? view->rect() : QRect(), view, ZTPopover::BottomEdge);
    return controller;
}

ZTSendFaxOptionViewController *ZTSendFaxOptionViewController::popupInView(QWidget *view, const ZTFaxModelPtr &option)
{
    // The same popover with no completion, so after OK the only result is the updated, saved
    // record.
    return popupInView(view, option, {});
}

bool ZTSendFaxOptionViewController::popoverShouldClose()
{
    // Reports false before allowing the close. finish also asks the popover to close, but by then
    // the completion has already been taken, so the result is reported only once.
    finish(false);
    return true;
}

void ZTSendFaxOptionViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    // The whole form sits on m_body, which is not in a layout of this controller; resizeEvent
    // sizes it to fill.
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(14, 8, 14, 10);
    column->setSpacing(4);

    // Device row: the Auto check box, then the device list, which takes the extra width.
    m_deviceBox = new QGroupBox(m_body);
    auto *deviceRow = new QHBoxLayout(m_deviceBox);
    m_autoButton = new QCheckBox(m_deviceBox);
    m_autoButton->setObjectName(QStringLiteral("autoButton"));
    m_deviceListButton = new QComboBox(m_deviceBox);
    m_deviceListButton->setObjectName(QStringLiteral("deviceListButton"));
    deviceRow->addWidget(m_autoButton);
    deviceRow->addWidget(m_deviceListButton, 1);
    column->addWidget(m_deviceBox);

    // A two-row grid: the priority and quality label-and-box pairs on the first row, and the two
    // switches on the second, each spanning two columns.
    m_optionBox = new QGroupBox(m_body);
    auto *options = new QGridLayout(m_optionBox);
    m_priorityLabel = new QLabel(m_optionBox);
    m_priorityButton = new QComboBox(m_optionBox);
    m_priorityButton->setObjectName(QStringLiteral("priorityButton"));
    m_qualityLabel = new QLabel(m_optionBox);
    m_qualityButton = new QComboBox(m_optionBox);
    m_qualityButton->setObjectName(QStringLiteral("qualityButton"));
    m_disableServerHeaderButton = new QCheckBox(m_optionBox);
    m_disableDialPrefixButton = new QCheckBox(m_optionBox);
    options->addWidget(m_priorityLabel, 0, 0);
    options->addWidget(m_priorityButton, 0, 1);
    options->addWidget(m_qualityLabel, 0, 2);
    options->addWidget(m_qualityButton, 0, 3);
    options->addWidget(m_disableServerHeaderButton, 1, 0, 1, 2);
    options->addWidget(m_disableDialPrefixButton, 1, 2, 1, 2);
    column->addWidget(m_optionBox);

    // Three schedule rows, each with a check box in column 0. The start and deadline pickers span
    // columns 1 to 3. The daily window uses columns 1 and 3 with the "to" label between them, and
    // columns 1 and 3 share any extra width.
    m_planBox = new QGroupBox(m_body);
    auto *plan = new QGridLayout(m_planBox);
    m_dateTimePlanButton = new QCheckBox(m_planBox);
    m_dateTimePlanDatePicker = new QDateTimeEdit(m_planBox);
    m_dateTimeStopButton = new QCheckBox(m_planBox);
    m_dateTimeStopDatePicker = new QDateTimeEdit(m_planBox);
    m_timeLimitButton = new QCheckBox(m_planBox);
    m_timeLimitStartDatePicker = new QDateTimeEdit(m_planBox);
    m_timeLimitToLabel = new QLabel(m_planBox);
    m_timeLimitEndDatePicker = new QDateTimeEdit(m_planBox);
    // Start and deadline show date and time; the daily window shows only hours and minutes.
    for (QDateTimeEdit *picker : {m_dateTimePlanDatePicker, m_dateTimeStopDatePicker})
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    for (QDateTimeEdit *picker : {m_timeLimitStartDatePicker, m_timeLimitEndDatePicker})
        picker->setDisplayFormat(QStringLiteral("HH:mm"));
    plan->addWidget(m_dateTimePlanButton, 0, 0);
    plan->addWidget(m_dateTimePlanDatePicker, 0, 1, 1, 3);
    plan->addWidget(m_dateTimeStopButton, 1, 0);
    plan->addWidget(m_dateTimeStopDatePicker, 1, 1, 1, 3);
    plan->addWidget(m_timeLimitButton, 2, 0);
    plan->addWidget(m_timeLimitStartDatePicker, 2, 1);
    plan->addWidget(m_timeLimitToLabel, 2, 2, Qt::AlignCenter);
    plan->addWidget(m_timeLimitEndDatePicker, 2, 3);
    plan->setColumnStretch(1, 1);
    plan->setColumnStretch(3, 1);
    column->addWidget(m_planBox);

    m_errorBox = new QGroupBox(m_body);
    auto *retry = new QHBoxLayout(m_errorBox);
    m_totalDialLabel = new QLabel(m_errorBox);
    m_totalDialTextField = KKMake<ZTBaseTextField>(m_errorBox);
    m_totalDialTextField->setObjectName(QStringLiteral("totalDialTextField"));
    m_totalDialStepper = new ZTStepper(m_errorBox);
    m_dialRetryTimeLabel = new QLabel(m_errorBox);
    m_dialRetryTimeTextField = KKMake<ZTBaseTextField>(m_errorBox);
    m_dialRetryTimeTextField->setObjectName(QStringLiteral("dialRetryTimeTextField"));
    m_dialRetryTimeStepper = new ZTStepper(m_errorBox);
    for (ZTBaseTextField *field : {m_totalDialTextField, m_dialRetryTimeTextField}) {
        field->setNumberOnly(true);
        field->setFixedSize(48, 26);
    }
    // The lengths match the stepper ranges: two digits for 0 to 99 attempts, three for 0 to 999.
    m_totalDialTextField->setMaxTextLength(2);
    m_dialRetryTimeTextField->setMaxTextLength(3);
    m_totalDialStepper->setRange(0, 99);
    m_dialRetryTimeStepper->setRange(0, 999);
    // Tab moves directly between the inner text fields of the two number boxes.
    setTabOrder(m_totalDialTextField->textField(), m_dialRetryTimeTextField->textField());
    retry->addWidget(m_totalDialLabel);
    retry->addWidget(m_totalDialTextField);
    retry->addWidget(m_totalDialStepper);
    retry->addSpacing(16);
    retry->addWidget(m_dialRetryTimeLabel);
    retry->addWidget(m_dialRetryTimeTextField);
    retry->addWidget(m_dialRetryTimeStepper);
    retry->addStretch();
    column->addWidget(m_errorBox);
    // Compact groups: the whole form fits the sheet.
    for (QGroupBox *box : {m_deviceBox, m_optionBox, m_planBox, m_errorBox}) {
        box->layout()->setContentsMargins(10, 4, 10, 4);
        box->layout()->setSpacing(4);
    }

    // Bottom row: the set-as-default box on the left, Cancel and OK on the right; OK is the
    // default button, so Enter confirms.
    auto *buttons = new QHBoxLayout;
    m_setAsDefaultButton = new QCheckBox(m_body);
    m_setAsDefaultButton->setObjectName(QStringLiteral("setAsDefaultButton"));
    m_cancelButton = new QPushButton(m_body);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_okButton = new QPushButton(m_body);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    buttons->addWidget(m_setAsDefaultButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    // The stretch pushes the button row to the bottom of the form.
    column->addStretch();
    column->addLayout(buttons);

    // Each schedule check box enables or disables its own pickers.
    for (QCheckBox *box : {m_dateTimePlanButton, m_dateTimeStopButton, m_timeLimitButton})
        connect(box, &QCheckBox::toggled, this, &ZTSendFaxOptionViewController::updatePickersEnabled);
    // Checking Auto disables the manual device list.
    connect(m_autoButton, &QCheckBox::toggled, this, &ZTSendFaxOptionViewController::updateDeviceButtonsEnabled);
    connect(m_okButton, &QPushButton::clicked, this, &ZTSendFaxOptionViewController::okButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &ZTSendFaxOptionViewController::cancelButtonClick);
    // Keeps each number field and its stepper in step. A step writes the field's text. A user edit
    // sets the stepper, first turning an empty field into "0", and the stepper clamps the number
    // to its range.
    const auto bind = [](ZTBaseTextField *field, ZTStepper *stepper) {
        QObject::connect(stepper, &ZTStepper::valueChanged, field,
                         [field](int value) { field->setText(QString::number(value)); });
        QObject::connect(field, &ZTBaseTextField::textChangedByUser, stepper, [field, stepper] {
            if (field->text().isEmpty())
                field->setText(QStringLiteral("0"));
            stepper->setValue(field->text().toInt());
        });
    };
    bind(m_totalDialTextField, m_totalDialStepper);
    bind(m_dialRetryTimeTextField, m_dialRetryTimeStepper);
    // An empty record until the caller's arrives.
    m_option = std::make_shared<ZTFaxModel>();
    // Filling here gives every control a valid state even before a caller's record is set.
    fillControls();
}

void ZTSendFaxOptionViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    // Every device list update rebuilds the device box, so it follows the devices the manager
    // currently lists.
    ZTObject::observeNotification(this, kZTDeviceManagerListUpdateNotification,
                                  [this](const ZTNotification &) { deviceManagerDeviceListUpdated(); });
}

void ZTSendFaxOptionViewController::updateLocalizableStrings()
{
    m_deviceBox->setTitle(ZTLocalizedString(QStringLiteral("tips_please_choose_device_to_send_fax")));
    m_autoButton->setText(ZTLocalizedString(QStringLiteral("action_auto")));
    m_optionBox->setTitle(ZTLocalizedString(QStringLiteral("text_fax_options")));
    m_priorityLabel->setText(ZTLocalizedString(QStringLiteral("text_priority")));
    m_qualityLabel->setText(ZTLocalizedString(QStringLiteral("text_quality")));
    m_disableServerHeaderButton->setText(ZTLocalizedString(QStringLiteral("text_disable_automatic_header")));
    m_disableDialPrefixButton->setText(ZTLocalizedString(QStringLiteral("text_disable_dial_prefix")));
    m_planBox->setTitle(ZTLocalizedString(QStringLiteral("text_send_schedule")));
    m_dateTimePlanButton->setText(ZTLocalizedString(QStringLiteral("text_start_at")));
    m_dateTimeStopButton->setText(ZTLocalizedString(QStringLiteral("text_cancel_fax_after")));
    m_timeLimitButton->setText(ZTLocalizedString(QStringLiteral("text_enable_from")));
    const QString to = ZTLocalizedString(QStringLiteral("text_enable_to"));
    m_timeLimitToLabel->setText(to);
    // The label between the window pickers is hidden when its translation is empty.
    m_timeLimitToLabel->setVisible(!to.isEmpty());
    m_errorBox->setTitle(ZTLocalizedString(QStringLiteral("text_retry_settings")));
    m_totalDialLabel->setText(ZTLocalizedString(QStringLiteral("text_max_dial_attempt")));
    m_dialRetryTimeLabel->setText(ZTLocalizedString(QStringLiteral("text_retry_interval")));
    m_setAsDefaultButton->setText(ZTLocalizedString(QStringLiteral("text_set_as_default")));
    m_okButton->setText(ZTLocalizedString(QStringLiteral("action_ok")));
    m_cancelButton->setText(ZTLocalizedString(QStringLiteral("action_cancel")));
    // Combo titles are renamed in place, so the chosen priority and quality stay selected.
    retitle(m_priorityButton, kPriorityKeys);
    retitle(m_qualityButton, kQualityKeys);
}

void ZTSendFaxOptionViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xFFFFFF, 0x2B2C2D));
    setPalette(palette);
    // Text in the number fields is dark in the light appearance and light otherwise.
    for (ZTBaseTextField *field : {m_totalDialTextField, m_dialRetryTimeTextField})
        field->setBackgroundColor(ZTColor::hexColorWithLight(0xF3F3F3, 0x1E1E1E),
                                  KKIsLightAppearance() ? QColor(0x22, 0x22, 0x22) : QColor(0xEE, 0xEE, 0xEE));
}

void ZTSendFaxOptionViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // m_body is not managed by a layout of this widget, so it is stretched over the whole rect by
    // hand on each resize.
    m_body->setGeometry(rect());
}

void ZTSendFaxOptionViewController::setOption(const ZTFaxModelPtr &option)
{
    // A null record is replaced by a fresh one, so m_option is never null and fillControls can
    // dereference it.
    m_option = option ? option : std::make_shared<ZTFaxModel>();
    fillControls();
}

void ZTSendFaxOptionViewController::fillControls()
{
    // A copy of the record's options; the controls are filled from it, and nothing is written back
    // here.
    const ZTFaxSendOptions o = m_option->sendOptions();
    // An empty device ID means the device is chosen automatically, so Auto starts checked.
    m_autoButton->setChecked(m_option->deviceHexID().isEmpty());
    // Rebuilds the device list and selects the record's device.
    deviceManagerDeviceListUpdated();
    retitle(m_priorityButton, kPriorityKeys);
    retitle(m_qualityButton, kQualityKeys);
    // A value out of range (a hand-edited defaults file) selects nothing.
    m_priorityButton->setCurrentIndex(o.priority >= 1 && o.priority <= 4 ? o.priority - 1 : -1);
    // Likewise quality 2 selects index 1 (fine); for priority, 3 selects index 2 (high) and 0 or 5
    // selects nothing.
    m_qualityButton->setCurrentIndex(o.quality >= 1 && o.quality <= 2 ? int(o.quality) - 1 : -1);
    m_disableServerHeaderButton->setChecked(o.disableServerHeader);
    m_disableDialPrefixButton->setChecked(o.disableDialPrefix);
    const QDateTime now = QDateTime::currentDateTime();
    // Zero means off for each schedule field. An unset field still gets a picker value, so
    // checking its box starts from a usable time: now for the start, one day later (86400 seconds)
    // for the deadline.
    m_dateTimePlanButton->setChecked(o.dateTimePlan != 0);
    m_dateTimePlanDatePicker->setDateTime(o.dateTimePlan != 0 ? dateTimeWithSeconds(o.dateTimePlan) : now);
    m_dateTimeStopButton->setChecked(o.dateTimeStop != 0);
    m_dateTimeStopDatePicker->setDateTime(o.dateTimeStop != 0 ? dateTimeWithSeconds(o.dateTimeStop)
                                                              : now.addSecs(86400));
    // The window counts as on if either bound is non-zero; when it is off, the pickers offer 09:00
    // to 18:00.
    const bool window = o.timeLimitStart != 0 || o.timeLimitEnd != 0;
    m_timeLimitButton->setChecked(window);
    m_timeLimitStartDatePicker->setDateTime(window ? dateTimeWithSeconds(o.timeLimitStart) : dateWithHour(9, 0, 0));
    m_timeLimitEndDatePicker->setDateTime(window ? dateTimeWithSeconds(o.timeLimitEnd) : dateWithHour(18, 0, 0));
    // toggled fires only when a box changes, so the picker states are set here directly.
    updatePickersEnabled();
    // The fields show the stored numbers as they are, while the steppers hold them clamped: a
    // stored 150 attempts puts the stepper at 99.
    m_totalDialTextField->setText(QString::number(o.totalDial));
    m_dialRetryTimeTextField->setText(QString::number(o.dialRetryTime));
    m_totalDialStepper->setValue(int(std::clamp<qint64>(o.totalDial, 0, 99)));
    m_dialRetryTimeStepper->setValue(int(std::clamp<qint64>(o.dialRetryTime, 0, 999)));
    m_setAsDefaultButton->setChecked(o.setAsDefaultOption);
}

void ZTSendFaxOptionViewController::updatePickersEnabled()
{
    m_dateTimePlanDatePicker->setEnabled(m_dateTimePlanButton->isChecked());
    m_dateTimeStopDatePicker->setEnabled(m_dateTimeStopButton->isChecked());
    m_timeLimitStartDatePicker->setEnabled(m_timeLimitButton->isChecked());
    m_timeLimitEndDatePicker->setEnabled(m_timeLimitButton->isChecked());
}

void ZTSendFaxOptionViewController::updateDeviceButtonsEnabled()
{
    // With no devices both are disabled; otherwise the list is usable only while Auto is off.
    m_autoButton->setEnabled(m_deviceCount > 0);
    m_deviceListButton->setEnabled(m_deviceCount > 0 && !m_autoButton->isChecked());
}

QStringList ZTSendFaxOptionViewController::deviceTitles(const QList<ZTDeviceModelPtr> &devices)
{
    QStringList names;
    for (const ZTDeviceModelPtr &device : devices)
        names.append(device ? device->getDeviceName() : QString());
    // A name list shorter as a set than as a list has a repeat.
    if (names.size() == QSet<QString>(names.cbegin(), names.cend()).size())
        return names;
    // One repeat is enough to give every title its ID: names A, A, B become A(id1), A(id2),
    // B(id3). A null device gives an empty name and an empty ID.
    QStringList titles;
    for (qsizetype i = 0; i < devices.size(); ++i)
        titles.append(QStringLiteral("%1(%2)").arg(names[i], devices[i] ? devices[i]->hexID() : QString()));
    return titles;
}

void ZTSendFaxOptionViewController::deviceManagerDeviceListUpdated()
{
    const QList<ZTDeviceModelPtr> devices = currentDevices();
    // The count decides whether the device controls are enabled.
    m_deviceCount = int(devices.size());
    updateDeviceButtonsEnabled();
    // The last device whose ID matches the record is selected; with no match, the first one is.
    int selected = 0;
    for (int i = 0; i < devices.size(); ++i)
        if (devices[i] && devices[i]->hexID() == m_option->deviceHexID())
            selected = i;
    // The box is rebuilt from scratch, so the titles follow the current list order.
    m_deviceListButton->clear();
    m_deviceListButton->addItems(deviceTitles(devices));
    // An empty list leaves nothing selected.
    m_deviceListButton->setCurrentIndex(devices.isEmpty() ? -1 : selected);
}

void ZTSendFaxOptionViewController::useOption()
{
    // Starts from the record's current options, so any field this form does not touch keeps its
    // value.
    ZTFaxSendOptions o = m_option->sendOptions();
    // An empty combo box leaves the stored value as it was; otherwise index i stores i + 1.
    if (m_priorityButton->currentIndex() >= 0)
        o.priority = m_priorityButton->currentIndex() + 1;
    if (m_qualityButton->currentIndex() >= 0)
        o.quality = quint32(m_qualityButton->currentIndex() + 1);
    o.disableServerHeader = m_disableServerHeaderButton->isChecked();
    o.disableDialPrefix = m_disableDialPrefixButton->isChecked();
    // An unchecked schedule box stores 0, the same value fillControls reads as off.
    o.dateTimePlan = m_dateTimePlanButton->isChecked() ? m_dateTimePlanDatePicker->dateTime().toSecsSinceEpoch() : 0;
    o.dateTimeStop = m_dateTimeStopButton->isChecked() ? m_dateTimeStopDatePicker->dateTime().toSecsSinceEpoch() : 0;
    o.timeLimitStart =
        m_timeLimitButton->isChecked() ? m_timeLimitStartDatePicker->dateTime().toSecsSinceEpoch() : 0;
    o.timeLimitEnd = m_timeLimitButton->isChecked() ? m_timeLimitEndDatePicker->dateTime().toSecsSinceEpoch() : 0;
    // The field texts are parsed as 64-bit integers; an empty or non-numeric text gives 0.
    o.totalDial = m_totalDialTextField->text().toLongLong();
    o.dialRetryTime = m_dialRetryTimeTextField->text().toLongLong();
    o.setAsDefaultOption = m_setAsDefaultButton->isChecked();
    // The record is changed in place, so every holder of the shared pointer sees the new options,
    // and then it is saved.
    m_option->setSendOptions(o);
    m_option->saveOption();
}

void ZTSendFaxOptionViewController::okButtonClick()
{
    // The record is written first, so the completion already sees the updated record.
    useOption();
    finish(true);
}

void ZTSendFaxOptionViewController::cancelButtonClick()
{
    // Cancel writes nothing, and the record keeps its options.
    finish(false);
}

void ZTSendFaxOptionViewController::finish(bool ok)
{
    // Cleared before the popover closes, so that close calls nothing more.
    QPointer<ZTSendFaxOptionViewController> self(this);
    // Taking the completion out before calling it means any later finish reports nothing.
    if (m_completion)
        std::exchange(m_completion, {})(ok);
    // The completion may destroy this controller, so the guarded pointer is checked before
    // m_popover is read. Inside the sheet m_popover is null and nothing is closed here.
    if (self && m_popover)
        m_popover->performClose();
}
