#pragma once

#include "Service/Version/ZTVersion.h"
#include "Settings/ZTSettingPaneView.h"

#include <functional>

class MVProgressIndicator;
class QLabel;
class ZTSettingRowView;

// The older settings page's header: logo and version, and the
// check-for-updates row whose detail tells the outcome of the last check.
// A silent check runs when the pane is made; a click checks again and opens
// the update window for a newer version.
class ZTSettingHeaderView : public ZTSettingPaneView
{
    Q_OBJECT
public:
    enum VersionStatus : unsigned { None = 0, Checking = 1, NewerVersion = 2, Current = 3, Failed = 4 };

    using VersionCheck = std::function<void(ZTVersion::Result)>;
    // What asks the store (the real lookup unless a picture of the screen answers itself).
    static void setVersionCheck(VersionCheck check);

    explicit ZTSettingHeaderView(QWidget *parent = nullptr);

    unsigned versionStatus() const { return m_versionStatus; }
    void setVersionStatus(unsigned status);
    void checkNewForVersion();
    void checkNewForVersionAndShowWindow(bool show);
    void showVersionInfo(const ZTVersion &version);

    QLabel *versionLabel() const { return m_versionLabel; }
    ZTSettingRowView *checkView() const { return m_checkView; }
    MVProgressIndicator *waitingView() const { return m_waitingView; }

protected:
    void initSubviews() override;
    void didBuild() override;
    void updateLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QRect contentFrame() const override;
    void layoutPane() override;

private:
    QLabel *m_logoView = nullptr;
    QLabel *m_versionLabel = nullptr;
    ZTSettingRowView *m_checkView = nullptr;
    MVProgressIndicator *m_waitingView = nullptr;
    unsigned m_versionStatus = None;
};
