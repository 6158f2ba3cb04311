/*
 * Builds the settings page: a sign-out button in the toolbar and a stack view of four sections
 * (header; language and automatic-export rows; three support rows; a faded footer). layoutPage
 * puts the stack under the toolbar and the button at the toolbar's right, and it runs from
 * initConstraints, on resize and after text changes. Row clicks open the export window or hand a
 * mail, telephone or web link to ZTSettingsShellLinks. Sign-out passes through two confirmations
 * before it ends the session, shows the login window and closes this one.
 */
#include "Settings/MVSettingsViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVThemeIconButton.h"
#include "Base/Stack/MVStackView.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTColorFunctions.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/User/ZTUserModel.h"
#include "Settings/MVSettingsLanguageCell.h"
#include "Settings/MVSettingsViewCell.h"
#include "Settings/MVSettingsViewHeader.h"
#include "Settings/ZTSettingsShellLinks.h"
#include "Settings/ZTSupportContacts.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

MVSettingsViewController::MVSettingsViewController()
{
    setObjectName(QStringLiteral("MVSettingsViewController"));
    setAutoFillBackground(true);
}

QString MVSettingsViewController::footerText()
{
    QString text;
    const QString filing = ZTLocalizedString(QStringLiteral("merova_record_filing"));
    if (!filing.isEmpty())
        text = filing + QLatin1Char('\n');
    return text + ZTHelper::copyright();
}

void MVSettingsViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    // The toolbar must exist before the sign-out button is parented on it.
    initToolbarAndConstraintsWithParentView(this);

    m_logoutButton = new MVThemeIconButton(toolbar());
    m_logoutButton->setIconPosition(0);
    // The 20 px paddings on each side are the 40 that layoutPage adds to the text width.
    m_logoutButton->setPadding(QMarginsF(20, 0, 20, 0));
    QFont font = m_logoutButton->font();
    font.setPixelSize(11);
    m_logoutButton->setFont(font);
    connect(m_logoutButton, &MVThemeIconButton::clicked, this, &MVSettingsViewController::logoutButtonClick);

    m_stackView = KKMake<MVStackView>(this);

    m_header = KKMake<MVSettingsViewHeader>();
    m_languageCell = KKMake<MVSettingsLanguageCell>();
    // The empty detail string leaves the export row without detail text.
    m_automaticExportCell = MVStackControlCell::cellWithTitleKey<MVSettingsViewCell>(
        QStringLiteral("text_automatic_export"), QString(), this,
        [this](MVStackControlCell *) { automaticExportCellClick(); });
    m_supportCells = {
        MVStackControlCell::cellWithTitleKey<MVSettingsViewCell>(
            QStringLiteral("text_tech_support_email"), ZTSupportContacts::supportEmail(), this,
            [this](MVStackControlCell *) { emailCellClick(); }),
        MVStackControlCell::cellWithTitleKey<MVSettingsViewCell>(
            QStringLiteral("text_service_hotline"), ZTSupportContacts::hotlineDisplay(), this,
            [this](MVStackControlCell *) { hotlineCellClick(); }),
        MVStackControlCell::cellWithTitleKey<MVSettingsViewCell>(
            QStringLiteral("text_official_website"), ZTSupportContacts::websiteAddress(), this,
            [this](MVStackControlCell *) { officialWebsiteCellClick(); }),
    };

    // Its text is set in updateLocalizableStrings, with the other localised strings.
    m_footerView = new QLabel;
    m_footerView->setAlignment(Qt::AlignCenter);
    m_footerView->setWordWrap(true);
    m_footerView->setTextFormat(Qt::PlainText);
    // The effect belongs to the label and fades the whole footer to 30% opacity.
    auto *faded = new QGraphicsOpacityEffect(m_footerView);
    faded->setOpacity(0.3);
    m_footerView->setGraphicsEffect(faded);

    QList<QWidget *> support;
    // The support cells are copied into a QWidget list, the type MVStackItem is given.
    for (MVSettingsViewCell *cell : std::as_const(m_supportCells))
        support.append(cell);
    // The order of items here is the order of the sections on the page.
    m_stackView->setItems({MVStackItem(QList<QWidget *>{m_header}),
                           MVStackItem(QList<QWidget *>{m_languageCell, m_automaticExportCell}),
                           MVStackItem(support), MVStackItem(m_footerView)});
}

