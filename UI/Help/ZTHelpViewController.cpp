/*
 * Builds the help page from a fixed version band at the top and a scrolling tile grid below it.
 * setUpUI creates the views and the e-mail tile. updateTiles fills in the tile texts, creates or
 * deletes the hotline tile according to the interface language, and then calls layoutTiles.
 * layoutTiles places the band and leaves the placement of the tiles to the auto-layout view. The
 * hotline tile is held in a QPointer and built on demand by phoneButton, so it can be deleted and
 * made again when the language changes.
 */
#include "Help/ZTHelpViewController.h"

#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Base/ZTView.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Help/ZTHelpItemCell.h"
#include "Base/Scroll/ZTAutoLayoutView.h"
#include "Base/Scroll/ZTClipView.h"
#include "Settings/ZTSettingsShellLinks.h"
#include "Settings/ZTSupportContacts.h"

#include <QIcon>
#include <QLabel>
#include <QResizeEvent>

namespace {

// Tiles stretch from 250 to 350 wide; both sizes are 90 high, so every tile stays 90 high.
constexpr QSizeF kMinTile(250, 90);
constexpr QSizeF kMaxTile(350, 90);

} // namespace

ZTHelpViewController::ZTHelpViewController()
{
    setObjectName(QStringLiteral("ZTHelpViewController"));
    setAutoFillBackground(true);
}

void ZTHelpViewController::setUpUI()
{
    m_versionBGView = KKMake<ZTView>(this);
    m_versionImageView = new QLabel(m_versionBGView);
    m_versionImageView->setPixmap(QIcon(QStringLiteral(":/images/AppIcon.svg")).pixmap(52, 52));
    m_versionImageView->setAlignment(Qt::AlignCenter);
    m_versionLabel = new QLabel(m_versionBGView);
    m_versionLabel->setAlignment(Qt::AlignCenter);
    // Plain-text format keeps the version string from being read as markup.
    m_versionLabel->setTextFormat(Qt::PlainText);
    QFont font = m_versionLabel->font();
    font.setPixelSize(14);
    m_versionLabel->setFont(font);
    m_versionLabel->setText(QStringLiteral("Merova\u00AE %1").arg(ZTHelper::applicationVersion()));

    m_bandSeparator = new QWidget(this);
    m_bandSeparator->setAutoFillBackground(true);
    // The tiles stand in a grid of equal tiles that scrolls downwards.
    m_autoLayoutView = KKMake<ZTAutoLayoutView>(this);
    m_autoLayoutView->setInterval(kTileInterval);
    m_autoLayoutView->setMinSize(kMinTile);
    m_autoLayoutView->setMaxSize(kMaxTile);
    m_autoLayoutView->clipView()->viewport()->setAutoFillBackground(true);
    m_document = m_autoLayoutView->documentView();
    m_document->setAutoFillBackground(true);

    // The e-mail tile lasts for the life of the page; its texts are set in updateTiles and
    // setUpLocalizableStrings.
    m_supportEmailButton = KKMake<ZTHelpItemCell>();
    m_autoLayoutView->addSubviewToDocumentView(m_supportEmailButton);
    m_supportEmailButton->setImage(QStringLiteral("EmailRose"));
    m_supportEmailButton->addTarget(this, [this](ZTViewButton *) { supportEmailButtonClicked(); }, 0);
    // This first call to updateTiles also lays the page out once before any resize.
    updateTiles();
}

ZTHelpItemCell *ZTHelpViewController::phoneButton()
{
    // The tile is created once and added to the document view. Later calls return the same tile
    // until it is deleted, at which point the QPointer turns null.
    if (!m_phoneButton) {
        m_phoneButton = KKMake<ZTHelpItemCell>();
        m_autoLayoutView->addSubviewToDocumentView(m_phoneButton);
        m_phoneButton->setImage(QStringLiteral("PhoneRose"));
        m_phoneButton->addTarget(this, [this](ZTViewButton *) { phoneButtonClicked(); }, 0);
        m_phoneButton->textLabel()->setText(ZTLocalizedString(QStringLiteral("text_service_hotline")));
        m_phoneButton->detailTextLabel()->setText(ZTSupportContacts::hotlineDisplay());
    }
    return m_phoneButton;
}

