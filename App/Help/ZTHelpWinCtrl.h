#pragma once

#include "Base/Window/ZTWindowController.h"

class ZTHelpViewController;

// The help window of the Help menu: the help page in a 300 x 300 window
// without zoom and minimise buttons.
class ZTHelpWinCtrl : public ZTWindowController
{
    Q_OBJECT
public:
    ZTHelpWinCtrl();

    ZTHelpViewController *helpViewCtrl() const { return m_helpViewCtrl; }

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void didBuild() override;

private:
    ZTHelpViewController *m_helpViewCtrl = nullptr;
};