void MVSettingsViewController::initConstraints()
{
    MVBaseViewController::initConstraints();
    layoutPage();
}

void MVSettingsViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutPage();
}

void MVSettingsViewController::layoutPage()
{
    // Resizes can come before initSubviews has made the stack.
    if (!m_stackView)
        return;
    // bottom() is inclusive, so a toolbar 52 high at y 0 has bottom 51 and the stack starts at 52.
    const int top = toolbar()->geometry().bottom() + 1;
    // qMax stops the height going negative when the page is shorter than the toolbar.
    m_stackView->setGeometry(0, top, width(), qMax(0, height() - top));
    // The text sits at the left padding: the pill is as wide as the text and its padding.
    const int buttonWidth = QFontMetrics(m_logoutButton->font()).horizontalAdvance(m_logoutButton->text()) + 40;
    // The button is 26 high, centred in the toolbar, 20 px from its right: a text advance of 60
    // gives width 100, so on an 800-wide toolbar it sits at x 680.
    m_logoutButton->setGeometry(toolbar()->width() - 20 - buttonWidth, (toolbar()->height() - 26) / 2, buttonWidth,
                                26);
}

void MVSettingsViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    toolbarTitleLabel()->setText(ZTLocalizedString(QStringLiteral("text_set_up")));
    m_logoutButton->setText(ZTLocalizedString(QStringLiteral("text_sign_out")));
    m_footerView->setText(footerText());
    // New texts change the button width and row contents, so the page and then the stack's items
    // are laid out again.
    layoutPage();
    m_stackView->layoutItems();
}

void MVSettingsViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(ZTColor::kBackgroundLight, ZTColor::kBackgroundDark));
    setPalette(palette);
}

void MVSettingsViewController::automaticExportCellClick()
{
    // m_faxExportWindowController is a QPointer and goes null when its controller is destroyed; a
    // new one is then made, otherwise the existing window is shown again.
    if (!m_faxExportWindowController) {
        // Made through the page's window controller when there is one, otherwise on its own.
        if (ZTWindowController *home = ZTWinCtrl(this))
            m_faxExportWindowController = home->newWindowWithControllerClass<ZTFaxExportWC>();
        else
            m_faxExportWindowController = KKMake<ZTFaxExportWC>();
    }
    m_faxExportWindowController->showWindow();
}

void MVSettingsViewController::emailCellClick()
{
    ZTSettingsShellLinks::openLink(ZTSupportContacts::emailURL(ZTSupportContacts::supportEmail()));
}

void MVSettingsViewController::hotlineCellClick()
{
    ZTSettingsShellLinks::openLink(ZTSupportContacts::telephoneURL(ZTSupportContacts::hotlineDialling()));
}

void MVSettingsViewController::officialWebsiteCellClick()
{
    ZTSettingsShellLinks::openLink(ZTSupportContacts::websiteURL(ZTSupportContacts::websiteAddress()));
}

void MVSettingsViewController::logoutButtonClick()
{
    // The page can be gone when a callback runs, so each callback checks the guarded pointer
    // first.
    QPointer<MVSettingsViewController> self(this);
    ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_ask_quit_and_change_other_account"), [self](bool yes) {
        if (!self || !yes)
            return;
        // Open compose windows ask their own question first; one kept open keeps the session.
        ZTWindowController::askOpenWindowsToClose(ZTWindowController::CloseReason::SignOut, [self](bool allMayClose) {
            if (!self || !allMayClose)
                return;
            // With no stored user the logout call is skipped, but the login window is still shown.
            if (const ZTUserModelPtr user = ZTDAO::DAO().user())
                user->logout();
            ZTSettingsShellLinks::callShowLoginWindow();
            // The home window closes only after the login window has been asked to show.
            ZTCloseViewWindow(self);
        });
    });
}