QList<ZTHelpItemCell *> ZTHelpViewController::tiles() const
{
    QList<ZTHelpItemCell *> tiles;
    // Tiles come in the document's child order, and hidden tiles are skipped.
    for (QObject *child : m_document->children()) {
        if (auto *tile = qobject_cast<ZTHelpItemCell *>(child); tile && !tile->isHidden())
            tiles.append(tile);
    }
    return tiles;
}

void ZTHelpViewController::updateTiles()
{
    m_supportEmailButton->detailTextLabel()->setText(ZTSupportContacts::supportEmail());
    // The hotline answers in Simplified Chinese only.
    if (ZTHelper::helper().alikeLanguage() == 2) {
        ZTHelpItemCell *phone = phoneButton();
        phone->show();
    } else if (m_phoneButton) {
        // The tile leaves the grid before it is deleted. Deleting it also nulls m_phoneButton, so
        // phoneButton will build a fresh tile later.
        m_autoLayoutView->removeSubviewFromDocumentView(m_phoneButton);
        delete m_phoneButton.data();
    }
    layoutTiles();
}

void ZTHelpViewController::layoutTiles()
{
    // Nothing is placed until setUpUI has built the views, for example on an early resize.
    if (!m_autoLayoutView)
        return;
    m_versionBGView->setGeometry(0, 0, width(), kVersionBandHeight);
    m_versionImageView->setGeometry(0, 14, width(), 56);
    m_versionLabel->setGeometry(0, 74, width(), 22);
    m_bandSeparator->setGeometry(0, kVersionBandHeight, width(), 1);
    // The grid starts under the 1-pixel separator, at 105, and takes the rest of the height, never
    // less than 0.
    m_autoLayoutView->setGeometry(0, kVersionBandHeight + 1, width(), qMax(0, height() - kVersionBandHeight - 1));

    m_autoLayoutView->layoutTiles();
}

void ZTHelpViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutTiles();
}

void ZTHelpViewController::setUpLocalizableStrings()
{
    // The e-mail title is set first. updateTiles may then create the hotline tile, which gets its
    // title in phoneButton, and the last step retitles an existing hotline tile for the new
    // language.
    m_supportEmailButton->textLabel()->setText(ZTLocalizedString(QStringLiteral("text_tech_support_email")));
    updateTiles();
    if (m_phoneButton)
        m_phoneButton->textLabel()->setText(ZTLocalizedString(QStringLiteral("text_service_hotline")));
}

void ZTHelpViewController::supportEmailButtonClicked()
{
    // Each click hands a URL built from the support contacts to the shell-link opener.
    ZTSettingsShellLinks::openLink(ZTSupportContacts::emailURL(ZTSupportContacts::supportEmail()));
}

void ZTHelpViewController::phoneButtonClicked()
{
    ZTSettingsShellLinks::openLink(ZTSupportContacts::telephoneURL(ZTSupportContacts::hotlineDialling()));
}

void ZTHelpViewController::setBackground(QWidget *widget, const QColor &color)
{
    // Only the Window role changes; it shows because these widgets fill their own background.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

void ZTHelpViewController::setUpAppearanceLightMode()
{
    // Each theme hook colours the page, the band, the document, the separator, the scroll viewport
    // and the version text together, so switching themes leaves none of them in the old colours.
    setBackground(this, ZTColorWithHex(0xECEDF0));
    m_versionBGView->setBackgroundColor(Qt::white);
    setBackground(m_document, Qt::white);
    setBackground(m_bandSeparator, ZTColorWithHex(ZTColor::kSeparatorLight));
    setBackground(m_autoLayoutView->clipView()->viewport(), Qt::white);
    QPalette palette = m_versionLabel->palette();
    palette.setColor(QPalette::WindowText, ZTColorWithHex(0x333333));
    m_versionLabel->setPalette(palette);
}

void ZTHelpViewController::setUpAppearanceDarkMode()
{
    setBackground(this, ZTColorWithHex(0x222222));
    m_versionBGView->setBackgroundColor(ZTDeviceColorWithHex(0x353535));
    setBackground(m_document, ZTColorWithHex(0x222222));
    setBackground(m_bandSeparator, ZTColorWithHex(0x2C2C2C));
    setBackground(m_autoLayoutView->clipView()->viewport(), ZTColorWithHex(0x222222));
    QPalette palette = m_versionLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_versionLabel->setPalette(palette);
}
