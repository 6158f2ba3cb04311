#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Settings/ZTFaxExportWC.h"

#include <QPointer>

class MVSettingsLanguageCell;
class MVSettingsViewCell;
class MVSettingsViewHeader;
class MVStackView;
class MVThemeIconButton;
class QLabel;

// The home window's settings page: the sign-out pill in the toolbar, and a
// stack of sections: the logo and version; the language and automatic
// export; the support e-mail, hotline and website; then the record-filing
// text and copyright line. Sign-out asks first, then ends the session, opens
// the login window and closes the home window.
class MVSettingsViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    MVSettingsViewController();

    MVStackView *stackView() const { return m_stackView; }
    QLabel *footerView() const { return m_footerView; }
    MVThemeIconButton *logoutButton() const { return m_logoutButton; }
    ZTFaxExportWC *faxExportWindowController() const { return m_faxExportWindowController; }
    MVSettingsViewHeader *header() const { return m_header; }
    MVSettingsLanguageCell *languageCell() const { return m_languageCell; }
    MVSettingsViewCell *automaticExportCell() const { return m_automaticExportCell; }
    const QList<MVSettingsViewCell *> &supportCells() const { return m_supportCells; }

    // The footer's text: the record-filing line (when the language has one) over the copyright.
    static QString footerText();

    void automaticExportCellClick();
    void emailCellClick();
    void hotlineCellClick();
    void officialWebsiteCellClick();
    void logoutButtonClick();

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPage();

    MVStackView *m_stackView = nullptr;
    QLabel *m_footerView = nullptr;
    MVThemeIconButton *m_logoutButton = nullptr;
    QPointer<ZTFaxExportWC> m_faxExportWindowController;
    MVSettingsViewHeader *m_header = nullptr;
    MVSettingsLanguageCell *m_languageCell = nullptr;
    MVSettingsViewCell *m_automaticExportCell = nullptr;
    QList<MVSettingsViewCell *> m_supportCells;
};
