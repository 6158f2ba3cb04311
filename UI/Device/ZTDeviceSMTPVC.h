#pragma once

#include "Device/ZTDeviceBaseViewController.h"
#include "Model/Setting/ZTSMTPSettingModel.h"

#include <QPointer>
#include <optional>

class QAbstractButton;
class QLabel;
class ZTDeviceBoxView;
class ZTSecureTextField;
class ZTTextField;

// The e-mail settings page: the server's shared SMTP server, account,
// password and sender address, read on every hand-over and written with one
// Apply. A set password shows as eight bullets and is never sent back
// unchanged; Apply works only on settings that were read.
class ZTDeviceSMTPVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceSMTPVC(QWidget *parent = nullptr);

    // Eight U+2022 bullets: a password is set on the server.
    static const QString &passwordPlaceholder();

    void setDevice(const ZTDeviceModelPtr &device) override;
    void reloadData();
    void applyButtonClicked();

    const std::optional<ZTSMTPSettingModel> &setting() const { return m_setting; }
    // The record Apply would send with the fields as they are.
    ZTSMTPSettingModel settingFromFields() const;

    ZTTextField *addressField() const { return m_addressField; }
    ZTTextField *userField() const { return m_userField; }
    ZTSecureTextField *passwordField() const { return m_passwordField; }
    ZTTextField *fromField() const { return m_fromField; }
    QAbstractButton *applyButton() const { return m_applyButton; }
    ZTDeviceBoxView *box() const { return m_box; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }

private:
    static QString localTitle(const QString &key);
    void reloadContent();
    void clearForm();
    void styleFields(bool light);

    std::optional<ZTSMTPSettingModel> m_setting;
    QWidget *m_form = nullptr;
    ZTDeviceBoxView *m_box = nullptr;
    QList<QLabel *> m_titleLabels;
    ZTTextField *m_addressField = nullptr;
    ZTTextField *m_userField = nullptr;
    ZTSecureTextField *m_passwordField = nullptr;
    ZTTextField *m_fromField = nullptr;
    QAbstractButton *m_applyButton = nullptr;
};
