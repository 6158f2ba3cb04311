/*
 * Presents the upgrade flow as a sheet whose content is a navigation controller rooted at the
 * upgrade view controller; both are made on first request and then reused. The later button and
 * the sheet's own answer both end the sheet.
 */
#include "Account/MVUpgradeAccountPanel.h"

#include "Account/MVUpgradeAccountViewController.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Navigation/MVNavigationController.h"
#include "Expand/Language/ZTLocalizedString.h"

MVUpgradeAccountPanel::MVUpgradeAccountPanel(QWidget *window) : MVSheetPanel(window)
{
    setObjectName(QStringLiteral("MVUpgradeAccountPanel"));
    setContentPage(upgradeAccountNavigationController());
    setContentSize(QSize(kWidth, kHeight));
}

MVUpgradeAccountViewController *MVUpgradeAccountPanel::upgradeAccountViewController()
{
    if (!m_viewController) {
        m_viewController = KKMake<MVUpgradeAccountViewController>();
        // Connected once, when the page is first made, so repeated calls add no extra handlers.
        connect(m_viewController->laterButton(), &QAbstractButton::clicked, this,
                &MVUpgradeAccountPanel::laterButtonClick);
    }
    return m_viewController;
}

MVNavigationController *MVUpgradeAccountPanel::upgradeAccountNavigationController()
{
    if (!m_navigationController) {
        m_navigationController = KKMake<MVNavigationController>(upgradeAccountViewController());
        m_navigationController->resize(kWidth, kHeight);
    }
    return m_navigationController;
}

MVUpgradeAccountPanel *MVUpgradeAccountPanel::beginSheetModalForWindow(QWidget *window)
{
    auto *panel = new MVUpgradeAccountPanel(window);
    // The guard turns the sheet's callback into a no-op if the panel is gone before it answers.
    QPointer<MVUpgradeAccountPanel> guard(panel);
    panel->beginSheet(ZTLocalizedString(QStringLiteral("text_upgrade_to_cloud_account")), [guard](bool) {
        // Nothing is confirmed from outside: every answer is "later".
        if (guard)
            guard->laterButtonClick();
    });
    return panel;
}

void MVUpgradeAccountPanel::laterButtonClick()
{
    endSheet();
}
