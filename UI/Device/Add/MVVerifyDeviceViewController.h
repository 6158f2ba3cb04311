#pragma once

#include "Base/Controller/MVBaseViewController.h"

#include <QPointer>
#include <functional>

class QLabel;
class MVCancelButton;
class MVConfirmButton;
class MVPasswordTextField;
class MVTextField;

// The content of the device account panel: a prompt, account and password
// fields, an error line and Cancel / OK. It checks nothing itself: OK hands
// the two texts to the caller with a reply, spins until the reply comes, then
// closes on success or shows the caller's failure text.
class MVVerifyDeviceViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    // reply(success, message): the caller's verdict on one confirm.
    using Reply = std::function<void(bool success, const QString &message)>;
    // Response 1 with the texts as typed and a reply; 0 (no texts) when the
    // panel closes.
    using CompletionHandler =
        std::function<void(int response, const QString &account, const QString &password, const Reply &reply)>;

    explicit MVVerifyDeviceViewController(QWidget *parent = nullptr);

    static constexpr int kWidth = 300;
    static constexpr int kHeight = 240;

    void setTitleKey(const QString &titleKey, CompletionHandler handler);
    const CompletionHandler &completionHandler() const { return m_completionHandler; }

    void confirmButtonClick();
    void setErrorMessage(const QString &message);
    void updateConfirmButton();
    // The content size for the error text now shown.
    QSize contentSize() const;

    // Asked to size the sheet when the error line grows or shrinks.
    std::function<void(QSize)> contentSizeChanged;

    QLabel *titleLabel() const { return m_titleLabel; }
    MVTextField *accountTextField() const { return m_accountTextField; }
    MVPasswordTextField *passwordTextField() const { return m_passwordTextField; }
    QLabel *errorMessageLabel() const { return m_errorMessageLabel; }
    MVCancelButton *cancelButton() const { return m_cancelButton; }
    MVConfirmButton *confirmButton() const { return m_confirmButton; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void textDidChange();
    int errorHeight() const;

    QString m_titleKey;
    CompletionHandler m_completionHandler;
    QWidget *m_titleContainerView = nullptr;
    QLabel *m_titleLabel = nullptr;
    MVTextField *m_accountTextField = nullptr;
    MVPasswordTextField *m_passwordTextField = nullptr;
    QLabel *m_errorMessageLabel = nullptr;
    MVCancelButton *m_cancelButton = nullptr;
    MVConfirmButton *m_confirmButton = nullptr;
};
