/*
 * Checks the clip view that centres a document smaller than its visible area. The static
 * constrainBoundsRect is tested as pure arithmetic on a table. Then a real shown clip view checks
 * that the document widget is moved to match its bounds origin when either side is resized.
 * Frame-change notifications are posted with the clip as their object, and can be switched off.
 */
#include "Button/KKClipView.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <gtest/gtest.h>
#include <memory>

TEST(KKClipViewTest, ConstrainCentresASmallerDocumentPerAxis)
{
    struct Case
    {
        QRectF proposed, document, expected;
    };
    // Each axis is handled alone. A smaller document gives origin -(visible - document) / 2, for
    // example -(500 - 200) / 2 = -150. A larger document keeps the proposed origin clamped to
    // 0..(document - visible), for example 300 clamped to 600 - 500 = 100. An odd gap such as 301
    // / 2 = 150.5 floors to -151.
    const Case cases[] = {
        {{0, 0, 500, 400}, {0, 0, 200, 100}, {-150, -150, 500, 400}},
        {{0, 0, 500, 400}, {0, 0, 200, 400}, {-150, 0, 500, 400}},
        // Rounded down to whole points.
        {{0, 0, 501, 400}, {0, 0, 200, 100}, {-151, -150, 501, 400}},
        // A wider document keeps the standard, clamped x; its height is centred.
        {{30, 0, 500, 400}, {0, 0, 600, 100}, {30, -150, 500, 400}},
        {{300, 0, 500, 400}, {0, 0, 600, 100}, {100, -150, 500, 400}},
        {{-20, 50, 500, 400}, {0, 0, 600, 800}, {0, 50, 500, 400}},
        // No document: a zero rect, centred on it.
        {{10, 10, 40, 30}, {}, {-20, -15, 40, 30}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KKClipView::constrainBoundsRect(c.proposed, c.document), c.expected)
            << c.proposed.x() << "," << c.document.width();
}

TEST(KKClipViewTest, DocumentSitsInTheMiddleAndFollowsResizes)
{
    KKClipView clip; // shown: hidden widgets report resizes only when shown
    clip.resize(500, 400);
    clip.show();
    auto *document = new QWidget;
    document->resize(200, 400);
    clip.setDocumentView(document);
    // The document's position is the negated bounds origin: (150, 0).
    EXPECT_EQ(clip.boundsOrigin(), QPointF(-150, 0));
    EXPECT_EQ(document->pos(), QPoint(150, 0));

    clip.resize(600, 400);
    // After resizing to 600 wide, the document is re-centred at (600 - 200) / 2 = 200.
    EXPECT_EQ(document->pos(), QPoint(200, 0));
}

TEST(KKClipViewTest, DocumentFrameChangePostsWhenAsked)
{
    KKClipView clip; // shown: hidden widgets report resizes only when shown
    clip.resize(500, 400);
    clip.show();
    auto *document = new QWidget;
    document->resize(200, 100);
    clip.setDocumentView(document);

    int posts = 0;
    QObject *object = nullptr;
    QObject token;
    ZTObject::observeNotification(&token, NSViewFrameDidChangeNotification, [&](const ZTNotification &note) {
        ++posts;
        object = note.object.value<QObject *>();
    });
    // Growing the document to 300x100 posts one notification and re-centres it at ((500 - 300) /
    // 2, (400 - 100) / 2) = (100, 150).
    document->resize(300, 100);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(object, &clip);
    EXPECT_EQ(document->pos(), QPoint(100, 150));

    // With posting turned off, a further document resize is not announced.
    clip.setPostsFrameChangedNotifications(false);
    document->resize(320, 100);
    EXPECT_EQ(posts, 1);
}
