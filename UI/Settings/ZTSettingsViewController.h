#pragma once

#include "Base/Controller/ZTViewController.h"

#include <QPointer>

class QScrollArea;
class ZTButton;
#include "Settings/ZTFaxExportWC.h"
class ZTSettingAboutView;
class ZTSettingFaxView;
class ZTSettingHeaderView;
class ZTSettingHelpView;
class ZTSettingLanguageView;

// The settings page of the older main window: under a toolbar with the
// sign-out button, a centred column 500 wide of five panes (header with the
// update check, language, fax options, help, about). Sign-out asks first;
// the older main window's failed cloud re-validation signs out at once.
class ZTSettingsViewController : public ZTViewController
{
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 500;
    static constexpr int kColumnHeight = 700;
    static constexpr int kToolbarHeight = 50;

    ZTSettingsViewController();

    ZTButton *logoutButton() const { return m_logoutButton; }
    QWidget *contentView() const { return m_contentView; }
    QScrollArea *scrollView() const { return m_scrollView; }
    ZTSettingHeaderView *headerView() const { return m_headerView; }
    ZTSettingLanguageView *languageView() const { return m_languageView; }
    ZTSettingFaxView *faxView() const { return m_faxView; }
    ZTSettingHelpView *helpView() const { return m_helpView; }
    ZTSettingAboutView *aboutView() const { return m_aboutView; }
    ZTFaxExportWC *faxExportWC() const { return m_faxExportWC; }

    void exportViewClicked();
    void logoutButtonClicked();
    void logouting();

protected:
    void setUpUI() override;
    void setUpObserveNotifications() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPage();
    void setBackground(QWidget *widget, const QColor &color);

    QWidget *m_topToolbar = nullptr;
    ZTButton *m_logoutButton = nullptr;
    QWidget *m_toolbarSeparator = nullptr;
    QWidget *m_bgView = nullptr;
    QScrollArea *m_scrollView = nullptr;
    QWidget *m_contentView = nullptr;
    ZTSettingHeaderView *m_headerView = nullptr;
    ZTSettingLanguageView *m_languageView = nullptr;
    ZTSettingFaxView *m_faxView = nullptr;
    ZTSettingHelpView *m_helpView = nullptr;
    ZTSettingAboutView *m_aboutView = nullptr;
    QPointer<ZTFaxExportWC> m_faxExportWC;
    bool m_loggingOut = false;
};
