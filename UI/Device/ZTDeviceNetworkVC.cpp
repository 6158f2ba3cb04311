/*
 * Shows and edits a server's network settings. setDevice clears the form and reads the settings;
 * setSetting fills the labels and fields and selects DHCP or manual, and setUpIPConfigure enables
 * the six address fields only for manual addressing. Each field drops anything but digits and dots
 * as the user types, and formatIP normalises it when editing ends and again on Apply. m_setting
 * holds the last settings read and is also the base that settingFromFields overwrites, so Apply is
 * refused until a read has succeeded. Apply sends the settings under the base class's overlay and,
 * on success, posts a device-updated notification for the target server.
 */
#include "Device/ZTDeviceNetworkVC.h"

#include "Base/Button/ZTWrapCheckBox.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/TextField/ZTTextField.h"
#include "Device/ZTDeviceBoxForm.h"
#include "Device/ZTDeviceBoxView.h"
#include "Device/ZTDeviceButtonFit.h"
#include "Device/ZTDeviceFormStyle.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceNotifications.h"
#include "Network/Admin/ZTNetworkSettingSession.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Rows of the form: title key and the text after it.
struct TitleRow
{
    // Passed through ZTLocalizedString.
    const char *key;
    // Appended verbatim; the repeated IP key is told apart only by " 2:" and " 3:".
    const char *suffix;
};
// The order is the order of the rows: 0 is MAC, 1 to 6 are the six text fields in m_textFields
// order, 7 is the Internet status; setUpUI and setUpLocalizableStrings index this array and
// m_titleLabels alike.
const TitleRow kTitleRows[] = {
    {"text_mac_address", ":"}, {"text_ip_address", ":"},  {"text_ip_address", " 2:"},
    {"text_ip_address", " 3:"}, {"text_subnet_mask", ":"}, {"text_router", ":"},
    {"text_dns", ":"},         {"text_internet_status", ":"},
};

} // namespace

ZTDeviceNetworkVC::ZTDeviceNetworkVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
{
}

QString ZTDeviceNetworkVC::nonullIP(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0.0.0.0") : text;
}

// Dots are kept however many there are: "192.168.1.x" gives "192.168.1." and "1..2" stays "1..2";
// formatIP later shapes the result.
QString ZTDeviceNetworkVC::filteredIP(const QString &text)
{
    QString filtered;
    filtered.reserve(text.size());
    for (QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            filtered.append(c);
    }
    return filtered;
}

QString ZTDeviceNetworkVC::formatIP(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("0.0.0.0");
    const QStringList parts = text.split(QLatin1Char('.'));
    QStringList result;
    for (int i = 0; i < 4; ++i) {
        QString part;
        for (QChar c : (i < parts.size() ? parts.at(i) : QString())) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                part.append(c);
        }
        if (part.isEmpty()) {
            part = QStringLiteral("0");
        } else {
            // Long runs of digits overflow any integer: they are above 255 too.
            const QString significant = QString(part).remove(QRegularExpression(QStringLiteral("^0+")));
            // For example, "99999999999" has 11 significant digits and becomes "255" without toInt
            // ever being asked; "0300" strips to "300", which is 256 or more, so it becomes "255".
            if (significant.size() > 3 || significant.toInt() >= 256)
                part = QStringLiteral("255");
        }
        result << part;
    }
    return result.join(QLatin1Char('.'));
}

