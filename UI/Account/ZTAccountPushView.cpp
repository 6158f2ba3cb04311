/*
 * Wraps a page in a ZTView so that it can be pushed on another view's navigation stack. push
 * builds the carrier, pushes it, copies the title, sizes the page to the content area and sends
 * the appear notifications. After that the carrier keeps the page's title and size in step. of
 * finds the carrier from a page through its parent widget.
 */
#include "Account/ZTAccountPushView.h"

#include "Base/KKPage.h"

ZTAccountPushView::ZTAccountPushView(KKPage *page, QWidget *parent) : ZTView(parent), m_page(page)
{
    setObjectName(QStringLiteral("ZTAccountPushView"));
}

void ZTAccountPushView::initSubviews()
{
    ZTView::initSubviews();
    // The page is held in a QPointer, so a page deleted before setup is skipped here.
    if (!m_page)
        return;
    m_page->setParent(this);
    m_page->show();
    connect(m_page, &KKPage::titleChanged, this, [this](const QString &title) { setNavigationBarTitle(title); });
}

ZTAccountPushView *ZTAccountPushView::push(KKPage *page, ZTView *view)
{
    if (!page || !view)
        return nullptr;
    auto *carrier = KKMake<ZTAccountPushView>(page);
    view->pushView(carrier);
    carrier->setNavigationBarTitle(page->title());
    page->setGeometry(carrier->contentRect());
    page->notifyWillAppear();
    page->notifyDidAppear();
    return carrier;
}

ZTAccountPushView *ZTAccountPushView::of(const KKPage *page)
{
    return page ? qobject_cast<ZTAccountPushView *>(page->parentWidget()) : nullptr;
}

void ZTAccountPushView::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    if (m_page)
        m_page->setGeometry(contentRect());
}
