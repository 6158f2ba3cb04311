#pragma once

#include <QObject>

class KKTextFieldDelegate;
class MVTextField;
class QWidget;

// The name, password and repeated-password fields of the account pages that
// make an account. Made on the page, which answers their text delegate.
class MVNamePasswordFields : public QObject
{
    Q_OBJECT
public:
    MVNamePasswordFields(QWidget *page, KKTextFieldDelegate *delegate);

    MVTextField *nameTextField() const { return m_nameTextField; }
    MVTextField *passwordTextField() const { return m_passwordTextField; }
    MVTextField *confirmPasswordTextField() const { return m_confirmPasswordTextField; }

    // All three hold text.
    bool isFilled() const;
    bool passwordsMatch() const;

    // One under the other from top, gap apart; returns the last one's bottom.
    int layout(int x, int top, int width, int height, int gap);
    void updateLocalizableStrings();
    void setInputEnabled(bool enabled);

private:
    MVTextField *m_nameTextField = nullptr;
    MVTextField *m_passwordTextField = nullptr;
    MVTextField *m_confirmPasswordTextField = nullptr;
};
