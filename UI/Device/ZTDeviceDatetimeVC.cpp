/*
 * Shows and writes one server's clock, time zone and FSK synchronisation. setDevice drops the
 * former record and calls reloadData, whose reply fills m_setting; reloadContent then enables the
 * picker and Apply, which stay disabled until then. The host's timeout calls reloadDatetime, which
 * copies only the clock fields of a fresh read into m_setting while auto refresh is on.
 * m_showingDate marks every change the code itself makes to the picker, so only the user's edits
 * turn auto refresh off. Apply copies the controls into the record and sends a copy of it under
 * the base's apply overlay.
 */
#include "Device/ZTDeviceDatetimeVC.h"

#include "Base/Button/ZTWrapCheckBox.h"
#include "Base/ZTElidingComboBox.h"

#include "Base/Button/MVThemeButton.h"
#include "Device/ZTDeviceBoxForm.h"
#include "Device/ZTDeviceBoxView.h"
#include "Device/ZTDeviceButtonFit.h"
#include "Device/ZTDeviceFormStyle.h"
#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Network/Admin/ZTDeviceDatetimeSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

ZTDeviceDatetimeVC::ZTDeviceDatetimeVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
{
}

void ZTDeviceDatetimeVC::setUpUI()
{
    const ZTDeviceBoxForm frame = ZTDeviceBoxForm::makeOnPage(this);
    m_form = frame.form;
    m_box = frame.box;
    QVBoxLayout *formLayout = frame.column;

    QWidget *content = m_box->contentView();
    QFormLayout *grid = ZTDeviceFormStyle::makeFormLayout(content, 15, 15);

    m_datePicker = new QDateTimeEdit(content);
    m_datePicker->setCalendarPopup(true);
    m_datePicker->setFixedHeight(28);
    m_datePicker->setMinimumWidth(200);
    // Disabled until a record arrives; reloadContent enables it.
    m_datePicker->setEnabled(false);
    connect(m_datePicker, &QDateTimeEdit::dateTimeChanged, this, [this] { datePickerValueChanged(); });
    m_autoRefreshCheckButton = new ZTWrapCheckBox(content);
    connect(m_autoRefreshCheckButton, &QAbstractButton::clicked, this, [this] { autoRefreshCheckButtonClicked(); });
    // The switch stands under the date, so both keep their width on a narrow page.
    auto *dateRow = new QVBoxLayout;
    dateRow->setSpacing(8);
    dateRow->addWidget(m_datePicker, 0, Qt::AlignLeft);
    dateRow->addWidget(m_autoRefreshCheckButton);
    m_dateLabel = new QLabel(content);
    m_dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dateLabel->setBuddy(m_datePicker);
    grid->addRow(m_dateLabel, dateRow);

    m_timeZoneLabel = new QLabel(content);
    m_timeZoneLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Zone names are long: the pop-up takes the row's width and ends a name
    // that does not fit in an ellipsis.
    m_timeZonePopUpButton = new ZTElidingComboBox(content);
    m_timeZonePopUpButton->setFixedHeight(28);
    m_timeZonePopUpButton->setMinimumWidth(180);
    m_timeZonePopUpButton->setMaximumWidth(560);
    m_timeZonePopUpButton->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_timeZonePopUpButton->setMinimumContentsLength(20);
    grid->addRow(m_timeZoneLabel, m_timeZonePopUpButton);

    m_syncFSKCheckButton = new ZTWrapCheckBox(content);
    // Under the fields, not in the label column: one left edge.
    ZTDeviceFormStyle::addUntitledRow(grid, m_syncFSKCheckButton);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *apply = new MVThemeButton(m_form);
    apply->setPadding(QMarginsF(16, 4, 16, 4));
    apply->setFixedHeight(30);
    apply->setMinimumWidth(100);
    connect(apply, &QAbstractButton::clicked, this, [this] { applyButtonClicked(); });
    m_applyButton = apply;
    // Apply stays off without a record, since applyButtonClicked would have nothing to send.
    m_applyButton->setEnabled(false);
    buttons->addWidget(apply);
    formLayout->addLayout(buttons);

    ZTDeviceBaseViewController::setUpUI();
}

