/*
 * Builds the help pane: a bold title above a card with two clickable rows, showing the support
 * e-mail address and the displayed hotline number. Each click turns its value into a mail or
 * telephone link through ZTSupportContacts and opens it through the shell links. The title sits
 * outside the card, in the 30-pixel band above it.
 */
#include "Settings/ZTSettingHelpView.h"

#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Settings/ZTSettingRowView.h"
#include "Settings/ZTSettingsShellLinks.h"
#include "Settings/ZTSupportContacts.h"

#include <QLabel>

ZTSettingHelpView::ZTSettingHelpView(QWidget *parent)
    : ZTSettingPaneView(parent)
{
}

void ZTSettingHelpView::initSubviews()
{
    ZTSettingPaneView::initSubviews();
    m_titleLabel = new QLabel(this);
    m_titleLabel->setTextFormat(Qt::PlainText);
    QFont font = m_titleLabel->font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    m_titleLabel->setFont(font);
    m_emailView = makeRow();
    // The e-mail row draws a separator line to divide it from the phone row below; the last row
    // draws none.
    m_emailView->setSeparator(1);
    m_emailView->setStyle(1);
    m_emailView->setAccessory(1);
    m_emailView->detailLabel()->setText(ZTSupportContacts::supportEmail());
    m_emailView->setAction([this] { emailViewClicked(); });
    m_phoneView = makeRow();
    m_phoneView->setSeparator(0);
    m_phoneView->setStyle(1);
    m_phoneView->setAccessory(1);
    m_phoneView->detailLabel()->setText(ZTSupportContacts::hotlineDisplay());
    m_phoneView->setAction([this] { phoneViewClicked(); });
}

QRect ZTSettingHelpView::contentFrame() const
{
    // The card starts at y 30, below the title (10 to 28), and is two rows tall: e-mail first,
    // then phone.
    return QRect(0, 30, width(), 2 * ZTSettingRowView::kHeight);
}

void ZTSettingHelpView::layoutPane()
{
    ZTSettingPaneView::layoutPane();
    // The title is inset 4 pixels on each side.
    m_titleLabel->setGeometry(4, 10, width() - 8, 18);
    layoutRows({m_emailView, m_phoneView});
}

void ZTSettingHelpView::updateLocalizableStrings()
{
    ZTSettingPaneView::updateLocalizableStrings();
    m_titleLabel->setText(ZTLocalizedString(QStringLiteral("text_help")));
    m_emailView->label()->setText(ZTLocalizedString(QStringLiteral("text_tech_support_email")));
    m_phoneView->label()->setText(ZTLocalizedString(QStringLiteral("text_service_hotline")));
    // The rows are restyled after their label texts change so each one reruns its layout and the
    // right-aligned details fit beside the new label widths.
    m_emailView->setStyle(1);
    m_phoneView->setStyle(1);
}

void ZTSettingHelpView::setUpAppearanceLightMode()
{
    ZTSettingPaneView::setUpAppearanceLightMode();
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    m_titleLabel->setPalette(palette);
}

void ZTSettingHelpView::setUpAppearanceDarkMode()
{
    ZTSettingPaneView::setUpAppearanceDarkMode();
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_titleLabel->setPalette(palette);
}

void ZTSettingHelpView::emailViewClicked()
{
    ZTSettingsShellLinks::openLink(ZTSupportContacts::emailURL(ZTSupportContacts::supportEmail()));
}

void ZTSettingHelpView::phoneViewClicked()
{
    // The link dials the hotlineDialling form, not the hotlineDisplay text shown in the row, so
    // the shown number and the dialled number can be written differently.
    ZTSettingsShellLinks::openLink(ZTSupportContacts::telephoneURL(ZTSupportContacts::hotlineDialling()));
}
