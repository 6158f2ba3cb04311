#pragma once

#include "Base/ZTView.h"

#include <QPointer>

class KKPage;

// Carries one page of the older account screens when it is pushed over a
// view of theirs (the login window's right pane, the upgrade card): the
// pushed view's navigation bar shows the page's title and its back button
// slides the page out; the page fills the area below the bar.
class ZTAccountPushView : public ZTView
{
    Q_OBJECT
public:
    explicit ZTAccountPushView(KKPage *page, QWidget *parent = nullptr);

    // Pushes `page` over `view` and tells it that it is on screen.
    static ZTAccountPushView *push(KKPage *page, ZTView *view);
    // The carrier of a page pushed with push(); null for any other page.
    static ZTAccountPushView *of(const KKPage *page);

    KKPage *page() const { return m_page; }

protected:
    void initSubviews() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<KKPage> m_page;
};
