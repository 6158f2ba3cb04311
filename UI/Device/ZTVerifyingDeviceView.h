#pragma once

#include "Base/TextField/ZTTextFieldDelegate.h"
#include "Base/ZTView.h"
#include "Model/Device/ZTDeviceModel.h"

#include <functional>

class ZTButton;
class ZTLabel;
class ZTSecureTextField;
class ZTTextField;

// The older screens' prompt for a server account: laid over a view of its
// caller and covering it, a small box with a title, the account and password
// fields, OK and Cancel. OK (or Return, once both fields hold text) hands the
// typed texts to the caller's block and removes the prompt; Cancel removes it
// and calls nothing. It never talks to the server; the caller turns the
// password into its digest.
class ZTVerifyingDeviceView : public ZTView, public ZTTextFieldDelegate
{
    Q_OBJECT
public:
    using Completion = std::function<void(const ZTDeviceModelPtr &device, const QString &account, const QString &password)>;

    static constexpr int kBoxWidth = 270;
    static constexpr int kBoxHeight = 200;

    explicit ZTVerifyingDeviceView(QWidget *parent = nullptr);

    static ZTVerifyingDeviceView *verifyViewAtView(QWidget *superview, const QString &titleKey,
                                                   const ZTDeviceModelPtr &device, Completion completion);
    static ZTVerifyingDeviceView *verifyingDevice(const ZTDeviceModelPtr &device, QWidget *superview,
                                                  Completion completion)
    {
        return verifyViewAtView(superview, QString(), device, std::move(completion));
    }

    void ok();
    void cancel();

    ZTDeviceModelPtr device() const { return m_device; }
    QString titleLocalKey() const { return m_titleLocalKey; }
    QWidget *contentView() const { return m_contentView; }
    ZTLabel *titleLabel() const { return m_titleLabel; }
    ZTTextField *accountTextField() const { return m_accountTextField; }
    ZTSecureTextField *passwordTextField() const { return m_passwordTextField; }
    ZTButton *okButton() const { return m_okButton; }
    ZTButton *cancelButton() const { return m_cancelButton; }

    void textFieldDidChange(ZTTextField *) override { updateOKButton(); }
    bool textFieldShouldReturn(KKTextField *field) override;
    bool textFieldShouldInsertTab(KKTextField *field) override;

protected:
    void initSubviews() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateOKButton();
    void applyColours(bool dark);
    void removeSelf();

    ZTDeviceModelPtr m_device;
    QString m_titleLocalKey;
    Completion m_block;
    bool m_dark = false;
    bool m_done = false;
    QWidget *m_contentView = nullptr;
    ZTLabel *m_titleLabel = nullptr;
    ZTTextField *m_accountTextField = nullptr;
    ZTSecureTextField *m_passwordTextField = nullptr;
    ZTButton *m_okButton = nullptr;
    ZTButton *m_cancelButton = nullptr;
    QList<QWidget *> m_lineViews;
};
