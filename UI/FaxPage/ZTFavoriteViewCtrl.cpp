/*
 * Builds the favourites page: a background view holding the favourites box, with the viewer laid
 * over the whole page and hidden until a request shows it. An MVFaxPageActions bound to the
 * favourites list alone drives the viewer through show and hide hooks that hold it by QPointer, so
 * they do nothing once it is gone. setUpUI must run before the other overrides because they use
 * the views it creates, and didBuild asks the fax manager to reload the favourites.
 */
#include "FaxPage/ZTFavoriteViewCtrl.h"

#include "Base/ZTColorFunctions.h"
#include "Base/ZTView.h"
#include "FaxList/ZTFavoriteView.h"
#include "FaxPage/MVFaxPageActions.h"
#include "FaxViewer/ZTFaxViewerViewController.h"

#include "Service/Manager/ZTFaxManager.h"

#include <QPointer>

ZTFavoriteViewCtrl::ZTFavoriteViewCtrl(QWidget *parent) : ZTViewController(parent) {}

void ZTFavoriteViewCtrl::setUpUI()
{
    setAutoFillBackground(true);
    m_faxBoxBGView = KKMake<ZTView>(this);
    m_faxBoxBGView->setResponseMode(ZTView::ResponseDefault);
    m_favoriteView = KKMake<ZTFavoriteView>(m_faxBoxBGView);
    m_favoriteView->setHasContent(false);
    m_faxViewer = KKMake<ZTFaxViewerViewController>(this);
    m_faxViewer->hide();
    // The hooks outlive nothing they capture: if the viewer is destroyed, the QPointer reads null
    // and both hooks return without acting.
    const QPointer<ZTFaxViewerViewController> viewer(m_faxViewer);
    MVFaxPageActions::Viewer hooks;
    hooks.show = [viewer](const ZTFaxModelPtr &fax, int page) {
        if (viewer) {
            viewer->raise();
            viewer->showFax(fax, page);
        }
    };
    // Hiding runs only while the viewer is shown, so a second hide request does nothing.
    hooks.hide = [viewer] {
        if (viewer && viewer->isShown())
            viewer->hidden();
    };
    // Only the favourites' requests: the fax page shows the others.
    m_actions = new MVFaxPageActions(this, std::move(hooks), {ZTFaxManager::ListFavorite});
    layoutPage();
}

void ZTFavoriteViewCtrl::setUpObserveNotifications()
{
    m_actions->observeViewRequests();
}

void ZTFavoriteViewCtrl::didBuild()
{
    ZTViewController::didBuild();
    if (ZTFaxManager *manager = ZTFaxManager::manager())
        manager->reloadFaxs(ZTFaxManager::ListFavorite);
}

void ZTFavoriteViewCtrl::setUpAppearanceLightMode()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColorWithHex(0xECEDF0));
    setPalette(palette);
    m_faxBoxBGView->setBackgroundColor(Qt::white);
}

void ZTFavoriteViewCtrl::setUpAppearanceDarkMode()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    m_faxBoxBGView->setBackgroundColor(ZTColorWithHex(0x353535));
}

void ZTFavoriteViewCtrl::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutPage();
}

void ZTFavoriteViewCtrl::layoutPage()
{
    // resizeEvent can arrive before setUpUI; the viewer is created after both other views, so a
    // non-null viewer means all three exist.
    if (!m_faxViewer)
        return;
    m_faxBoxBGView->setGeometry(rect());
    m_favoriteView->setGeometry(m_faxBoxBGView->rect());
    m_faxViewer->setGeometry(rect());
}
