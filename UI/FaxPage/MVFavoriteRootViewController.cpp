/*
 * Lays out the favourites page: a toolbar at the top, the favourites list below it, and the split
 * viewer covering the whole page and raised over both. Choosing a favourite opens it at page 0 in
 * the viewer, deselecting hides the viewer, and the viewer's willHide deselects the list, so list
 * and viewer stay in step. Its MVFaxPageActions takes only the view requests of the favourites
 * list. initCallbacks uses m_viewer and m_actions, so it needs initSubviews to have run first.
 */
#include "FaxPage/MVFavoriteRootViewController.h"

#include "FaxList/MVFaxListBaseViewController.h"
#include "FaxPage/MVFaxPageActions.h"
#include "FaxPage/MVFaxPageLists.h"
#include "FaxViewer/MVSplitFaxViewerController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/KKTemplateView.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>

MVFavoriteRootViewController::MVFavoriteRootViewController(QWidget *parent) : MVBaseViewController(parent) {}

void MVFavoriteRootViewController::initSubviews()
{
    setAutoFillBackground(true);
    initToolbarAndConstraintsWithParentView(this, kToolbarHeight);
    m_list = MVFaxPageLists::makeFavorite();
    m_list->setParent(this);
    m_list->setDelegate(this, this);
    m_viewer = KKMake<MVSplitFaxViewerController>();
    m_viewer->setParent(this);
    // QWidget::hide is named so the viewer starts hidden without going through
    // MVSplitFaxViewerController's own hide.
    m_viewer->QWidget::hide();
    m_viewer->setShouldHide([this](QMouseEvent *event) { return shouldHideViewerForMouseDown(event); });
    // Only the favourites list's own view requests.
    m_actions = new MVFaxPageActions(this, m_viewer, {ZTFaxManager::ListFavorite});
}

void MVFavoriteRootViewController::initConstraints()
{
    layoutViews();
}

void MVFavoriteRootViewController::layoutViews()
{
    // The list fills the height below the toolbar, clamped to 0 on a page shorter than the
    // toolbar.
    m_list->setGeometry(0, kToolbarHeight, width(), std::max(0, height() - kToolbarHeight));
    m_viewer->setGeometry(rect());
    // Raised so the viewer covers the list and toolbar when it is shown.
    m_viewer->raise();
}

void MVFavoriteRootViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // Resizes can arrive before initSubviews has made the list.
    if (m_list)
        layoutViews();
}

void MVFavoriteRootViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    connect(m_viewer, &MVSplitFaxViewerController::willHide, this, [this] { m_list->deselectFaxs(); });
    m_actions->observeViewRequests();
}

void MVFavoriteRootViewController::updateLocalizableStrings()
{
    toolbarTitleLabel()->setText(ZTLocalizedString(QStringLiteral("text_my_favorite")));
    toolbarTitleLabel()->adjustSize();
    // A resize event of the same size replays the layout after the title's width has changed.
    QResizeEvent relayout(size(), size());
    resizeEvent(&relayout);
}

void MVFavoriteRootViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, KKIsLightAppearance() ? QColor(0xF7F7F7) : QColor(0x111111));
    setPalette(palette);
}

bool MVFavoriteRootViewController::shouldHideViewerForMouseDown(QMouseEvent *event) const
{
    if (!event)
        return true;
    // The press is mapped from global into list coordinates: a press on the list keeps the viewer
    // open, anywhere else closes it, and a missing event closes it too.
    const QPoint point = m_list->mapFromGlobal(event->globalPosition().toPoint());
    return !m_list->rect().contains(point);
}

void MVFavoriteRootViewController::faxListBaseViewControllerDidSelectFax(MVFaxListBaseViewController *list,
                                                                         const ZTFaxModelPtr &fax)
{
    Q_UNUSED(list);
    m_viewer->showFax(fax, 0);
}

void MVFavoriteRootViewController::faxListBaseViewControllerDidDeselectFax(MVFaxListBaseViewController *list,
                                                                           const ZTFaxModelPtr &fax)
{
    Q_UNUSED(list);
    Q_UNUSED(fax);
    // Hiding only a shown viewer.
    if (!m_viewer->isHidden())
        m_viewer->hide();
}
