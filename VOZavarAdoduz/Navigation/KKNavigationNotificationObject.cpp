/*
 * Records one pop for its notifications. The popping controller and the popped pages are held as
 * guarded pointers, so later readers see only the pages still alive, in the order they were given.
 */
#include "Navigation/KKNavigationNotificationObject.h"

#include "Base/KKPage.h"
#include "Navigation/KKNavigationController.h"

KKNavigationNotificationObject::KKNavigationNotificationObject(KKNavigationController *navigationController,
                                                               QList<KKPage *> popped)
    : m_navigationController(navigationController)
{
    for (KKPage *page : popped)
        m_childViewControllers.append(page);
}

QList<KKPage *> KKNavigationNotificationObject::childViewControllers() const
{
    QList<KKPage *> pages;
    for (const QPointer<KKPage> &page : m_childViewControllers) {
        if (page)
            pages.append(page.data());
    }
    return pages;
}

KKPage *KKNavigationNotificationObject::childViewControllerWithClass(const QMetaObject &metaObject) const
{
    for (KKPage *page : childViewControllers()) {
        // inherits also matches the class itself, and the search runs bottom to top, so the lowest
        // matching page wins.
        if (page->metaObject()->inherits(&metaObject))
            return page;
    }
    return nullptr;
}