void ZTDeviceDatetimeVC::setUpLocalizableStrings()
{
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    m_box->setTitle(ZTLocalizedString(QStringLiteral("text_device_time")));
    m_autoRefreshCheckButton->setText(ZTLocalizedString(QStringLiteral("action_auto_refresh")));
    m_timeZoneLabel->setText(ZTLocalizedString(QStringLiteral("text_time_zone")) + QLatin1Char(':'));
    m_dateLabel->setText(ZTLocalizedString(QStringLiteral("text_date_and_time")) + QLatin1Char(':'));
    m_syncFSKCheckButton->setText(ZTLocalizedString(QStringLiteral("text_fsk_time_synchronize")));
    m_applyButton->setText(ZTLocalizedString(QStringLiteral("action_apply")));
    ZTDeviceFitButton(m_applyButton, 100);
    const QLocale locale = ZTCurrentLocale();
    // Changing the locale and the format can change the shown value; the guard keeps that from
    // turning auto refresh off.
    m_showingDate = true;
    m_datePicker->setLocale(locale);
    // The locale's short date followed by a 24-hour time with seconds.
    m_datePicker->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat) + QStringLiteral("  HH:mm:ss"));
    m_showingDate = false;
}

void ZTDeviceDatetimeVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    style(true);
}

void ZTDeviceDatetimeVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    style(false);
}

void ZTDeviceDatetimeVC::style(bool light)
{
    ZTDeviceFormStyle::styleLabels({m_dateLabel, m_timeZoneLabel}, light);
}

void ZTDeviceDatetimeVC::setDevice(const ZTDeviceModelPtr &device)
{
    ZTDeviceBaseViewController::setDevice(device);
    // Nothing of a former server stays: Apply waits for this one's record.
    m_setting.reset();
    // An apply still running for the former server loses its overlay here; the base drops its
    // reply.
    dismissApplyOverlay();
    m_applyButton->setEnabled(false);
    m_datePicker->setEnabled(false);
    reloadData();
}

void ZTDeviceDatetimeVC::reloadData()
{
    // checkPermission shows the refusal when the account may not use the page, and then nothing is
    // read.
    if (!device() || !checkPermission())
        return;
    // The wait ends in the success reply or in readFailure, whose Retry calls reloadData again.
    startWait();
    auto alive = replyGuard();
    QPointer<ZTDeviceDatetimeVC> self(this);
    ZTDeviceDatetimeSession::getDatetimeFromDevice(
        device(),
        [self, alive](const ZTDeviceDatetimeModel &setting) {
            // alive is false once the page is gone or works on another server, so self is used
            // only after this check.
            if (!alive())
                return;
            self->stopWait();
            self->m_setting = setting;
            self->reloadContent();
            // Takes the check box's state into m_isAutoRefresh, so a fresh record starts the
            // running clock again while the box is still checked.
            self->autoRefreshCheckButtonClicked();
        },
        readFailure([this] { reloadData(); }));
}

void ZTDeviceDatetimeVC::showDate(const QDateTime &date)
{
    m_showingDate = true;
    // An invalid time leaves the picker as it was.
    if (date.isValid())
        m_datePicker->setDateTime(date.toLocalTime());
    m_showingDate = false;
}

void ZTDeviceDatetimeVC::reloadContent()
{
    if (!m_setting)
        return;
    showDate(m_setting->currentDateTime());
    // Cleared and refilled from the model's zone table on every record, before the server's index
    // is selected.
    m_timeZonePopUpButton->clear();
    m_timeZonePopUpButton->addItems(ZTDeviceDatetimeModel::timeZoneStringList());
    // An offset the server's table does not hold selects nothing.
    m_timeZonePopUpButton->setCurrentIndex(int(m_setting->timeZoneIndex()));
    m_syncFSKCheckButton->setChecked(m_setting->FSK_SYNC());
    m_datePicker->setEnabled(true);
    m_applyButton->setEnabled(true);
}

