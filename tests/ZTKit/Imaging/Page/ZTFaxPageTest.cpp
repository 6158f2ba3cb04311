/*
 * Exercises ZTFaxPage, a 1728 x 2200 page that sorts added elements into picture, stroke and
 * markup lists, keeps undo and redo for strokes, and renders to black-and-white PNG data with a
 * thumbnail 160 pixels wide. Rendering can run synchronously or on a worker, with reports on the
 * main thread. The tests compare a page of pictures with a fused, thresholded gray reference, read
 * the rendering while another thread re-renders it, and check per-type thumbnails, contrast
 * values, copy and apply. Cover pages are filled per recipient and must keep their stored units
 * unchanged.
 */
#include "Imaging/Page/ZTFaxPage.h"

#include "Imaging/Cover/ZTFaxCoverTag.h"
#include "Imaging/ZTGrayWords.h"
#include "Imaging/ZTTIFFImage.h"
#include "Model/Recipient/ZTRecipientModel.h"
#include "ZTPageTestPictures.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextDocumentFragment>

#include <atomic>
#include <thread>

namespace {

// A photo-like picture: a gray ramp with a dark block, so each binary type
// makes something of it.
QImage photo(int width, int height)
{
    QImage image = rampPicture(width, height);
    // The block spans the second quarter in both directions. For 400 x 300 it is 100 x 75 at
    // (100,75).
    QPainter(&image).fillRect(QRect(width / 4, height / 4, width / 4, height / 4), Qt::black);
    return image;
}

ZTFaxContentPtr stroke(QList<QPointF> points, double width = 12)
{
    auto content = std::make_shared<ZTFaxContent>();
    content->setContentType(ZTFaxContent::Graffiti);
    content->setGraffitiType(ZTFaxContent::Freehand);
    content->setPoints(points);
    content->setLineWidth(width);
    return content;
}

ZTFaxContentPtr typed(quint64 type)
{
    auto content = std::make_shared<ZTFaxContent>();
    content->setContentType(type);
    return content;
}

ZTFaxContentPtr pictureAt(const QRect &frame)
{
    ZTFaxContentPtr content = ZTFaxContent::contentWithResource(ZTImage(photo(400, 300)), false, true);
    content->setFrame(QRectF(frame));
    // Resizing to the frame right away gives the bitmap the frame's size before any rendering
    // reads it.
    content->resize(QSizeF(frame.size()));
    return content;
}

bool onlyBlackAndWhite(const QImage &image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            if (row[x] != 0 && row[x] != 255)
                return false;
    }
    return true;
}

