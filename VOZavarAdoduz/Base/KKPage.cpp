/*
 * Keeps a page's title and its navigation bar. The bar is held through a guarded pointer, made on
 * first request and deleted when it is replaced or when the page goes.
 */
#include "Base/KKPage.h"

#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKNavigationController.h"

KKPage::KKPage(QWidget *parent)
    : KKTemplateView(parent)
{
}

KKPage::~KKPage()
{
    // The bar stands beside the page in its container, so it is not our child.
    delete m_navigationBar.data();
}

void KKPage::setTitle(const QString &title)
{
    // An unchanged title emits nothing, so listeners only see real changes.
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(title);
}

KKNavigationController *KKPage::navigationController() const
{
    return qobject_cast<KKNavigationController *>(parentWidget());
}

KKNavigationBar *KKPage::navigationBar()
{
    // A page that answers false gets null and never creates a bar.
    if (!hasNavigationBar())
        return nullptr;
    if (!m_navigationBar) {
        KKNavigationBar *bar = makeNavigationBar();
        if (!bar) {
            if (KKNavigationController *navigation = navigationController())
                bar = navigation->makeChildNavigationBar();
        }
        if (!bar)
            bar = KKMake<KKNavigationBar>();
        m_navigationBar = bar;
    }
    return m_navigationBar;
}

void KKPage::setNavigationBar(KKNavigationBar *bar)
{
    if (bar == m_navigationBar)
        return;
    // The page owns the bar, so the old one is deleted here; once that bar is destroyed, the
    // guarded pointer reads null and the delete does nothing.
    delete m_navigationBar.data();
    m_navigationBar = bar;
}
