#pragma once

#include "Base/Controller/MVBaseViewController.h"

#include <functional>

class QLabel;
class MVCancelButton;
class MVConfirmButton;
class MVPasswordTextField;

// The page of the text-input sheet: a title, one plain or secure field, an
// error line, Cancel and a confirm button that turns busy while the caller
// works. The caller's finish block closes the sheet or shows an error under
// the field, which goes again as soon as the user types.
class MVTextInputViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    using Finish = std::function<void(bool success, const QString &errorMessage)>;
    // confirmed, the text, and the finish block (null on cancel).
    using CompletionHandler = std::function<void(bool confirmed, const QString &text, Finish finish)>;

    explicit MVTextInputViewController(QWidget *parent = nullptr);

    void setTitleKey(const QString &titleKey, const QString &placeholderKey, const QString &text,
                     bool isSecureTextEntry, CompletionHandler handler);
    void setCancelButtonTitleKey(const QString &key);
    void setErrorMessage(const QString &message);
    void confirmButtonClick();
    void cancelButtonClick();

    int contentHeight() const;
    bool isBusy() const;

    QLabel *titleLabel() const { return m_titleLabel; }
    MVPasswordTextField *textField() const { return m_textField; }
    QLabel *errorMessageLabel() const { return m_errorMessageLabel; }
    MVCancelButton *cancelButton() const { return m_cancelButton; }
    MVConfirmButton *confirmButton() const { return m_confirmButton; }

    std::function<void()> closeSheet;
    std::function<void(int height)> heightChanged;

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPage();

    QString m_titleKey;
    QString m_placeholderKey;
    QString m_cancelButtonTitleKey;
    CompletionHandler m_completionHandler;
    QLabel *m_titleLabel = nullptr;
    MVPasswordTextField *m_textField = nullptr;
    QLabel *m_errorMessageLabel = nullptr;
    MVCancelButton *m_cancelButton = nullptr;
    MVConfirmButton *m_confirmButton = nullptr;
    quint64 m_requestGeneration = 0;
    bool m_closed = false;
};
