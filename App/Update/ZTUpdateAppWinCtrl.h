#pragma once

#include "Base/Window/ZTWindowController.h"
#include "Service/Version/ZTVersion.h"

#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;
class QTextBrowser;

// Tells the user a newer version is out, with its release notes: Upgrade
// opens its store page (https only) and keeps the window, Later hides it,
// Skip stops offering that version and hides it. The close button only hides.
class ZTUpdateAppWinCtrl : public ZTWindowController
{
    Q_OBJECT
public:
    ZTUpdateAppWinCtrl();

    void setVersion(const ZTVersion &version);
    const ZTVersion &version() const { return m_version; }

    void upgradeButtonClicked();
    void laterButtonClicked();
    void skipButtonClicked();

    QLabel *titleLabel() const { return m_titleLabel; }
    QPushButton *upgradeButton() const { return m_upgradeButton; }
    QPushButton *laterButton() const { return m_laterButton; }
    QPushButton *skipButton() const { return m_skipButton; }

    // What opens a store page (the desktop's browser; tests record it).
    static void setURLOpener(std::function<bool(const QUrl &)> opener);

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    bool windowShouldClose() override;

private:
    void setUpTitleLabel();

    ZTVersion m_version;
    QLabel *m_iconView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QTextBrowser *m_notesView = nullptr;
    QPushButton *m_upgradeButton = nullptr;
    QPushButton *m_laterButton = nullptr;
    QPushButton *m_skipButton = nullptr;
};
