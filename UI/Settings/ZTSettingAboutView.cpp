#include "Settings/ZTSettingAboutView.h"

#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Settings/ZTSettingRowView.h"
#include "Settings/ZTSettingsShellLinks.h"
#include "Settings/ZTSupportContacts.h"

#include <QLabel>

ZTSettingAboutView::ZTSettingAboutView(QWidget *parent)
    : ZTSettingPaneView(parent)
{
}

void ZTSettingAboutView::initSubviews()
{
    ZTSettingPaneView::initSubviews();
    m_webView = makeRow();
    // This is the only row, so it draws no bottom separator. Style 1 right-aligns the address as
    // detail text, and accessory 1 reserves room for the chevron and draws it.
    m_webView->setSeparator(0);
    m_webView->setStyle(1);
    m_webView->setAccessory(1);
    m_webView->detailLabel()->setText(ZTSupportContacts::websiteAddress());
    m_webView->setAction([this] { webViewClicked(); });
    m_recordFilingLabel = new QLabel(this);
    m_copyrightLabel = new QLabel(this);
    for (QLabel *label : {m_recordFilingLabel, m_copyrightLabel}) {
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        QFont font = label->font();
        font.setPixelSize(11);
        label->setFont(font);
    }
}

QRect ZTSettingAboutView::contentFrame() const
{
    // The card starts 22 pixels down and is exactly one row tall; the footer labels are placed by
    // fixed y values below it.
    return QRect(0, 22, width(), ZTSettingRowView::kHeight);
}

void ZTSettingAboutView::layoutPane()
{
    ZTSettingPaneView::layoutPane();
    layoutRows({m_webView});
    const bool filing = !m_recordFilingLabel->text().isEmpty();
    m_recordFilingLabel->setVisible(filing);
    m_recordFilingLabel->setGeometry(0, 84, width(), 18);
    m_copyrightLabel->setGeometry(0, filing ? 104 : 84, width(), 18);
}

void ZTSettingAboutView::updateLocalizableStrings()
{
    ZTSettingPaneView::updateLocalizableStrings();
    m_webView->label()->setText(ZTLocalizedString(QStringLiteral("text_official_website")));
    // The style is set again after the label text changes because setStyle is what reruns the
    // row's layout for the new label width.
    m_webView->setStyle(1);
    m_recordFilingLabel->setText(ZTLocalizedString(QStringLiteral("merova_record_filing")));
    m_copyrightLabel->setText(ZTHelper::copyright());
    layoutPane();
}

void ZTSettingAboutView::setFooterColour(const QColor &colour)
{
    for (QLabel *label : {m_recordFilingLabel, m_copyrightLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
}

void ZTSettingAboutView::setUpAppearanceLightMode()
{
    ZTSettingPaneView::setUpAppearanceLightMode();
    setFooterColour(ZTColorWithHex(0x8A8A8E));
}

void ZTSettingAboutView::setUpAppearanceDarkMode()
{
    ZTSettingPaneView::setUpAppearanceDarkMode();
    setFooterColour(ZTColorWithHex(0x8E8E93));
}

void ZTSettingAboutView::webViewClicked()
{
    ZTSettingsShellLinks::openLink(ZTSupportContacts::websiteURL(ZTSupportContacts::websiteAddress()));
}
