/*
 * The settings page's header row draws the logo centred near its top and the version line under
 * it, at a fixed item height. initSubviews makes both labels, and layoutHeader places them at
 * creation and on each resize. Appearance updates copy the application's text colour into the
 * version label.
 */
#include "Settings/MVSettingsViewHeader.h"

#include "Expand/Language/ZTHelper.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>

namespace {

constexpr int kLogoSide = 72;

} // namespace

MVSettingsViewHeader::MVSettingsViewHeader(QWidget *parent)
    : MVSettingsViewCell(parent)
{
}

void MVSettingsViewHeader::initSubviews()
{
    MVSettingsViewCell::initSubviews();
    // The header asks for its fixed height instead of the usual row height.
    setItemHeight(kHeight);
    m_iconImageView = new QLabel(this);
    m_iconImageView->setAlignment(Qt::AlignCenter);
    m_iconImageView->setPixmap(QIcon(QStringLiteral(":/images/settings_logo.svg")).pixmap(kLogoSide, kLogoSide));
    m_versionLabel = new QLabel(this);
    m_versionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_versionLabel->setTextFormat(Qt::PlainText);
    QFont font = m_versionLabel->font();
    font.setPixelSize(16);
    m_versionLabel->setFont(font);
    // Set only here; updateLocalizableStrings is not overridden, so the text never changes
    // afterwards.
    m_versionLabel->setText(QStringLiteral("Merova\u00AE %1").arg(ZTHelper::applicationVersion()));
    layoutHeader();
}

void MVSettingsViewHeader::updateAppearance()
{
    MVSettingsViewCell::updateAppearance();
    QPalette palette = m_versionLabel->palette();
    // The application palette's WindowText follows light and dark mode, and it is copied in so the
    // label follows too.
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    m_versionLabel->setPalette(palette);
}

void MVSettingsViewHeader::resizeEvent(QResizeEvent *event)
{
    MVSettingsViewCell::resizeEvent(event);
    layoutHeader();
}

void MVSettingsViewHeader::layoutHeader()
{
    // Resizes can come before initSubviews.
    if (!m_iconImageView)
        return;
    // A 400-wide header puts the 72 px logo at x 164, y 20.
    m_iconImageView->setGeometry((width() - kLogoSide) / 2, 20, kLogoSide, kLogoSide);
    // The label's top sits 5 under the logo (its text box, not its baseline).
    const int labelHeight = m_versionLabel->sizeHint().height();
    // The label starts at y 97 (20 + 72 + 5) and spans the full width.
    m_versionLabel->setGeometry(0, 20 + kLogoSide + 5, width(), labelHeight);
}
