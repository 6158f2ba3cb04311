/*
 * Takes the place of a home page that has no registered screen. It shows a 60-pixel toolbar
 * carrying the page's localised title, and below it a centred, wrapped, grey message saying the
 * screen is not available.
 */
#include "Home/MVPlaceholderPage.h"

#include "Appearance/KKAppearanceManager.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>

// The key is stored and translated in updateLocalizableStrings(), so a language change retitles
// the page.
MVPlaceholderPage::MVPlaceholderPage(const QString &titleKey)
    : m_titleKey(titleKey)
{
}

void MVPlaceholderPage::initSubviews()
{
    initToolbarAndConstraintsWithParentView(this, 60);
    m_message = new QLabel(this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
}

void MVPlaceholderPage::updateLocalizableStrings()
{
    toolbarTitleLabel()->setText(ZTLocalizedString(m_titleKey));
    // adjustSize() refits the label to the newly translated title.
    toolbarTitleLabel()->adjustSize();
    m_message->setText(ZTLocalizedString(QStringLiteral("tips_screen_not_available")));
}

void MVPlaceholderPage::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, KKIsLightAppearance() ? QColor(0x8E, 0x8E, 0x93) : QColor(0x8E, 0x8E, 0x93));
    m_message->setPalette(palette);
}

void MVPlaceholderPage::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // The message fills the area under the 60-pixel toolbar, with 20 pixels of margin on the left
    // and right.
    m_message->setGeometry(20, 60, width() - 40, height() - 60);
}