void ZTDeviceNetworkVC::setUpUI()
{
    const ZTDeviceBoxForm frame = ZTDeviceBoxForm::makeOnPage(this);
    m_form = frame.form;
    m_box = frame.box;
    QVBoxLayout *formLayout = frame.column;

    QWidget *content = m_box->contentView();
    QFormLayout *grid = ZTDeviceFormStyle::makeFormLayout(content, 15, 10);
    for (int i = 0; i < int(std::size(kTitleRows)); ++i) {
        auto *title = new QLabel(content);
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_titleLabels << title;
    }

    m_macAddressLabel = new QLabel(content);
    m_macAddressLabel->setTextFormat(Qt::PlainText);
    m_macAddressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_macAddressLabel->setMinimumHeight(24);
    grid->addRow(m_titleLabels.at(0), m_macAddressLabel);

    // One choice a line: the two never crowd a narrow page.
    auto *modeRow = new QVBoxLayout;
    modeRow->setSpacing(6);
    m_manuallyButton = new QRadioButton(content);
    m_dhcpButton = new QRadioButton(content);
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_manuallyButton);
    modes->addButton(m_dhcpButton);
    // Manual is the default until a read says otherwise, so the fields start enabled.
    m_manuallyButton->setChecked(true);
    modeRow->addWidget(m_manuallyButton);
    modeRow->addWidget(m_dhcpButton);
    // In the field column, where the addresses it chooses between start.
    ZTDeviceFormStyle::addUntitledRow(grid, modeRow);
    // The two buttons share an exclusive group, so switching in either direction toggles the
    // manual button and rebuilds the enabled state.
    connect(m_manuallyButton, &QAbstractButton::toggled, this, [this] { setUpIPConfigure(); });

    for (int i = 0; i < 6; ++i) {
        auto *field = KKMake<ZTTextField>(content);
        field->setFixedHeight(28);
        field->setMinimumWidth(160);
        field->setMaximumWidth(300);
        // The lambdas hold only a QPointer, so a field already destroyed is left alone.
        QPointer<ZTTextField> guarded(field);
        connect(field, &KKTextField::textDidChange, this, [guarded](const QString &text) {
            const QString filtered = filteredIP(text);
            // Text is replaced only when filtering removed something, so clean text is never set
            // again.
            if (guarded && filtered != text)
                guarded->setText(filtered);
        });
        connect(field, &KKTextField::didEndEditing, this, [guarded] {
            if (guarded)
                guarded->setText(formatIP(guarded->text()));
        });
        m_textFields << field;
        // Titles 1 to 6 belong to the fields; title 0 went to the MAC row.
        grid->addRow(m_titleLabels.at(i + 1), field);
    }

    m_statusLabel = new QLabel(content);
    m_statusLabel->setMinimumHeight(24);
    grid->addRow(m_titleLabels.at(7), m_statusLabel);

    auto *buttons = new QHBoxLayout;
    m_verifyButton = new ZTWrapCheckBox(m_form);
    buttons->addWidget(m_verifyButton);
    buttons->addStretch(1);
    auto *apply = new MVThemeButton(m_form);
    apply->setPadding(QMarginsF(16, 4, 16, 4));
    apply->setFixedHeight(30);
    apply->setMinimumWidth(100);
    connect(apply, &QAbstractButton::clicked, this, [this] { applyButtonClicked(); });
    m_applyButton = apply;
    // Enabled only by setSetting, so there is nothing to apply before a successful read.
    m_applyButton->setEnabled(false);
    buttons->addWidget(apply);
    formLayout->addLayout(buttons);

    ZTDeviceBaseViewController::setUpUI();
}

void ZTDeviceNetworkVC::setUpLocalizableStrings()
{
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    m_box->setTitle(ZTLocalizedString(QStringLiteral("text_network_setting")));
    for (int i = 0; i < m_titleLabels.size(); ++i) {
        m_titleLabels[i]->setText(ZTLocalizedString(QString::fromLatin1(kTitleRows[i].key))
                                  + QString::fromLatin1(kTitleRows[i].suffix));
    }
    m_manuallyButton->setText(ZTLocalizedString(QStringLiteral("action_manually_specify")));
    m_dhcpButton->setText(ZTLocalizedString(QStringLiteral("action_assigned_by_dhcp")));
    // Refilled on a language change from the settings read; empty before any read.
    m_statusLabel->setText(m_setting ? m_setting->getInternetStatusString() : QString());
    m_verifyButton->setText(ZTLocalizedString(QStringLiteral("action_undo_the_change")));
    m_applyButton->setText(ZTLocalizedString(QStringLiteral("action_apply")));
    ZTDeviceFitButton(m_applyButton, 100);
}

void ZTDeviceNetworkVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    style(true);
}

void ZTDeviceNetworkVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    style(false);
}

void ZTDeviceNetworkVC::style(bool light)
{
    for (ZTTextField *field : std::as_const(m_textFields)) {
        if (light)
            field->setUpDefaultStyle();
        else
            field->setUpDarkStyleWithEnable(field->isEnabled());
        field->setNormalBorderColor(light ? QColor(0xD0, 0xD0, 0xD0) : QColor(0x44, 0x44, 0x44));
    }
    ZTDeviceFormStyle::styleLabels(m_titleLabels, light);
}

void ZTDeviceNetworkVC::setDevice(const ZTDeviceModelPtr &device)
{
    ZTDeviceBaseViewController::setDevice(device);
    // Clearing first means the previous server's values never remain on screen while the new read
    // runs or after it fails.
    clearForm();
    reloadData();
}

