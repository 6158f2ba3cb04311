/*
 * Shows and edits a server's shared SMTP settings in a boxed form of four titled fields with an
 * Apply button under it. Each setDevice clears the form, then reloadData fetches the record and
 * reloadContent fills the fields and enables Apply. Apply builds a record from the fields on top
 * of the one that was read and writes it under an overlay. m_setting is both the last record read
 * or sent and the gate that lets Apply run.
 */
#include "Device/ZTDeviceSMTPVC.h"

#include "Base/Button/MVThemeButton.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Device/ZTDeviceBoxForm.h"
#include "Device/ZTDeviceBoxView.h"
#include "Device/ZTDeviceFormStyle.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Network/Admin/ZTSMTPSettingSession.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The order must match the fields in setUpUI: address, user, password, sender. Row n's title takes
// key n.
const char *const kDeviceSMTPTitleKeys[] = {"text_smtp_server", "text_smtp_username", "text_smtp_password",
                                            "text_send_fax_email"};

} // namespace

ZTDeviceSMTPVC::ZTDeviceSMTPVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
{
}

const QString &ZTDeviceSMTPVC::passwordPlaceholder()
{
    static const QString placeholder(8, QChar(0x2022));
    return placeholder;
}

QString ZTDeviceSMTPVC::localTitle(const QString &key)
{
    return ZTLocalizedString(key) + QLatin1Char(':');
}

void ZTDeviceSMTPVC::setUpUI()
{
    // The page's scroll form, the titled box and the column under it come from one shared builder.
    const ZTDeviceBoxForm frame = ZTDeviceBoxForm::makeOnPage(this);
    m_form = frame.form;
    m_box = frame.box;
    QVBoxLayout *formLayout = frame.column;

    QFormLayout *grid = ZTDeviceFormStyle::makeFormLayout(m_box->contentView(), 15, 15);
    m_addressField = KKMake<ZTTextField>(m_box->contentView());
    m_userField = KKMake<ZTTextField>(m_box->contentView());
    m_passwordField = KKMake<ZTSecureTextField>(m_box->contentView());
    m_fromField = KKMake<ZTTextField>(m_box->contentView());
    const QList<ZTTextField *> fields{m_addressField, m_userField, m_passwordField, m_fromField};
    for (int row = 0; row < fields.size(); ++row) {
        auto *title = new QLabel(m_box->contentView());
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fields[row]->setFixedHeight(28);
        fields[row]->setMinimumWidth(200);
        fields[row]->setMaximumWidth(380);
        // Each row is added in the order of the fields list, so m_titleLabels keeps the same order
        // as kDeviceSMTPTitleKeys.
        grid->addRow(title, fields[row]);
        m_titleLabels << title;
    }

    // Apply stands under the box, its right edge on the box's.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *apply = new MVThemeButton(m_form);
    apply->setPadding(QMarginsF(16, 4, 16, 4));
    apply->setFixedHeight(30);
    apply->setMinimumWidth(100);
    connect(apply, &QAbstractButton::clicked, this, [this] { applyButtonClicked(); });
    m_applyButton = apply;
    // Nothing to apply until the settings were read.
    m_applyButton->setEnabled(false);
    buttons->addWidget(apply);
    formLayout->addLayout(buttons);

    // Called last, so the base class sees every part this page built.
    ZTDeviceBaseViewController::setUpUI();
}

void ZTDeviceSMTPVC::setUpLocalizableStrings()
{
    // The base runs first, and then the box title, the row titles and the button get their texts.
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    m_box->setTitle(ZTLocalizedString(QStringLiteral("text_email_setting")));
    for (int row = 0; row < m_titleLabels.size(); ++row)
        m_titleLabels[row]->setText(localTitle(QString::fromLatin1(kDeviceSMTPTitleKeys[row])));
    m_applyButton->setText(ZTLocalizedString(QStringLiteral("action_apply")));
}

void ZTDeviceSMTPVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    styleFields(true);
}

void ZTDeviceSMTPVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    styleFields(false);
}

void ZTDeviceSMTPVC::styleFields(bool light)
{
    // The secure field is cast so all four fields can share one initializer list.
    for (ZTTextField *field : {m_addressField, m_userField, static_cast<ZTTextField *>(m_passwordField), m_fromField})
        ZTDeviceFormStyle::styleTextField(field, light);
    ZTDeviceFormStyle::styleLabels(m_titleLabels, light);
}

void ZTDeviceSMTPVC::setDevice(const ZTDeviceModelPtr &device)
{
    ZTDeviceBaseViewController::setDevice(device);
    // Nothing of the former hand-over (or server) stays in the form.
    clearForm();
    reloadData();
}

void ZTDeviceSMTPVC::clearForm()
{
    // Dropping the record keeps Apply blocked until the new server's settings have been read.
    m_setting.reset();
    dismissApplyOverlay();
    for (ZTTextField *field : {m_addressField, m_userField, static_cast<ZTTextField *>(m_passwordField), m_fromField})
        field->setText(QString());
    m_applyButton->setEnabled(false);
}

void ZTDeviceSMTPVC::reloadData()
{
    // With no server, or without permission, no read starts and the cleared form stays disabled.
    if (!device() || !checkPermission())
        return;
    startWait();
    auto alive = replyGuard();
    QPointer<ZTDeviceSMTPVC> self(this);
    // On success the wait ends and the record is stored, then shown. readFailure is given a way to
    // try the read again.
    ZTSMTPSettingSession::getSettingFromDevice(
        device(),
        [self, alive](const ZTSMTPSettingModel &setting) {
            if (!alive())
                return;
            self->stopWait();
            self->m_setting = setting;
            self->reloadContent();
        },
        readFailure([this] { reloadData(); }));
}

void ZTDeviceSMTPVC::reloadContent()
{
    if (!m_setting)
        return;
    m_addressField->setText(m_setting->SMTP_ADDR());
    m_userField->setText(m_setting->SMTP_USER());
    // The bullets are shown when both the account and the server address are filled. The password
    // in the record is never put in the field. For example, an address with an empty account
    // leaves the field empty.
    const bool passwordSet = !m_setting->SMTP_USER().isEmpty() && !m_setting->SMTP_ADDR().isEmpty();
    m_passwordField->setText(passwordSet ? passwordPlaceholder() : QString());
    m_fromField->setText(m_setting->EMAIL_ADDR_FROM());
    m_applyButton->setEnabled(true);
}

ZTSMTPSettingModel ZTDeviceSMTPVC::settingFromFields() const
{
    // Starting from the record that was read keeps any of its fields that this form does not show.
    ZTSMTPSettingModel setting = m_setting.value_or(ZTSMTPSettingModel());
    setting.setSMTP_ADDR(m_addressField->text());
    setting.setSMTP_USER(m_userField->text());
    // The bullets stand for the server's own password: sending none keeps it.
    const QString password = m_passwordField->text();
    setting.setSMTP_PWD(password == passwordPlaceholder() ? QString() : password);
    setting.setEMAIL_ADDR_FROM(m_fromField->text());
    return setting;
}

void ZTDeviceSMTPVC::applyButtonClicked()
{
    // Settings that were never read would overwrite the server's with blanks.
    if (!m_setting || !device() || !checkPermission())
        return;
    // The record is stored before it is sent, so a retry or a later Apply starts from what was
    // sent.
    m_setting = settingFromFields();
    QPointer<ZTDeviceSMTPVC> self(this);
    applyUnderOverlay(
        [this](ZTDeviceSession::SuccessBlock done, ZTDeviceSession::FailureBlock failed) {
            ZTSMTPSettingSession::setSetting(*m_setting, device(), std::move(done), std::move(failed));
        },
        [self] {
            if (self)
                self->applyButtonClicked();
        });
}