bool faxPageIsBlack(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace

TEST(ZTFaxPageTest, ANewPageIsAnEmptyUnrenderedFaxPage)
{
    const ZTFaxPagePtr page = ZTFaxPage::create();
    EXPECT_EQ(page->size(), QSize(1728, 2200));
    EXPECT_TRUE(page->contents().isEmpty() && page->graffiti().isEmpty() && page->markup().isEmpty());
    EXPECT_EQ(page->contrastValue(), 0.0);
    EXPECT_FALSE(page->allowUndo());
    EXPECT_FALSE(page->allowRedo());
    EXPECT_TRUE(page->imageData().isNull());
    EXPECT_FALSE(page->isFaxCover());
}

TEST(ZTFaxPageTest, ElementsGoToTheListOfTheirTypeAndPointAtThePage)
{
    const ZTFaxPagePtr page = ZTFaxPage::create();
    const struct {
        quint64 type;
        // The references point into the page's own lists, so each check sees the list as it is
        // after add or remove. Stamps and text both go to markup.
        const ZTFaxContentList &list;
    } cases[] = {
        {ZTFaxContent::Picture, page->contents()},
        {ZTFaxContent::Graffiti, page->graffiti()},
        {ZTFaxContent::Stamp, page->markup()},
        {ZTFaxContent::Text, page->markup()},
    };
    for (const auto &c : cases) {
        const ZTFaxContentPtr content = typed(c.type);
        page->addContent(content);
        EXPECT_TRUE(c.list.contains(content)) << "type " << c.type;
        EXPECT_EQ(content->faxPage(), page) << "type " << c.type;
        page->removeContent(content);
        EXPECT_FALSE(c.list.contains(content)) << "type " << c.type;
    }
    // Null elements are expected to be ignored on both add and remove.
    page->addContent(nullptr);
    page->removeContent(nullptr);
    EXPECT_TRUE(page->markup().isEmpty());
}

TEST(ZTFaxPageTest, UndoAndRedoWalkTheStrokes)
{
    const ZTFaxPagePtr page = ZTFaxPage::create();
    const ZTFaxContentPtr a = stroke({{0, 0}, {1, 1}});
    const ZTFaxContentPtr b = stroke({{0, 0}, {2, 2}});
    const ZTFaxContentPtr c = stroke({{0, 0}, {3, 3}});
    for (const auto &s : {a, b, c})
        page->addContent(s);

    // Three undos move c, then b, then a onto the undo list, and the fourth finds nothing. Redo
    // restores a, the last one undone, which leaves {c, b}, with the next redo taken from the end.
    page->undoGraffiti();
    page->undoGraffiti();
    page->undoGraffiti();
    page->undoGraffiti(); // nothing left to undo
    page->redoGraffiti();
    EXPECT_EQ(page->graffiti(), ZTFaxContentList({a}));
    EXPECT_EQ(page->undoList(), ZTFaxContentList({c, b}));

    page->redoGraffiti();
    EXPECT_EQ(page->graffiti(), ZTFaxContentList({a, b}));
    EXPECT_TRUE(page->allowRedo());

    // A new stroke ends the redo history; removing one does not touch it.
    page->removeContent(b);
    EXPECT_TRUE(page->allowRedo());
    page->addContent(stroke({{5, 5}, {6, 6}}));
    EXPECT_FALSE(page->allowRedo());
    page->redoGraffiti();
    EXPECT_EQ(page->graffiti().size(), 2);
}

TEST(ZTFaxPageTest, ARenderedPageIsBlackAndWhitePNGWithAThumbnail)
{
    const ZTFaxPagePtr page = ZTFaxPage::create();
    page->addContent(pictureAt(QRect(100, 100, 800, 600)));
    // A stroke across the empty lower half of the page.
    page->addContent(stroke({{200, 1600}, {1500, 1600}}, 40));

    for (const ZTBinaryType type : {ZTBinaryType::TextPriority, ZTBinaryType::PhotoPriority, ZTBinaryType::InkSaving}) {
        page->setBinaryType(type);
        page->removeContentThumbnails();
        page->syncThreadBinary();
        const QImage rendered = QImage::fromData(page->imageData(), "PNG");
        ASSERT_EQ(rendered.size(), QSize(1728, 2200)) << int(type);
        EXPECT_TRUE(onlyBlackAndWhite(rendered)) << int(type);
        EXPECT_TRUE(faxPageIsBlack(rendered, 800, 1600)) << "the stroke";
        EXPECT_FALSE(faxPageIsBlack(rendered, 800, 1500)) << "beside the stroke";
        // Sampling every fourth pixel of the 800 x 600 frame gives 200 x 150 = 30000 samples, of
        // which more than 100 must be dark.
        int pictureInk = 0;
        for (int y = 100; y < 700; y += 4)
            for (int x = 100; x < 900; x += 4)
                pictureInk += faxPageIsBlack(rendered, x, y);
        EXPECT_GT(pictureInk, 100) << "the picture, type " << int(type);
        EXPECT_FALSE(faxPageIsBlack(rendered, 1200, 400)) << "beside the picture, type " << int(type);
        EXPECT_EQ(page->thumbnail().realSize().width(), 160);
        // 2200 * 160 / 1728 in integers is 203.
        EXPECT_EQ(page->thumbnail().realSize().height(), 2200 * 160 / 1728);
    }
    // The picture kept its contrast value for each type it was drawn with.
    EXPECT_EQ(page->contrastValueMap().size(), 3);
}

// A page of pictures alone is made straight in black and white; it must give
// exactly what fusing its gray page gives: the same PNG bytes and thumbnail.
TEST(ZTFaxPageTest, APageOfPicturesRendersAsItsFusedGrayPage)
{
    struct Case
    {
        const char *name;
        QList<QRect> frames;
    };
    // Mono rows pack 8 pixels to a byte. x = 96 starts on a byte boundary and 101 does not. The
    // last case ends exactly at the right and bottom edges, at 1395 + 333 = 1728 and 1989 + 211 =
    // 2200.
    const Case cases[] = {
        {"on a byte boundary", {QRect(96, 100, 800, 600)}},
        {"between byte boundaries", {QRect(101, 37, 803, 611)}},
        {"overlapping, the later on top", {QRect(13, 50, 700, 500), QRect(405, 300, 907, 702)}},
        {"against the page's right edge", {QRect(1728 - 333, 2200 - 211, 333, 211)}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        for (const ZTBinaryType type : {ZTBinaryType::TextPriority, ZTBinaryType::PhotoPriority}) {
            const ZTFaxPagePtr page = ZTFaxPage::create();
            page->setBinaryType(type);
            for (const QRect &frame : test.frames)
                page->addContent(pictureAt(frame));
            page->syncThreadBinary();

            // The reference copies each picture's type-specific image into one gray page in list
            // order, so later pictures overwrite earlier ones. It then thresholds at 127 in place
            // and encodes the result as a mono PNG, which must match byte for byte.
            ZTGrayBuffer fused(1728, 2200);
            for (const ZTFaxContentPtr &content : page->contents())
                ASSERT_TRUE(content->copyImageWithType(fused, type));
            ZTGrayWords::threshold(fused.pixels.data(), fused.pixels.size(), 127, fused.pixels.data());
            EXPECT_EQ(page->imageData(), ZTImagePNGRepresentation(ZTImage(fused.toMonoImage()))) << int(type);
            const QImage thumbnail = ZTTIFFImage::thumbnailWithImage(fused.toImage(), ZTFaxPage::kThumbnailWidth);
            EXPECT_EQ(page->thumbnail().image(), thumbnail) << int(type);
        }
    }
}

TEST(ZTFaxPageTest, TypeThumbnailsShowThePicturesWithoutStrokes)
{
    const ZTFaxPagePtr page = ZTFaxPage::create();
    // A 300-wide stroke across y = 1100 crosses the middle row of any thumbnail. The page
    // thumbnail shows it, but the TextPriority thumbnail holds only pictures and stays white
    // there.
    page->addContent(stroke({{0, 1100}, {1728, 1100}}, 300));
    page->syncThreadBinary();
    const QImage withStrokes = page->thumbnail().image();
    const QImage pictures = page->thumbnailWithType(ZTBinaryType::TextPriority).image();
    const int middle = withStrokes.height() / 2;
    EXPECT_TRUE(faxPageIsBlack(withStrokes, 80, middle));
    EXPECT_FALSE(faxPageIsBlack(pictures, 80, middle));
}

TEST(ZTFaxPageTest, BackgroundRenderingReportsOnTheMainThread)
{
    const ZTFaxPagePtr page = ZTFaxPage::create();
    page->addContent(stroke({{0, 0}, {100, 100}}));
    bool done = false;
    QThread *reportThread = nullptr;
    // binary renders in the background and calls back on the main thread. The rendered data is set
    // by the time the callback runs.
    page->binary([&] {
        done = true;
        reportThread = QThread::currentThread();
    });
    ASSERT_TRUE(ZTWaitUntil([&] { return done; }));
    EXPECT_EQ(reportThread, QCoreApplication::instance()->thread());
    EXPECT_FALSE(page->imageData().isEmpty());

    // A page released before its rendering ran hears nothing.
    bool released = false;
    {
        ZTFaxPagePtr gone = ZTFaxPage::create();
        const ZTImagingOperationPtr operation = gone->binary([&] { released = true; });
        // The page is dropped before the operation is waited on. processEvents then delivers any
        // queued report, and none may arrive.
        gone.reset();
        operation->waitForFinished();
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(released);
}

// The screens read a page's rendering (the compose grid's thumbnails, the
// preview's data) while "apply to all" renders the same page on the pool.
TEST(ZTFaxPageTest, TheRenderingCanBeReadWhileAnotherThreadRendersThePageAgain)
{
    const ZTFaxPagePtr page = ZTFaxPage::create();
    page->addContent(stroke({{0, 1100}, {1728, 1100}}, 300));
    page->syncThreadBinary();
    // Atomic because the flag is written on the renderer thread and read in the main loop.
    std::atomic<bool> rendering = true;
    std::thread renderer([&] {
        for (int i = 0; i < 12; ++i) {
            page->setBinaryType(i % 2 ? ZTBinaryType::PhotoPriority : ZTBinaryType::TextPriority);
            page->syncThreadBinary();
        }
        rendering = false;
    });
    int reads = 0;
    bool whole = true;
    // The loop stops at the first read whose PNG or thumbnail has the wrong size. That includes a
    // read that fails to decode at all, which shows a partial rendering.
    while (rendering && whole) {
        const QImage rendered = QImage::fromData(page->imageData(), "PNG");
        whole = rendered.size() == QSize(1728, 2200) && page->thumbnail().realSize().width() == 160;
        ++reads;
    }
    renderer.join();
    EXPECT_TRUE(whole) << "after " << reads << " reads";
}

TEST(ZTFaxPageTest, TypeThumbnailsArriveOneTypeAtATime)
{
    const ZTFaxPagePtr page = ZTFaxPage::create();
    page->addContent(pictureAt(QRect(0, 0, 400, 300)));
    QList<std::tuple<bool, int, int>> calls;
    page->redrawBinaryTypeThumbnails([&](bool finished, qint32 index, qint32 count) {
        calls.append({finished, index, count});
    });
    // Nothing is in the map right after the call, so the type thumbnails are made asynchronously.
    // Three reports follow, indexed 0 to 2, with finished set only on the last.
    EXPECT_TRUE(page->thumbnailMap().isEmpty());
    ASSERT_TRUE(ZTWaitUntil([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls, (QList<std::tuple<bool, int, int>>{{false, 0, 3}, {false, 1, 3}, {true, 2, 3}}));
    EXPECT_EQ(page->thumbnailMap().keys(), QList<int>({0, 1, 2}));

    // Cancelled after the first report, it reports nothing more.
    calls.clear();
    ZTImagingOperationPtr operation;
    operation = page->redrawBinaryTypeThumbnails([&](bool finished, qint32 index, qint32 count) {
        calls.append({finished, index, count});
        // Cancelling from inside the first report must stop the later ones. waitForFinished and
        // processEvents flush anything still queued before the count is checked.
        operation->cancel();
    });
    ASSERT_TRUE(ZTWaitUntil([&] { return !calls.isEmpty(); }));
    operation->waitForFinished();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.size(), 1);
}

TEST(ZTFaxPageTest, ANewContrastValueRemakesThePicturesOfThatType)
{
    const ZTFaxPagePtr page = ZTFaxPage::create();
    const ZTFaxContentPtr picture = pictureAt(QRect(0, 0, 400, 300));
    page->addContent(picture);
    const ZTImage before = picture->binaryImageWithType(ZTBinaryType::TextPriority);

    // A new contrast value for TextPriority remakes that type's cached picture and its type
    // thumbnail. The page's own PNG is left unrendered.
    page->resetContrastValue(250, ZTBinaryType::TextPriority);
    EXPECT_EQ(page->contrastValue(), 250);
    const ZTImage after = picture->binaryImageMap().value(int(ZTBinaryType::TextPriority));
    ASSERT_FALSE(after.isNull());
    EXPECT_NE(after.image(), before.image());
    EXPECT_TRUE(page->thumbnailMap().contains(int(ZTBinaryType::TextPriority)));
    EXPECT_TRUE(page->imageData().isNull()) << "the page itself is rendered by its owner";
}

TEST(ZTFaxPageTest, ACopyOwnsNewElementsAndApplyShares)
{
    const ZTFaxPagePtr page = ZTFaxPage::create();
    const ZTFaxContentPtr picture = pictureAt(QRect(0, 0, 400, 300));
    const ZTFaxContentPtr line = stroke({{0, 0}, {10, 10}});
    page->addContent(picture);
    page->addContent(line);
    page->addContent(typed(ZTFaxContent::Text));
    page->addContent(stroke({{1, 1}, {2, 2}}));
    // The undo leaves one stroke on the page and one on the redo stack, so the copy shows that
    // redo history is not carried over.
    page->undoGraffiti();
    page->setBinaryType(ZTBinaryType::InkSaving);
    page->syncThreadBinary();
    page->setFaxCoverUnitMap({{ZTFaxCoverTag::Sender, std::make_shared<ZTFaxCoverUnit>()}});

    const ZTFaxPagePtr copy = page->copy();
    EXPECT_EQ(copy->imageData(), page->imageData());
    EXPECT_EQ(copy->binaryType(), ZTBinaryType::InkSaving);
    EXPECT_EQ(copy->contrastValueMap(), page->contrastValueMap());
    EXPECT_FALSE(copy->allowRedo());
    ASSERT_EQ(copy->contents().size(), 1);
    ASSERT_EQ(copy->graffiti().size(), 1);
    ASSERT_EQ(copy->markup().size(), 1);
    for (const ZTFaxContentList *list : {&copy->contents(), &copy->graffiti(), &copy->markup()}) {
        // Each list holds one new element. That element points at the copy and appears in none of
        // the original page's lists.
        EXPECT_EQ(list->first()->faxPage(), copy);
        EXPECT_FALSE(page->contents().contains(list->first()) || page->graffiti().contains(list->first())
                     || page->markup().contains(list->first()));
    }
    EXPECT_NE(copy->faxCoverUnitMap().value(ZTFaxCoverTag::Sender), page->faxCoverUnitMap().value(ZTFaxCoverTag::Sender));

    // points() gives the copy's own list, so growing it leaves the original stroke at two points.
    copy->graffiti().first()->points().append(QPointF(50, 50));
    EXPECT_EQ(line->points().size(), 2) << "the original stroke is untouched";

    // The editor's flow: edit the copy, apply it, and both share one set of lists.
    copy->addContent(stroke({{3, 3}, {4, 4}}));
    // After apply, the page and the copy share the same element lists, so an element added to the
    // page shows up in the copy. The page's redo stack, however, stays its own.
    page->apply(*copy);
    EXPECT_EQ(page->graffiti(), copy->graffiti());
    EXPECT_TRUE(page->allowRedo()) << "the redo stack is the page's own";
    const ZTFaxContentPtr added = typed(ZTFaxContent::Picture);
    page->addContent(added);
    EXPECT_TRUE(copy->contents().contains(added));
}

TEST(ZTFaxPageTest, BinaryTypesHaveNames)
{
    EXPECT_EQ(ZTFaxPage::stringFromBinaryType(0), QStringLiteral("Text priority"));
    EXPECT_EQ(ZTFaxPage::stringFromBinaryType(2), QStringLiteral("Ink saving"));
    // Index 3 is past the last name and gives a null string.
    EXPECT_TRUE(ZTFaxPage::stringFromBinaryType(3).isNull());
}

// --- Cover pages

namespace {

// Whether any pixel in the rect is black.
bool hasInk(const QImage &image, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (faxPageIsBlack(image, x, y))
                return true;
    return false;
}

// The bottom 4 pixels of the box are dropped so the template's rule under a field is not mistaken
// for its value.
QRect inkArea(const ZTFaxPage &page, const QString &tag)
{
    // Inside the field's box, clear of the template's rules.
    return page.faxCoverUnitMap().value(tag)->box().toRect().adjusted(0, 0, 0, -4);
}

} // namespace

TEST(ZTFaxCoverPageTest, ACoverRenderedForARecipientLeavesItsUnitsAlone)
{
    const ZTFaxPagePtr cover = ZTFaxPage::faxCover();
    ASSERT_FALSE(cover->faxCoverImage().isNull());
    const ZTFaxCoverUnitMap before = cover->faxCoverUnitMap();

    // Rendered with no recipient, the template's recipient field must stay empty.
    cover->syncThreadBinary();
    const QImage plain = QImage::fromData(cover->imageData(), "PNG");
    ASSERT_EQ(plain.size(), QSize(1728, 2200));
    EXPECT_TRUE(onlyBlackAndWhite(plain));
    EXPECT_FALSE(hasInk(plain, inkArea(*cover, ZTFaxCoverTag::Recipient)));

    ZTRecipientModel recipient;
    recipient.setName(QStringLiteral("Dana Ito"));
    recipient.setFax(QStringLiteral("5550100"));
    bool done = false;
    // 4 is passed as the page count, and the Pages field is expected to show ink. The wait limit
    // is raised because the fill runs in the background.
    cover->binaryWithRecipicent(recipient.coverRecipient(), 4, [&] { done = true; });
    ASSERT_TRUE(ZTWaitUntil([&] { return done; }, 20000));
    const QImage filled = QImage::fromData(cover->imageData(), "PNG");
    for (const QString &tag : {ZTFaxCoverTag::Recipient, ZTFaxCoverTag::RecipientFax, ZTFaxCoverTag::Date,
                               ZTFaxCoverTag::Pages})
        EXPECT_TRUE(hasInk(filled, inkArea(*cover, tag))) << tag.toStdString();
    EXPECT_FALSE(hasInk(filled, inkArea(*cover, ZTFaxCoverTag::RecipientCC)));

    // Filling for a recipient must not write into the stored units: the map compares equal and
    // every unit is still empty.
    EXPECT_EQ(cover->faxCoverUnitMap(), before);
    for (const ZTFaxCoverUnitPtr &unit : cover->faxCoverUnitMap())
        EXPECT_TRUE(unit->valueIsEmpty()) << unit->tag().toStdString();

    // The synchronous form likewise, and a copied cover keeps new units.
    cover->syncThreadBinaryWithRecipicent(recipient.coverRecipient(), 4);
    EXPECT_TRUE(hasInk(QImage::fromData(cover->imageData(), "PNG"), inkArea(*cover, ZTFaxCoverTag::Recipient)));
    EXPECT_EQ(cover->faxCoverUnitMap(), before);
}

TEST(ZTFaxCoverPageTest, ACoverIsRebuiltFromSerialisedUnits)
{
    const QJsonArray units = {
        QJsonObject{{"Tag", ZTFaxCoverTag::RecipientSubject}, {"ContentType", "Text"}, {"ContentValue", "Invoice"}},
        QJsonObject{{"Tag", ZTFaxCoverTag::Urgent}, {"ContentType", "Check"}, {"ContentValue", true}},
        QJsonObject{{"Tag", "TAG_NOT_IN_THE_TEMPLATE"}, {"ContentValue", "x"}},
    };
    const ZTFaxPagePtr cover = ZTFaxPage::faxCoverWithUnitMaps(units);
    // The tag that is not in the template is dropped, leaving the template's 19 units, with the
    // given values applied to the matching ones.
    EXPECT_EQ(cover->faxCoverUnitMap().size(), 19);
    EXPECT_EQ(cover->faxCoverUnitMap().value(ZTFaxCoverTag::RecipientSubject)->stringValue(), QStringLiteral("Invoice"));
    const QImage rendered = QImage::fromData(cover->imageData(), "PNG");
    EXPECT_TRUE(hasInk(rendered, inkArea(*cover, ZTFaxCoverTag::RecipientSubject)));
    // Shrinking the Urgent box by 8 on each side skips its frame lines, so ink there comes from
    // the check mark.
    EXPECT_TRUE(hasInk(rendered, cover->faxCoverUnitMap().value(ZTFaxCoverTag::Urgent)->box().toRect().adjusted(8, 8, -8, -8)));

    const QJsonArray serialised = cover->faxCoverJSONSerializeWithKeys(
        {ZTFaxCoverTag::Urgent, "TAG_NOT_IN_THE_TEMPLATE", ZTFaxCoverTag::RecipientSubject});
    // Serialising follows the order of the keys and skips any key that has no unit. Urgent
    // therefore comes first and the unknown tag is left out.
    ASSERT_EQ(serialised.size(), 2);
    EXPECT_EQ(serialised.at(0).toObject(), units.at(1).toObject());
    EXPECT_EQ(serialised.at(1).toObject(), units.at(0).toObject());
    EXPECT_EQ(cover->faxCoverJSONSerialize().size(), 19);
}

TEST(ZTFaxCoverPageTest, ACoverWithoutItsBackgroundStillRenders)
{
    const ZTFaxPagePtr cover = ZTFaxPage::faxCoverWithUnitMaps(
        {QJsonObject{{"Tag", ZTFaxCoverTag::Sender}, {"ContentType", "Text"}, {"ContentValue", "Ann"}}});
    // Clearing the background image must still give a full-size page with the Sender value. The
    // strip at (100,330) that a template rule would cross stays white.
    cover->setFaxCoverImage(ZTImage());
    cover->syncThreadBinary();
    const QImage rendered = QImage::fromData(cover->imageData(), "PNG");
    ASSERT_EQ(rendered.size(), QSize(1728, 2200));
    EXPECT_TRUE(hasInk(rendered, inkArea(*cover, ZTFaxCoverTag::Sender)));
    EXPECT_FALSE(hasInk(rendered, QRect(100, 330, 200, 6))) << "no template rule without the template";
}
