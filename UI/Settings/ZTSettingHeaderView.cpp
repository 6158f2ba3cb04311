/*
 * Builds the header pane: the logo, the version label and a one-row card for checking updates. The
 * check goes through a replaceable function held in a function-local static, which defaults to
 * ZTVersion::check. setVersionStatus turns each outcome into the row's detail text and the
 * spinner's visibility. A silent check starts once the pane is built; clicking the row runs it
 * again and then shows an alert on failure or the version window for a newer version.
 */
#include "Settings/ZTSettingHeaderView.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/MVProgressIndicator.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Settings/ZTSettingRowView.h"
#include "Settings/ZTSettingsShellLinks.h"

#include <QIcon>
#include <QLabel>
#include <QPointer>

namespace {

ZTSettingHeaderView::VersionCheck &versionCheck()
{
    // This is a function-local static, so the default is built on first use and shared by every
    // header pane; setVersionCheck replaces it for all of them.
    static ZTSettingHeaderView::VersionCheck check = [](ZTVersion::Result result) { ZTVersion::check(result); };
    return check;
}

} // namespace

void ZTSettingHeaderView::setVersionCheck(VersionCheck check)
{
    // An empty function restores the default lookup instead of storing an empty std::function,
    // which would throw std::bad_function_call when called.
    versionCheck() = check ? std::move(check) : [](ZTVersion::Result result) { ZTVersion::check(result); };
}

ZTSettingHeaderView::ZTSettingHeaderView(QWidget *parent)
    : ZTSettingPaneView(parent)
{
}

void ZTSettingHeaderView::initSubviews()
{
    ZTSettingPaneView::initSubviews();
    m_logoView = new QLabel(this);
    m_logoView->setAlignment(Qt::AlignCenter);
    m_logoView->setPixmap(QIcon(QStringLiteral(":/images/settings_logo.svg")).pixmap(64, 64));
    m_versionLabel = new QLabel(this);
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_versionLabel->setTextFormat(Qt::PlainText);
    QFont font = m_versionLabel->font();
    font.setPixelSize(15);
    m_versionLabel->setFont(font);
    m_versionLabel->setText(QStringLiteral("Merova\u00AE %1").arg(ZTHelper::applicationVersion()));

    m_checkView = makeRow();
    m_checkView->setSeparator(0);
    m_checkView->setStyle(1);
    m_checkView->setAccessory(1);
    m_waitingView = MVProgressIndicator::defaultProgressIndicator();
    m_checkView->setBusyView(m_waitingView);
    m_waitingView->hide();
    m_checkView->setAction([this] { checkNewForVersion(); });
}

void ZTSettingHeaderView::didBuild()
{
    ZTSettingPaneView::didBuild();
    // This is the silent check: the status and detail text update, but because show is false no
    // alert or window appears.
    checkNewForVersionAndShowWindow(false);
}

QRect ZTSettingHeaderView::contentFrame() const
{
    // The card starts at y 140, below the logo (24 to 92) and the version label (98 to 122).
    return QRect(0, 140, width(), ZTSettingRowView::kHeight);
}

void ZTSettingHeaderView::layoutPane()
{
    ZTSettingPaneView::layoutPane();
    m_logoView->setGeometry(0, 24, width(), 68);
    m_versionLabel->setGeometry(0, 98, width(), 24);
    layoutRows({m_checkView});
}

void ZTSettingHeaderView::updateLocalizableStrings()
{
    ZTSettingPaneView::updateLocalizableStrings();
    m_checkView->label()->setText(ZTLocalizedString(QStringLiteral("action_check_update")));
    // The stored status is applied again so that its detail text is retranslated into the new
    // language.
    setVersionStatus(m_versionStatus);
}

void ZTSettingHeaderView::setUpAppearanceLightMode()
{
    ZTSettingPaneView::setUpAppearanceLightMode();
    QPalette palette = m_versionLabel->palette();
    palette.setColor(QPalette::WindowText, ZTColorWithHex(0x444444));
    m_versionLabel->setPalette(palette);
}

void ZTSettingHeaderView::setUpAppearanceDarkMode()
{
    ZTSettingPaneView::setUpAppearanceDarkMode();
    QPalette palette = m_versionLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_versionLabel->setPalette(palette);
}

void ZTSettingHeaderView::setVersionStatus(unsigned status)
{
    m_versionStatus = status;
    QString detail;
    // Only NewerVersion and Current produce text. None, Checking and Failed leave the detail
    // empty, and the spinner is visible only while Checking.
    if (status == NewerVersion)
        detail = ZTLocalizedString(QStringLiteral("tips_discover_new_version"));
    else if (status == Current)
        detail = ZTLocalizedString(QStringLiteral("tips_already_latest_version"));
    m_checkView->detailLabel()->setText(detail);
    m_waitingView->setVisible(status == Checking);
    m_checkView->setStyle(1);
}

void ZTSettingHeaderView::checkNewForVersion()
{
    checkNewForVersionAndShowWindow(true);
}

void ZTSettingHeaderView::checkNewForVersionAndShowWindow(bool show)
{
    setVersionStatus(Checking);
    // The QPointer lets the callback see that the pane was destroyed before the check answered, in
    // which case it does nothing.
    QPointer<ZTSettingHeaderView> self(this);
    versionCheck()([self, show](ZTVersionCheckStatus status, const std::optional<ZTVersion> &version) {
        if (!self)
            return;
        self->setVersionStatus(unsigned(status));
        if (!show)
            return;
        // The failure alert and the version window appear only for a check the user started by
        // clicking the row.
        if (status == ZTVersionCheckStatus::Failed)
            ZTAskAlert::presentToWindow(self->window(), QStringLiteral("tips_connect_server_failed"));
        else if (status == ZTVersionCheckStatus::NewerVersion && version)
            self->showVersionInfo(*version);
    });
}

void ZTSettingHeaderView::showVersionInfo(const ZTVersion &version)
{
    ZTSettingsShellLinks::callShowVersionInfo(version);
}
