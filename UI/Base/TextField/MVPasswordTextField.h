#pragma once

#include "Base/TextField/MVTextField.h"

#include <QPointer>
#include <QToolButton>


// Password entry with an eye button at the right: on shows the text, off
// masks it again. The switch keeps the one line edit, its text and cursor.
// Every start is masked.
class MVPasswordTextField : public MVTextField
{
    Q_OBJECT
public:
    explicit MVPasswordTextField(QWidget *parent = nullptr);

    QToolButton *eyeButton() const { return m_button; }
    bool isSecureButtonHidden() const { return m_hiddenSecureButton; }
    // Hides or shows the eye button; either way the entry goes back to masked.
    void setHiddenSecureButton(bool hidden);

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;

private:
    void buttonClick();

    // Gone when an owner replaces the right view (plain entry).
    QPointer<QToolButton> m_button;
    bool m_hiddenSecureButton = false;
};
