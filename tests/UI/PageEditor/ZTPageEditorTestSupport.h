#pragma once

// Pages, a delegate and a shown editor for the page editor tests.

#include "Foundation/ZTUserDefaults.h"
#include "Imaging/Binarization/ZTDarknessLock.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "PageEditor/MVEditFaxPageViewController.h"
#include "PageEditor/ZTFaxPageScrollView.h"

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

// A document page: a picture with a black block in its upper left.
inline ZTFaxPagePtr pageEditorTestPage()
{
    QImage picture(864, 1100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(60, 60, 300, 200, Qt::black);
    painter.fillRect(100, 500, 600, 30, QColor(90, 90, 90));
    painter.end();
    return ZTFaxPageConverter::faxPageWithResource(ZTImage(picture));
}

// A stamp picture: a black ring on a clear ground.
inline ZTImage pageEditorTestSealImage()
{
    QImage image(160, 160, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 10));
    painter.drawEllipse(QRectF(10, 10, 140, 140));
    painter.drawLine(40, 80, 120, 80);
    painter.end();
    return ZTImage(image);
}

// The drawing tool's and darkness lock's remembered choices, forgotten.
inline void resetPageEditorDefaults()
{
    ZTUserDefaults::removeValue(QStringLiteral("ZT_GRAFFITI_LAST_USED_TYPE"));
    for (int tool = 0; tool < 5; ++tool)
        ZTUserDefaults::removeValue(QStringLiteral("ZT_GRAFFITI_TYPE_%1").arg(tool));
    ZTDarknessLock::unlock();
}

// A compose screen stand-in: counts what it hears and lists the fax's pages.
class ZTPageEditorTestDelegate : public QObject, public MVEditFaxPageViewControllerDelegate
{
public:
    void editFaxPageViewControllerDidChangeFaxPage(MVEditFaxPageViewController *, const ZTFaxPagePtr &page) override
    {
        ++changedCount;
        changedPage = page;
    }
    void editFaxPageViewControllerApplyAdjustToAllPages(MVEditFaxPageViewController *,
                                                        const ZTFaxPagePtr &page) override
    {
        ++appliedCount;
        appliedPage = page;
    }
    QList<ZTFaxPagePtr> allFaxPagesWithViewController(MVEditFaxPageViewController *) override { return pages; }

    int changedCount = 0;
    ZTFaxPagePtr changedPage;
    int appliedCount = 0;
    ZTFaxPagePtr appliedPage;
    QList<ZTFaxPagePtr> pages;
};

// The editor on a page made from a picture, shown and appeared.
class ZTPageEditorFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        resetPageEditorDefaults();
        page = pageEditorTestPage();
        ASSERT_TRUE(page);
        editor = KKMake<MVEditFaxPageViewController>();
        editor->setDelegate(&delegate);
        editor->setFaxPage(page);
        editor->resize(1100, 760);
        editor->show();
        editor->notifyDidAppear();
        // The scrollers settle.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        delete editor;
        resetPageEditorDefaults();
    }

    ZTFaxPagePtr editing() const { return editor->editingFaxPage(); }
    QWidget *viewport() const { return editor->scrollView()->viewport(); }
    // Where a point of the page (page pixels) is on the viewport.
    QPoint viewportPointOfPage(QPointF pagePoint) const
    {
        return editor->scrollView()->mapFromScene(pagePoint + QPointF(20, 20));
    }
    // Mouse events go to the widget under the pointer, as the window
    // system sends them (the handle overlay lies over the page view).
    QWidget *widgetAt(QPoint viewportPoint) const
    {
        QWidget *child = viewport()->childAt(viewportPoint);
        return child ? child : viewport();
    }
    void press(QPoint p) { m_target = widgetAt(p); QTest::mousePress(m_target, Qt::LeftButton, {}, m_target->mapFrom(viewport(), p)); }
    void move(QPoint p) { QTest::mouseMove(m_target, m_target->mapFrom(viewport(), p)); }
    void release(QPoint p) { QTest::mouseRelease(m_target, Qt::LeftButton, {}, m_target->mapFrom(viewport(), p)); }
    void clickPage(QPointF pagePoint)
    {
        const QPoint p = viewportPointOfPage(pagePoint);
        press(p);
        release(p);
    }
    void dragOnPage(QPointF from, QPointF to)
    {
        press(viewportPointOfPage(from));
        move(viewportPointOfPage((from + to) / 2));
        move(viewportPointOfPage(to));
        release(viewportPointOfPage(to));
    }

    ZTPageEditorTestDelegate delegate;
    ZTFaxPagePtr page;
    MVEditFaxPageViewController *editor = nullptr;
    QWidget *m_target = nullptr;
};
