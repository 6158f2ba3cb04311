#pragma once

#include "Device/ZTDeviceBaseViewController.h"

class QLabel;

// Stands in for a settings page this program does not offer yet: its title
// and a short notice. It reads and sends nothing.
class ZTDeviceUnavailableVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceUnavailableVC(const QString &titleKey, QWidget *parent = nullptr);

    QString titleKey() const { return m_titleKey; }
    QLabel *messageLabel() const { return m_message; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }

private:
    QString m_titleKey;
    QWidget *m_form = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
};