void ZTDeviceDatetimeVC::datePickerValueChanged()
{
    if (m_showingDate)
        return;
    // A user's edit: the next tick must not overwrite it.
    m_isAutoRefresh = false;
    m_autoRefreshCheckButton->setChecked(false);
}

void ZTDeviceDatetimeVC::autoRefreshCheckButtonClicked()
{
    m_isAutoRefresh = m_autoRefreshCheckButton->isChecked();
}

void ZTDeviceDatetimeVC::timeout()
{
    // Ticks do nothing unless auto refresh is on, the server is connected, isViewDidAppear holds
    // and a record has been read.
    if (!device() || !m_isAutoRefresh || !device()->isConnected() || !isViewDidAppear() || !m_setting)
        return;
    reloadDatetime();
}

void ZTDeviceDatetimeVC::reloadDatetime()
{
    // One read at a time: a slow server is not asked again every second.
    if (!device() || !isPermitted() || m_isReloadingDatetime)
        return;
    m_isReloadingDatetime = true;
    auto alive = replyGuard();
    QPointer<ZTDeviceDatetimeVC> self(this);
    ZTDeviceDatetimeSession::getDatetimeFromDevice(
        device(),
        [self, alive](const ZTDeviceDatetimeModel &fresh) {
            // The flag clears even for a reply that is then dropped; otherwise no later tick would
            // read again.
            if (self)
                self->m_isReloadingDatetime = false;
            // An edit made while the read ran wins over the server's clock.
            if (!alive() || !self->m_setting || !self->m_isAutoRefresh)
                return;
            // Only the six clock fields are taken; the zone and FSK choice on screen stay as the
            // user left them.
            self->m_setting->setYEAR(fresh.YEAR());
            self->m_setting->setMONTH(fresh.MONTH());
            self->m_setting->setDAY(fresh.DAY());
            self->m_setting->setHOUR(fresh.HOUR());
            self->m_setting->setMINUTE(fresh.MINUTE());
            self->m_setting->setSECOND(fresh.SECOND());
            self->showDate(self->m_setting->currentDateTime());
        },
        [self](int, const QString &) {
            // A failed tick read shows nothing; the next tick tries again.
            if (self)
                self->m_isReloadingDatetime = false;
        });
}

void ZTDeviceDatetimeVC::applyButtonClicked()
{
    if (!m_setting || !device() || !checkPermission())
        return;
    // The clock fields follow the zone the record holds now, before the new one is taken.
    m_setting->setCurrentDateTime(m_datePicker->dateTime());
    m_setting->setFSK_SYNC(m_syncFSKCheckButton->isChecked());
    // A zone the table does not hold shows no choice; the record keeps the
    // server's own zone rather than blanking it.
    const int position = m_timeZonePopUpButton->currentIndex();
    if (position >= 0) {
        m_setting->setFSK_TIME_ZONE_NAME(ZTDeviceDatetimeModel::timeZoneValueWithIndex(position));
        m_setting->setFSK_TIME_ZONE(ZTDeviceDatetimeModel::timeZoneIntervalStringWithIndex(position));
    }
    // A copy: later edits to m_setting do not reach the write already sent.
    const ZTDeviceDatetimeModel setting = *m_setting;
    // The server of the click, so the write goes there even if the page is handed another one
    // meanwhile.
    const ZTDeviceModelPtr target = device();
    QPointer<ZTDeviceDatetimeVC> self(this);
    applyUnderOverlay(
        [setting, target](ZTDeviceSession::SuccessBlock done, ZTDeviceSession::FailureBlock failed) {
            ZTDeviceDatetimeSession::setDatetime(setting, target, std::move(done), std::move(failed));
        },
        [self] {
            // Retry runs the whole method again, so it reads the controls as they are then and
            // checks permission anew.
            if (self)
                self->applyButtonClicked();
        });
}
