/*
 * A placeholder settings page that shows a bold, centred title taken from a localisation key and a
 * fixed centred notice, with a stretch above and below so both sit in the middle of the form.
 * setUpUI builds the labels, setUpLocalizableStrings fills their texts and the two appearance
 * methods colour them. The page starts no reads or writes of its own.
 */
#include "Device/ZTDeviceUnavailableVC.h"

#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>
#include <QVBoxLayout>

ZTDeviceUnavailableVC::ZTDeviceUnavailableVC(const QString &titleKey, QWidget *parent)
    : ZTDeviceBaseViewController(parent)
    , m_titleKey(titleKey)
{
}

void ZTDeviceUnavailableVC::setUpUI()
{
    // m_form is what formView hands to the base controller, so both labels are created inside it
    // rather than on the page itself.
    m_form = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(20, 20, 20, 20);
    pageLayout->addWidget(m_form);
    auto *layout = new QVBoxLayout(m_form);
    layout->addStretch(1);
    m_title = new QLabel(m_form);
    QFont font = m_title->font();
    font.setPixelSize(17);
    font.setBold(true);
    m_title->setFont(font);
    m_title->setAlignment(Qt::AlignCenter);
    m_message = new QLabel(m_form);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    layout->addWidget(m_title);
    layout->addSpacing(8);
    layout->addWidget(m_message);
    layout->addStretch(1);
    // The base step runs last, once m_form and both labels exist.
    ZTDeviceBaseViewController::setUpUI();
}

void ZTDeviceUnavailableVC::setUpLocalizableStrings()
{
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    // The key given at construction is looked up again on each call, so a change of language
    // retitles the page.
    m_title->setText(ZTLocalizedString(m_titleKey));
    m_message->setText(ZTLocalizedString(QStringLiteral("tips_screen_not_available")));
}

void ZTDeviceUnavailableVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    // One palette copy serves both labels: the message takes it with grey text, then the copy is
    // recoloured for the title. setPalette keeps its own copy, so the message stays grey.
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, QColor(0x8E, 0x8E, 0x93));
    m_message->setPalette(palette);
    palette.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    m_title->setPalette(palette);
}

void ZTDeviceUnavailableVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, QColor(0x8E, 0x8E, 0x93));
    m_message->setPalette(palette);
    palette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    m_title->setPalette(palette);
}
