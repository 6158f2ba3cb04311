/*
 * Builds the update notice: an icon and a bold title above the release notes, with Skip on the
 * left and Later and Upgrade on the right. setVersion stores the version and fills in the title
 * and notes. updateLocalizableStrings refills the button labels, the window title and the title,
 * which it rebuilds from the stored version, so a language change keeps the version number. Store
 * pages open through one process-wide, replaceable opener. Later, Skip and the close button only
 * hide the window and never destroy it, so the controller and its version survive for a later
 * showing.
 */
#include "Update/ZTUpdateAppWinCtrl.h"

#include "Appearance/KKAppearanceManager.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Service/Version/ZTVersionManager.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A function-local static, so the opener exists on first use and is shared by every window; it
// starts as the desktop's URL handler.
std::function<bool(const QUrl &)> &urlOpener()
{
    static std::function<bool(const QUrl &)> opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

} // namespace

void ZTUpdateAppWinCtrl::setURLOpener(std::function<bool(const QUrl &)> opener)
{
    // An empty function puts the default back instead of being stored, so upgradeButtonClicked
    // never calls an empty std::function.
    urlOpener() = opener ? std::move(opener) : [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

ZTUpdateAppWinCtrl::ZTUpdateAppWinCtrl()
{
    resize(520, 360);
    setMinimumSize(420, 300);
}

void ZTUpdateAppWinCtrl::initSubviews()
{
    m_iconView = new QLabel;
    m_iconView->setPixmap(QIcon(QStringLiteral(":/images/AppIcon.svg")).pixmap(64, 64));
    m_iconView->setFixedSize(64, 64);
    m_titleLabel = new QLabel;
    // Plain text format keeps the version inserted into the title from being read as markup.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setWordWrap(true);
    QFont headline = m_titleLabel->font();
    headline.setPixelSize(15);
    headline.setBold(true);
    m_titleLabel->setFont(headline);

    m_notesView = new QTextBrowser;
    m_notesView->setOpenLinks(false);
    m_notesView->setFrameShape(QFrame::NoFrame);
    QFont notes = m_notesView->font();
    notes.setPixelSize(14);
    m_notesView->setFont(notes);

    m_skipButton = new QPushButton;
    m_laterButton = new QPushButton;
    m_upgradeButton = new QPushButton;
    m_upgradeButton->setDefault(true);
    connect(m_upgradeButton, &QPushButton::clicked, this, &ZTUpdateAppWinCtrl::upgradeButtonClicked);
    connect(m_laterButton, &QPushButton::clicked, this, &ZTUpdateAppWinCtrl::laterButtonClicked);
    connect(m_skipButton, &QPushButton::clicked, this, &ZTUpdateAppWinCtrl::skipButtonClicked);

    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    auto *header = new QHBoxLayout;
    header->setSpacing(16);
    header->addWidget(m_iconView, 0, Qt::AlignTop);
    header->addWidget(m_titleLabel, 1);
    layout->addLayout(header);
    // Stretch factor 1 gives the notes all the height that the header and buttons leave.
    layout->addWidget(m_notesView, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_skipButton);
    // The stretch pushes Later and Upgrade to the right edge, away from Skip.
    buttons->addStretch();
    buttons->addWidget(m_laterButton);
    buttons->addSpacing(8);
    buttons->addWidget(m_upgradeButton);
    layout->addLayout(buttons);
}

void ZTUpdateAppWinCtrl::setVersion(const ZTVersion &version)
{
    m_version = version;
    setUpTitleLabel();
    // Release notes come from the store: shown as plain text.
    m_notesView->setPlainText(version.releaseNotes());
}

void ZTUpdateAppWinCtrl::setUpTitleLabel()
{
    // Also called from updateLocalizableStrings, so the title follows the language with the
    // version it already holds.
    m_titleLabel->setText(
        ZTLocalizedStringWithArguments(QStringLiteral("tips_remind_update"), {m_version.version()}));
}

void ZTUpdateAppWinCtrl::updateLocalizableStrings()
{
    m_upgradeButton->setText(ZTLocalizedString(QStringLiteral("action_upgrade")));
    m_laterButton->setText(ZTLocalizedString(QStringLiteral("action_later")));
    m_skipButton->setText(ZTLocalizedString(QStringLiteral("action_skip")));
    setWindowTitle(ZTLocalizedString(QStringLiteral("action_app_update")));
    setUpTitleLabel();
}

void ZTUpdateAppWinCtrl::updateAppearance()
{
    // Window and Base get the same grey in light mode and near-black in dark mode, so the notes
    // view blends into the window. Auto-fill makes the window paint that background itself.
    const bool light = KKIsLightAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, light ? QColor(0xE7, 0xE7, 0xE7) : QColor(0x22, 0x22, 0x22));
    palette.setColor(QPalette::WindowText, light ? Qt::black : Qt::white);
    palette.setColor(QPalette::Base, light ? QColor(0xE7, 0xE7, 0xE7) : QColor(0x22, 0x22, 0x22));
    palette.setColor(QPalette::Text, light ? Qt::black : Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
}

void ZTUpdateAppWinCtrl::upgradeButtonClicked()
{
    // Only a secure store page is opened; anything else from the lookup is ignored.
    const QUrl url = m_version.appStoreURL();
    // The opener's result is ignored, and the window stays open either way.
    if (url.isValid() && url.scheme() == QStringLiteral("https"))
        urlOpener()(url);
}

void ZTUpdateAppWinCtrl::laterButtonClicked()
{
    hidden();
}

void ZTUpdateAppWinCtrl::skipButtonClicked()
{
    // The version this window shows, whoever offered it.
    ZTVersionManager::ignore(m_version);
    // Hidden only after the version is recorded, so the window never disappears without the skip
    // having been noted.
    hidden();
}

bool ZTUpdateAppWinCtrl::windowShouldClose()
{
    hidden();
    // Returning false refuses the close, so the window is only hidden and its controller stays
    // alive.
    return false;
}
