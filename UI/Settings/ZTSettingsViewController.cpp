/*
 * Builds and drives the settings page. setUpUI creates the toolbar, the scroll area and a
 * fixed-size column whose five panes are stacked by height. layoutPage places the toolbar, its
 * one-point separator and the scrolled background whenever the size or the sign-out title changes.
 * Sign-out goes through an ask alert and then the open windows' own consent before logouting.
 * logouting also runs directly on the logout notification and guards itself with a flag.
 */
#include "Settings/ZTSettingsViewController.h"

#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTFlippedView.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/User/ZTUserModel.h"
#include "Settings/ZTFaxExportWC.h"
#include "Settings/ZTSettingAboutView.h"
#include "Settings/ZTSettingFaxView.h"
#include "Settings/ZTSettingHeaderView.h"
#include "Settings/ZTSettingHelpView.h"
#include "Settings/ZTSettingLanguageView.h"
#include "Settings/ZTSettingRowView.h"
#include "Settings/ZTSettingsShellLinks.h"

#include <QScrollArea>

namespace {

// The panes' heights, top to bottom; together they fill the 700-point column.
constexpr int kPaneHeights[5] = {200, 75, 120, 120, 185};

} // namespace

ZTSettingsViewController::ZTSettingsViewController()
{
    setObjectName(QStringLiteral("ZTSettingsViewController"));
    setAutoFillBackground(true);
}

void ZTSettingsViewController::setUpUI()
{
    m_topToolbar = new QWidget(this);
    m_topToolbar->setAutoFillBackground(true);
    m_logoutButton = new ZTButton(m_topToolbar);
    m_logoutButton->setTitleColor(Qt::white, ZTButtonStateHover);
    m_logoutButton->setTitleColor(Qt::white, ZTButtonStatePressed);
    m_logoutButton->setBorderColor(ZTColorWithHex(ZTColor::kAccent), ZTButtonStateHover);
    m_logoutButton->setBorderColor(ZTColorWithHex(ZTColor::kAccentPressed), ZTButtonStatePressed);
    m_logoutButton->setBackgroundColor(Qt::transparent, ZTButtonStateNormal);
    m_logoutButton->setBackgroundColor(ZTColorWithHex(ZTColor::kAccent), ZTButtonStateHover);
    m_logoutButton->setBackgroundColor(ZTColorWithHex(ZTColor::kAccentPressed), ZTButtonStatePressed);
    m_logoutButton->setBorderWidth(1);
    m_logoutButton->setCornerRadius(5);
    m_logoutButton->addTarget(this, [this](ZTButton *) { logoutButtonClicked(); });

    m_toolbarSeparator = new QWidget(this);
    m_toolbarSeparator->setAutoFillBackground(true);
    m_bgView = new QWidget(this);
    m_bgView->setAutoFillBackground(true);
    m_scrollView = new QScrollArea(m_bgView);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    // The column keeps its fixed size rather than stretching, so a narrow window scrolls instead
    // of squeezing the panes.
    m_scrollView->setWidgetResizable(false);
    // A column narrower than the visible area stays centred as the window changes.
    m_scrollView->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollView->viewport()->setAutoFillBackground(false);
    m_scrollView->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

    m_contentView = KKMake<ZTFlippedView>();
    // The column is 12 points taller than the panes' 700, leaving that much space below the about
    // pane inside the scroll area.
    m_contentView->resize(kColumnWidth, kColumnHeight + 12);
    m_headerView = KKMake<ZTSettingHeaderView>(m_contentView);
    m_languageView = KKMake<ZTSettingLanguageView>(m_contentView);
    m_faxView = KKMake<ZTSettingFaxView>(m_contentView);
    m_helpView = KKMake<ZTSettingHelpView>(m_contentView);
    m_aboutView = KKMake<ZTSettingAboutView>(m_contentView);
    // Each pane starts where the previous one ended: at 0, 200, 275, 395 and 515, with the last
    // ending at 700.
    int y = 0;
    const QList<QWidget *> panes{m_headerView, m_languageView, m_faxView, m_helpView, m_aboutView};
    for (int i = 0; i < panes.size(); ++i) {
        panes.at(i)->setGeometry(0, y, kColumnWidth, kPaneHeights[i]);
        y += kPaneHeights[i];
    }
    // Clicking the fax pane's export row opens the fax export window, creating it on first use.
    m_faxView->exportView()->setAction([this] { exportViewClicked(); });
    m_scrollView->setWidget(m_contentView);
    m_scrollView->widget()->setAutoFillBackground(false);
}

void ZTSettingsViewController::setUpObserveNotifications()
{
    ZTObject::observeNotification(this, QStringLiteral("kZTUserLogoutNotification"),
                                  [this](const ZTNotification &) { logouting(); });
}

void ZTSettingsViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutPage();
}

void ZTSettingsViewController::layoutPage()
{
    // A resize may arrive before setUpUI has built the toolbar; nothing is placed until it exists.
    if (!m_topToolbar)
        return;
    m_topToolbar->setGeometry(0, 0, width(), kToolbarHeight);
    // The button is 26 high and at least 80 wide. A 60-point title gives 84, placed 20 points from
    // the right edge at y = (50 - 26) / 2 = 12.
    const QSize button = m_logoutButton->sizeHint().expandedTo(QSize(0, 26));
    const int buttonWidth = qMax(button.width() + 24, 80);
    m_logoutButton->setGeometry(width() - 20 - buttonWidth, (kToolbarHeight - 26) / 2, buttonWidth, 26);
    m_toolbarSeparator->setGeometry(0, kToolbarHeight, width(), 1);
    // The background starts under the one-point separator and is clamped to zero height on a
    // window shorter than 51 points.
    m_bgView->setGeometry(0, kToolbarHeight + 1, width(), qMax(0, height() - kToolbarHeight - 1));
    m_scrollView->setGeometry(m_bgView->rect());
}

void ZTSettingsViewController::setUpLocalizableStrings()
{
    m_logoutButton->setTitle(ZTLocalizedString(QStringLiteral("text_sign_out")), ZTButtonStateNormal);
    // A new title changes the button's size hint, so the toolbar is laid out again.
    layoutPage();
}

void ZTSettingsViewController::setBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

void ZTSettingsViewController::setUpAppearanceLightMode()
{
    setBackground(this, ZTDeviceColorWithHex(0xE7E7E7));
    setBackground(m_bgView, ZTDeviceColorWithHex(0xF6F7F9));
    setBackground(m_topToolbar, Qt::white);
    setBackground(m_toolbarSeparator, ZTColorWithHex(ZTColor::kSeparatorLight));
    // A grey that reads as enabled on the white bar (4.5:1 and more).
    m_logoutButton->setTitleColor(ZTColorWithHex(0x636366), ZTButtonStateNormal);
    m_logoutButton->setBorderColor(ZTColorWithHex(0x636366), ZTButtonStateNormal);
}

void ZTSettingsViewController::setUpAppearanceDarkMode()
{
    setBackground(this, ZTDeviceColorWithHex(0x222222));
    setBackground(m_bgView, ZTColorWithHex(0x353535));
    setBackground(m_topToolbar, ZTDeviceColorWithHex(0x353535));
    setBackground(m_toolbarSeparator, ZTColorWithHex(0x262626));
    m_logoutButton->setTitleColor(ZTColorWithHex(0xC7C7CC), ZTButtonStateNormal);
    m_logoutButton->setBorderColor(ZTColorWithHex(0xC7C7CC), ZTButtonStateNormal);
}

void ZTSettingsViewController::exportViewClicked()
{
    // The export window is made once and reused. The QPointer clears itself when that window is
    // destroyed, so the next click builds a new one. With an owning window controller the window
    // is created through it; otherwise it stands alone.
    if (!m_faxExportWC) {
        if (ZTWindowController *owner = ZTWinCtrl(this))
            m_faxExportWC = owner->newWindowWithControllerClass<ZTFaxExportWC>();
        else
            m_faxExportWC = KKMake<ZTFaxExportWC>();
    }
    m_faxExportWC->showWindow();
}

void ZTSettingsViewController::logoutButtonClicked()
{
    // The alert and the window check finish later, so each callback first checks through the
    // guarded pointer that this page still exists.
    QPointer<ZTSettingsViewController> self(this);
    ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_ask_quit_and_change_other_account"), [self](bool yes) {
        if (!self || !yes)
            return;
        // Open compose windows ask their own question first.
        ZTWindowController::askOpenWindowsToClose(ZTWindowController::CloseReason::SignOut, [self](bool allMayClose) {
            if (self && allMayClose)
                self->logouting();
        });
    });
}

void ZTSettingsViewController::logouting()
{
    // Both the confirmed button and the notification can reach this method. The flag is not reset
    // here, so any later call on this page does nothing.
    if (m_loggingOut)
        return;
    m_loggingOut = true;
    // The wait animation covers the whole window while the user model logs out. With no current
    // user, only the animation and the window switch happen.
    QWidget *content = window();
    ZTAlertView *wait = ZTAlertView::animateAtView(content);
    if (const ZTUserModelPtr user = ZTDAO::DAO().user())
        user->logout();
    if (wait)
        wait->dismiss();
    // The login window is requested before this page's window closes; if the shell has installed
    // no entry, only the close happens.
    ZTSettingsShellLinks::callShowLoginWindow();
    ZTCloseViewWindow(this);
}
