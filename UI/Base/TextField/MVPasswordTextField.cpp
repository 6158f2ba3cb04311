/*
 * Builds the password field: masked entry plus a checkable eye QToolButton in the right view. The
 * button's icon shows its Off image while unchecked and its On image while checked. Each toggle
 * runs buttonClick, which unmasks the text while the eye is checked. setHiddenSecureButton
 * unchecks the eye and masks again, whether it hides or shows the button.
 */
#include "Base/TextField/MVPasswordTextField.h"

#include "Expand/Language/ZTLocalizedString.h"

#include <QToolButton>

MVPasswordTextField::MVPasswordTextField(QWidget *parent)
    : MVTextField(parent)
{
}

void MVPasswordTextField::initSubviews()
{
    MVTextField::initSubviews();
    setSecureTextEntry(true);
    m_button = new QToolButton;
    m_button->setObjectName(QStringLiteral("MVPasswordEyeButton"));
    m_button->setCheckable(true);
    m_button->setAutoRaise(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::PointingHandCursor);
    QIcon icon;
    // Off, the unchecked state, goes with masked text; On, the checked state, goes with visible
    // text.
    icon.addFile(QStringLiteral(":/images/eye_close.svg"), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/images/eye_open.svg"), QSize(), QIcon::Normal, QIcon::On);
    m_button->setIcon(icon);
    m_button->setIconSize(QSize(18, 18));
    m_button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    setRightView(m_button);
    setRightViewSize(QSizeF(22, 22));
    // Hooked to toggled rather than clicked, so a setChecked from code also updates the masking.
    connect(m_button, &QToolButton::toggled, this, [this] { buttonClick(); });
}

void MVPasswordTextField::updateLocalizableStrings()
{
    MVTextField::updateLocalizableStrings();
    // The eye is a picture only: its tool tip names it, for readers too.
    if (m_button)
        m_button->setToolTip(ZTLocalizedString(QStringLiteral("action_show_password")));
}

void MVPasswordTextField::buttonClick()
{
    // If the button is gone (QPointer null), the entry stays masked.
    setSecureTextEntry(!(m_button && m_button->isChecked()));
}

void MVPasswordTextField::setHiddenSecureButton(bool hidden)
{
    m_hiddenSecureButton = hidden;
    if (m_button) {
        m_button->setVisible(!hidden);
        // If the eye was checked, unchecking it emits toggled, which masks the text. The next line
        // masks anyway, covering the unchecked and null cases.
        m_button->setChecked(false);
    }
    setSecureTextEntry(true);
}
