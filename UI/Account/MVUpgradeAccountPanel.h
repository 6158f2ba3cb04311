#pragma once

#include "Base/Sheet/MVSheetPanel.h"

#include <QPointer>

class MVNavigationController;
class MVUpgradeAccountViewController;

// The upgrade of the signed-in local account to a cloud account as a sheet
// (450 x 330) on the home window: a navigation stack whose first page is the
// verification form and whose second is the user info page. A new sheet is
// made for every opening; the later button (and Escape) ends it at any time.
class MVUpgradeAccountPanel : public MVSheetPanel
{
    Q_OBJECT
public:
    explicit MVUpgradeAccountPanel(QWidget *window);

    static constexpr int kWidth = 450;
    static constexpr int kHeight = 330;

    static MVUpgradeAccountPanel *beginSheetModalForWindow(QWidget *window);

    void laterButtonClick();

    MVNavigationController *upgradeAccountNavigationController();
    MVUpgradeAccountViewController *upgradeAccountViewController();
    QWidget *parentWindowWeakRef() const { return parentWindow(); }

private:
    MVNavigationController *m_navigationController = nullptr;
    MVUpgradeAccountViewController *m_viewController = nullptr;
};
