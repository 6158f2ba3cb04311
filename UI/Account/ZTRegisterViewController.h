#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Base/TextField/ZTTextFieldDelegate.h"

class QLabel;
class ZTButton;
class ZTSecureTextField;

// The older login window's page on which a local account is made: a name
// and a password typed twice, stored in this computer's database only. On
// success it posts "kZTUserDidCreateNotification" with the new account and
// slides itself out; a name a local account already has (in any letter case)
// is refused on the waiting overlay.
class ZTRegisterViewController : public ZTViewController, public ZTTextFieldDelegate
{
    Q_OBJECT
public:
    explicit ZTRegisterViewController(QWidget *parent = nullptr);

    void OKButtonClicked();

    ZTTextField *accountNameTextField() const { return m_accountNameTextField; }
    ZTSecureTextField *enterPwdTextField() const { return m_enterPwdTextField; }
    ZTSecureTextField *enterPwdAgainTextField() const { return m_enterPwdAgainTextField; }
    ZTButton *OKButton() const { return m_OKButton; }
    QLabel *noteLabel() const { return m_noteLabel; }

    void textFieldDidChange(ZTTextField *textField) override;
    bool textFieldShouldReturn(KKTextField *textField) override;
    bool textFieldShouldInsertTab(KKTextField *textField) override;

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void viewDidAppear() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setNoteColor(const QColor &color);

    ZTTextField *m_accountNameTextField = nullptr;
    ZTSecureTextField *m_enterPwdTextField = nullptr;
    ZTSecureTextField *m_enterPwdAgainTextField = nullptr;
    ZTButton *m_OKButton = nullptr;
    QLabel *m_noteLabel = nullptr;
};