void ZTDeviceNetworkVC::clearForm()
{
    // With m_setting empty, applyButtonClicked refuses to send until the new read succeeds.
    m_setting.reset();
    dismissApplyOverlay();
    for (ZTTextField *field : std::as_const(m_textFields))
        field->setText(QString());
    m_macAddressLabel->clear();
    m_statusLabel->clear();
    m_applyButton->setEnabled(false);
}

void ZTDeviceNetworkVC::reloadData()
{
    if (!device() || !checkPermission())
        return;
    // readFailure is given reloadData as its retry. On success only alive() is tested before self
    // is used.
    startWait();
    auto alive = replyGuard();
    QPointer<ZTDeviceNetworkVC> self(this);
    ZTNetworkSettingSession::getSettingFromDevice(
        device(),
        [self, alive](const ZTNetworkSettingModel &setting) {
            if (!alive())
                return;
            self->stopWait();
            self->setSetting(setting);
        },
        readFailure([this] { reloadData(); }));
}

void ZTDeviceNetworkVC::setSetting(const ZTNetworkSettingModel &setting)
{
    m_setting = setting;
    m_macAddressLabel->setText(setting.MAC());
    const QStringList values{setting.IP(), setting.IP2(), setting.IP3(),
                             setting.SUBNETMASK(), setting.GATEWAY(), setting.DNS()};
    for (int i = 0; i < m_textFields.size(); ++i)
        m_textFields[i]->setText(nonullIP(values.at(i)));
    m_statusLabel->setText(setting.getInternetStatusString());
    m_verifyButton->setChecked(setting.verifyTheChange());
    (setting.DHCPENABLE() ? static_cast<QRadioButton *>(m_dhcpButton) : m_manuallyButton)->setChecked(true);
    m_applyButton->setEnabled(true);
    setUpIPConfigure();
}

void ZTDeviceNetworkVC::setUpIPConfigure()
{
    const bool manual = !m_dhcpButton->isChecked();
    for (ZTTextField *field : std::as_const(m_textFields))
        field->setEnabled(manual);
    // The dark style depends on each field's enabled state, so the fields are restyled after it
    // changes.
    style(KKIsLightAppearance());
}

ZTNetworkSettingModel ZTDeviceNetworkVC::settingFromFields() const
{
    // Starting from the settings read carries over every value the form does not show.
    ZTNetworkSettingModel setting = m_setting.value_or(ZTNetworkSettingModel());
    setting.setDHCPENABLE(m_dhcpButton->isChecked());
    setting.setMAC(m_macAddressLabel->text());
    setting.setIP(m_textFields.at(0)->text());
    setting.setIP2(m_textFields.at(1)->text());
    setting.setIP3(m_textFields.at(2)->text());
    setting.setSUBNETMASK(m_textFields.at(3)->text());
    setting.setGATEWAY(m_textFields.at(4)->text());
    setting.setDNS(m_textFields.at(5)->text());
    setting.setVerifyTheChange(m_verifyButton->isChecked());
    return setting;
}

void ZTDeviceNetworkVC::applyButtonClicked()
{
    // Settings never read would replace the server's with blanks.
    if (!m_setting || !device() || !checkPermission())
        return;
    // A field still being edited is normalised as if the user had left it.
    for (ZTTextField *field : std::as_const(m_textFields))
        field->setText(formatIP(filteredIP(field->text())));
    // The fields as sent become m_setting, so a retry after a failure rebuilds the same settings
    // from the same fields.
    m_setting = settingFromFields();
    const ZTNetworkSettingModel setting = *m_setting;
    // The server is captured now, so the send and the notification go to the server that was shown
    // when Apply was pressed.
    const ZTDeviceModelPtr target = device();
    QPointer<ZTDeviceNetworkVC> self(this);
    applyUnderOverlay(
        [setting, target](ZTDeviceSession::SuccessBlock done, ZTDeviceSession::FailureBlock failed) {
            ZTNetworkSettingSession::setSetting(
                setting, target,
                [done, target](const QString &, bool, qint64) {
                    // The notification is posted before done() is called.
                    ZTObject::postNotificationName(kZTDeviceUpdatedNotification, target->notificationObject());
                    done();
                },
                std::move(failed));
        },
        [self] {
            if (self)
                self->applyButtonClicked();
        });
}
