/*
 * Creates the three text fields of an account-making page directly on that page, each with the
 * page's delegate, and offers checks, layout, localisation and enabling over all three at once.
 * The two password fields hide their text, and the object itself is a child of the page, so the
 * page's lifetime bounds it.
 */
#include "Account/MVNamePasswordFields.h"

#include "Base/TextField/MVTextField.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QLineEdit>

MVNamePasswordFields::MVNamePasswordFields(QWidget *page, KKTextFieldDelegate *delegate) : QObject(page)
{
    m_nameTextField = KKMake<MVTextField>(page);
    m_nameTextField->setObjectName(QStringLiteral("nameTextField"));
    m_passwordTextField = KKMake<MVTextField>(page);
    m_passwordTextField->setObjectName(QStringLiteral("passwordTextField"));
    m_passwordTextField->setSecureTextEntry(true);
    m_confirmPasswordTextField = KKMake<MVTextField>(page);
    m_confirmPasswordTextField->setObjectName(QStringLiteral("confirmPasswordTextField"));
    m_confirmPasswordTextField->setSecureTextEntry(true);
    for (MVTextField *field : {m_nameTextField, m_passwordTextField, m_confirmPasswordTextField})
        field->setDelegate(delegate);
    // Tab goes round: name, password, repeated password, name.
    QWidget::setTabOrder(m_nameTextField->textField(), m_passwordTextField->textField());
    QWidget::setTabOrder(m_passwordTextField->textField(), m_confirmPasswordTextField->textField());
}

bool MVNamePasswordFields::isFilled() const
{
    // Only emptiness is checked; spaces count as text, and equality of the passwords is left to
    // passwordsMatch.
    return !m_nameTextField->text().isEmpty() && !m_passwordTextField->text().isEmpty()
        && !m_confirmPasswordTextField->text().isEmpty();
}

bool MVNamePasswordFields::passwordsMatch() const
{
    // Exact comparison; two empty fields also match, so this alone does not show that a password
    // was entered.
    return m_passwordTextField->text() == m_confirmPasswordTextField->text();
}

int MVNamePasswordFields::layout(int x, int top, int width, int height, int gap)
{
    int y = top;
    for (MVTextField *field : {m_nameTextField, m_passwordTextField, m_confirmPasswordTextField}) {
        field->setGeometry(x, y, width, height);
        y += height + gap;
    }
    // The trailing gap is taken off: with top 10, height 36 and gap 12 the fields sit at 10, 58
    // and 106, y ends at 154 and 142 is returned, the third field's bottom.
    return y - gap;
}

void MVNamePasswordFields::updateLocalizableStrings()
{
    m_nameTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_name")));
    m_passwordTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password")));
    m_confirmPasswordTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password_again")));
}

void MVNamePasswordFields::setInputEnabled(bool enabled)
{
    for (MVTextField *field : {m_nameTextField, m_passwordTextField, m_confirmPasswordTextField})
        field->textField()->setEnabled(enabled);
}
