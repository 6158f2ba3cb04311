/*
 * Tests the page editor toolbars and the font manager singleton that the text toolbar shares. Each
 * toolbar is built with KKMake around a small delegate subclass. The delegate counts or stores
 * every callback, so a test can check exactly what the toolbar sent out. Tests delete their
 * toolbars themselves, and each delegate outlives its toolbar. The font manager and the darkness
 * lock are global state kept across tests, so fixtures reset them before and after use. Darkness
 * thumbnails render in the background, so tests wait for isRedrawing to turn false before they
 * check tiles.
 */
#include "ZTPageEditorTestSupport.h"

#include "Base/Button/MVCheckBox.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "PageEditor/MVEditFaxPageAdjustDarknessToolbar.h"
#include "PageEditor/MVEditFaxPageDrawToolbar.h"
#include "PageEditor/MVEditFaxPageDrawToolbarCell.h"
#include "PageEditor/MVEditFaxPageSealToolbar.h"
#include "PageEditor/MVEditFaxPageAdjustSizeToolbar.h"
#include "PageEditor/MVEditFaxPageTextToolbar.h"
#include "PageEditor/ZTAdjustThumbItem.h"
#include "PageEditor/ZTEditorCollectionView.h"
#include "PageEditor/ZTFontManager.h"
#include "Base/Button/ZTStepper.h"
#include "PageEditor/ZTThumbnailItem.h"
#include "support/ZTTestWait.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

// --- Font manager

class ZTFontManagerTest : public testing::Test
{
protected:
    // Resetting on both sides keeps changes made by one test from leaking into the next, since
    // every test shares the same singleton.
    void SetUp() override { ZTFontManager::manager().reset(); }
    void TearDown() override { ZTFontManager::manager().reset(); }
    ZTFontManager &manager = ZTFontManager::manager();
};

TEST_F(ZTFontManagerTest, StartsWithTheSystemFontAt64LeftAligned)
{
    ASSERT_FALSE(manager.fontFamilies().isEmpty());
    // Display names run parallel to the family list, one name per family.
    EXPECT_EQ(manager.displayFontNames().size(), manager.fontFamilies().size());
    EXPECT_EQ(manager.fontIndex(), 0);
    EXPECT_DOUBLE_EQ(manager.fontSize(), 64);
    EXPECT_FALSE(manager.isBold());
    EXPECT_FALSE(manager.isItalic());
    EXPECT_FALSE(manager.hasUnderline());
    EXPECT_EQ(manager.textAlignment(), ZTTextAttributes::Left);
}

TEST_F(ZTFontManagerTest, SettersActOnlyOnAcceptableChanges)
{
    // setFontSize ignores 9 as below the minimum; setAttributes below clamps the same 9 up to 10
    // instead.
    manager.setFontSize(9);
    EXPECT_DOUBLE_EQ(manager.fontSize(), 64);
    manager.setFontSize(12);
    EXPECT_DOUBLE_EQ(manager.fontSize(), 12);
    // An unknown family name leaves the index where it was.
    manager.setFontFamilyName(QStringLiteral("No Such Family 123"));
    EXPECT_EQ(manager.fontIndex(), 0);
    manager.setIsBold(true);
    manager.setIsItalic(true);
    EXPECT_TRUE(manager.isBold());
    EXPECT_TRUE(manager.isItalic());
    EXPECT_DOUBLE_EQ(manager.fontSize(), 12);

    // All at once: an unknown family gives the first, a small size 10.
    manager.setAttributes(QStringLiteral("No Such Family 123"), 9, false, true, true, ZTTextAttributes::Center);
    EXPECT_EQ(manager.fontIndex(), 0);
    EXPECT_DOUBLE_EQ(manager.fontSize(), 10);
    EXPECT_FALSE(manager.isBold());
    EXPECT_TRUE(manager.isItalic());
    EXPECT_TRUE(manager.hasUnderline());
    EXPECT_EQ(manager.textAlignment(), ZTTextAttributes::Center);

    // A text without underline takes the underline away.
    ZTTextAttributes plain;
    plain.font = QFont(manager.fontFamilies().first());
    // An underline style of 0 means no underline.
    plain.underlineStyle = 0;
    plain.alignment = ZTTextAttributes::Right;
    manager.updateAttributes(plain);
    EXPECT_FALSE(manager.hasUnderline());
    EXPECT_EQ(manager.textAlignment(), ZTTextAttributes::Right);
}

TEST_F(ZTFontManagerTest, ALanguageChangeRebuildsTheNamesAndAnnouncesIt)
{
    int posted = 0;
    QObject observer;
    ZTObject::observeNotification(&observer, kZTFontManagerUpdatedNotification,
                                  [&](const ZTNotification &) { ++posted; });
    // Posting the language change by name triggers the rebuild and the notice at once, so the
    // count can be checked right after the post.
    ZTObject::postNotificationName(QStringLiteral("kZTLanguageChangeNotification"));
    EXPECT_EQ(posted, 1);
}

// --- Text toolbar

class TextToolbarDelegate : public MVEditFaxPageTextToolbarDelegate
{
public:
    void editFaxPageTextToolbarAddTextWithAttributes(MVEditFaxPageTextToolbar *, const ZTTextAttributes &a) override
    {
        ++added;
        addedAttributes = a;
    }
    void editFaxPageTextToolbarDidChangeTextAlignment(MVEditFaxPageTextToolbar *, int alignment) override
    {
        lastAlignment = alignment;
    }
    void editFaxPageTextToolbarDidUpdateAttributes(MVEditFaxPageTextToolbar *, const ZTTextAttributes &) override
    {
        ++updated;
    }
    int added = 0;
    ZTTextAttributes addedAttributes;
    // Starts at -1 so the test can tell whether any alignment was ever sent.
    int lastAlignment = -1;
    int updated = 0;
};

TEST(MVEditFaxPageTextToolbarTest, TypedSizesAreCleanedAndClamped)
{
    // Each case pairs typed text with the shown result. Non-digits are dropped, so "12ab" gives
    // 12, and the result is clamped to 10..250. "5" becomes 10, "300" and an overflowing number
    // become 250, and empty text or text without digits becomes 10. "0040" is kept as typed
    // because 40 is already in range.
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = {
        {"5", "10"}, {"300", "250"}, {"12ab", "12"}, {"0040", "0040"}, {"", "10"}, {"abc", "10"},
        {"99999999999999999999999", "250"}, {"250", "250"}, {"10", "10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(MVEditFaxPageTextToolbar::sanitizedFontSizeText(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.shown));
    }
}

TEST(MVEditFaxPageTextToolbarTest, ShowsTheManagerAndSendsEveryChange)
{
    ZTFontManager::manager().reset();
    TextToolbarDelegate delegate;
    auto *toolbar = KKMake<MVEditFaxPageTextToolbar>(&delegate);
    // The stepper's own 32 gives way to the manager's 64.
    EXPECT_EQ(toolbar->fontSizeStepper()->value(), 64);
    EXPECT_EQ(toolbar->fontSizeTextField()->text(), QStringLiteral("64"));
    EXPECT_EQ(toolbar->fontButton()->currentIndex(), 0);
    EXPECT_EQ(toolbar->alignmentSegmentedControl()->selectedSegment(), 0);

    // A typed size waits for the next text or stepper click.
    toolbar->fontSizeTextField()->setText(QStringLiteral("0040"));
    // Ending the edit moves only the stepper to 40; the manager keeps 64, yet the next added text
    // already uses the stepper's 40.
    toolbar->fontSizeTextFieldDidEndEditing();
    EXPECT_EQ(toolbar->fontSizeStepper()->value(), 40);
    EXPECT_DOUBLE_EQ(ZTFontManager::manager().fontSize(), 64);
    toolbar->addTextButtonClick();
    EXPECT_EQ(delegate.added, 1);
    EXPECT_EQ(delegate.addedAttributes.font->pixelSize(), 40);

    // A stepper click from 40 to 41 updates the field and the manager and sends one update to the
    // delegate.
    toolbar->fontSizeStepper()->stepBy(1);
    EXPECT_EQ(toolbar->fontSizeTextField()->text(), QStringLiteral("41"));
    EXPECT_DOUBLE_EQ(ZTFontManager::manager().fontSize(), 41);
    EXPECT_EQ(delegate.updated, 1);

    toolbar->alignmentSegmentedControl()->setSelectedSegment(1);
    toolbar->alignmentSegmentedControlClick();
    EXPECT_EQ(delegate.lastAlignment, ZTTextAttributes::Center);
    toolbar->alignmentSegmentedControl()->setSelectedSegment(2);
    toolbar->alignmentSegmentedControlClick();
    EXPECT_EQ(delegate.lastAlignment, ZTTextAttributes::Right);
    // Three updates: one from the stepper click and one from each alignment click.
    EXPECT_EQ(delegate.updated, 3);

    // Trait segment 0 is bold; setSelected does not run the click handler, so the test calls it.
    toolbar->traitSegmentedControl()->setSelected(true, 0);
    toolbar->traitSegmentedControlClick();
    EXPECT_TRUE(ZTFontManager::manager().isBold());

    // Showing a right-aligned text selects the right segment.
    ZTFontManager::manager().setTextAlignment(ZTTextAttributes::Right);
    toolbar->alignmentSegmentedControl()->setSelectedSegment(0);
    // updateAttributes copies the manager back into the controls: Right selects segment 2, and
    // bold, set earlier, stays selected.
    toolbar->updateAttributes();
    EXPECT_EQ(toolbar->alignmentSegmentedControl()->selectedSegment(), 2);
    EXPECT_TRUE(toolbar->traitSegmentedControl()->isSelectedForSegment(0));
    delete toolbar;
    ZTFontManager::manager().reset();
}

// --- Darkness toolbar

class DarknessDelegate : public MVEditFaxPageAdjustDarknessToolbarDelegate
{
public:
    void editFaxPageAdjustDarknessToolbarDidSelectBinaryType(MVEditFaxPageAdjustDarknessToolbar *, int t) override
    {
        types.append(t);
    }
    void editFaxPageAdjustDarknessToolbarDidChangeContrastValue(MVEditFaxPageAdjustDarknessToolbar *,
                                                               double v) override
    {
        values.append(v);
    }
    void editFaxPageAdjustDarknessToolbarApplyAdjustToAllPages(MVEditFaxPageAdjustDarknessToolbar *,
                                                              const ZTFaxPagePtr &) override
    {
        ++locks;
    }
    QList<int> types;
    QList<double> values;
    int locks = 0;
};

class MVEditFaxPageAdjustDarknessToolbarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Resets the page editor defaults before every test, because the darkness lock set by one
        // test is stored in user defaults and would carry into the next.
        resetPageEditorDefaults();
        page = pageEditorTestPage();
        toolbar = KKMake<MVEditFaxPageAdjustDarknessToolbar>(&delegate);
        toolbar->resize(150, 600);
        toolbar->setEditingFaxPage(page);
        // Waits for the background thumbnail render started by setEditingFaxPage; an assert here
        // stops the test before its body runs.
        ASSERT_TRUE(ZTWaitUntil([&] { return !toolbar->isRedrawing(); }));
    }
    void TearDown() override
    {
        delete toolbar;
        resetPageEditorDefaults();
    }
    DarknessDelegate delegate;
    ZTFaxPagePtr page;
    MVEditFaxPageAdjustDarknessToolbar *toolbar = nullptr;
};

TEST_F(MVEditFaxPageAdjustDarknessToolbarTest, ThumbnailsArriveForEachTypeAndTheCurrentTypeIsSelected)
{
    // One tile per binary type, titled by its type index, and the page's current type 0 is
    // selected.
    ASSERT_EQ(toolbar->collectionView()->count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto *item = qobject_cast<ZTAdjustThumbItem *>(toolbar->collectionView()->itemAt(i));
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->thumbnail().isNull());
        EXPECT_FALSE(item->isWaiting());
        EXPECT_EQ(item->title(), ZTFaxPage::stringFromBinaryType(quint64(i)));
    }
    EXPECT_EQ(toolbar->collectionView()->selectedIndex(), 0);
    // Right after a redraw the tiles wait.
    toolbar->redraw();
    auto *first = qobject_cast<ZTAdjustThumbItem *>(toolbar->collectionView()->itemAt(0));
    EXPECT_TRUE(first->isWaiting());
    ASSERT_TRUE(ZTWaitUntil([&] { return !toolbar->isRedrawing(); }));
}

TEST_F(MVEditFaxPageAdjustDarknessToolbarTest, ChoosingATypeShowsItsOwnDarkness)
{
    // InkSaving stores 0.8 while the slider shows 0.3; clicking tile 2 switches the page to type 2
    // and loads that type's own 0.8 into the slider.
    page->resetContrastValue(0.8, ZTBinaryType::InkSaving);
    toolbar->setSliderValue(0.3);
    toolbar->collectionView()->clickItem(2);
    EXPECT_EQ(int(page->binaryType()), 2);
    EXPECT_NEAR(toolbar->sliderValue(), 0.8, 0.001);
    EXPECT_EQ(delegate.types, (QList<int>{2}));
    EXPECT_EQ(toolbar->collectionView()->selectedIndex(), 2);
}

TEST_F(MVEditFaxPageAdjustDarknessToolbarTest, ReleasingTheSliderChangesOnlyTheCurrentTypesThumbnail)
{
    const QImage other = toolbar->thumbnailForType(1);
    const QImage before = toolbar->thumbnailForType(0);
    // Slider positions are thousandths, so 900 stores 0.9 for TextPriority, the current type. It
    // sends one value to the delegate and redraws only tile 0's thumbnail.
    toolbar->contrastSlider()->setValue(900);
    EXPECT_NEAR(page->contrastValueWithBinaryType(ZTBinaryType::TextPriority), 0.9, 0.001);
    ASSERT_EQ(delegate.values.size(), 1);
    EXPECT_NE(toolbar->thumbnailForType(0), before);
    EXPECT_EQ(toolbar->thumbnailForType(1), other);
    EXPECT_EQ(toolbar->collectionView()->selectedIndex(), 0);
}

TEST_F(MVEditFaxPageAdjustDarknessToolbarTest, TheLockStoresTheSettingAndAnyChangeEndsIt)
{
    // A lock from an earlier session shows unchecked.
    ZTDarknessLock::lock(ZTBinaryType::PhotoPriority, 0.4);
    EXPECT_FALSE(toolbar->lockButton()->isChecked());
    toolbar->contrastSlider()->setValue(600);
    EXPECT_FALSE(ZTDarknessLock::isLocked());

    toolbar->lockButton()->setChecked(true);
    // setChecked does not run the click handler, so the test calls it after setting the state.
    toolbar->lockButtonClick();
    EXPECT_TRUE(ZTDarknessLock::isLocked());
    EXPECT_EQ(ZTDarknessLock::lockedType(), ZTBinaryType::TextPriority);
    EXPECT_NEAR(*ZTDarknessLock::lockedValue(ZTBinaryType::TextPriority), 0.6, 0.001);
    EXPECT_EQ(delegate.locks, 1);

    // Unchecking clears only the switch.
    toolbar->lockButton()->setChecked(false);
    toolbar->lockButtonClick();
    EXPECT_FALSE(ZTDarknessLock::isLocked());
    // Unlocking turns off only the switch; the stored value of 0.6 stays in user defaults.
    EXPECT_NEAR(ZTUserDefaults::value(kZTLockDarknessValue).toDouble(), 0.6, 0.001);
    EXPECT_EQ(delegate.locks, 1);
}

// --- Draw toolbar

class DrawDelegate : public MVEditFaxPageDrawToolbarDelegate
{
public:
    void editFaxPageDrawToolbarDidChangeType(MVEditFaxPageDrawToolbar *, int type) override { types.append(type); }
    void editFaxPageDrawToolbarDidChangeBrushSize(MVEditFaxPageDrawToolbar *, double size) override
    {
        sizes.append(size);
    }
    QList<int> types;
    QList<double> sizes;
};

TEST(MVEditFaxPageDrawToolbarTest, RowsAreTheToolsAndOutOfRangeChoicesAreIgnored)
{
    DrawDelegate delegate;
    auto *toolbar = KKMake<MVEditFaxPageDrawToolbar>(&delegate);
    ASSERT_EQ(toolbar->cells().size(), 5);
    // Valid rows are 0 to 4, so 5 and -1 are ignored, leaving row 3 and a single type callback.
    toolbar->selectItemAtIndex(3);
    toolbar->selectItemAtIndex(5);
    toolbar->selectItemAtIndex(-1);
    EXPECT_EQ(toolbar->selectedRow(), 3);
    EXPECT_EQ(delegate.types, (QList<int>{3}));
    // The slider's integer 7 reaches the delegate as a brush size of 7.0.
    toolbar->brushSizeSlider()->setValue(7);
    EXPECT_EQ(delegate.sizes, (QList<double>{7}));
    // A language change keeps the selected row.
    ZTObject::postNotificationName(QStringLiteral("kZTLanguageChangeNotification"));
    EXPECT_EQ(toolbar->selectedRow(), 3);
    // The language change rebuilds the row titles without losing the selection.
    EXPECT_FALSE(toolbar->cells().at(3)->title().isEmpty());
    delete toolbar;
}

// --- Thumbnail items

TEST(ZTThumbnailItemTest, OnlyOneTileShowsItsMoreButtonAndTilesWithoutAHandlerShowNone)
{
    QWidget host;
    auto *a = new ZTThumbnailItem(&host);
    auto *b = new ZTThumbnailItem(&host);
    auto *plain = new ZTThumbnailItem(&host);
    // Only tiles given a more-handler can show the more button.
    a->setMoreHandler([](ZTThumbnailItem *, QWidget *) {});
    b->setMoreHandler([](ZTThumbnailItem *, QWidget *) {});
    // The host is shown because a child only reports visible when its window is shown.
    host.show();
    a->pointerEntered();
    EXPECT_TRUE(a->moreButton()->isVisible());
    b->pointerEntered();
    EXPECT_FALSE(a->moreButton()->isVisible());
    EXPECT_TRUE(b->moreButton()->isVisible());
    // Hovering a tile without a handler shows no button and leaves b's button showing.
    plain->pointerEntered();
    EXPECT_FALSE(plain->moreButton()->isVisible());
    EXPECT_TRUE(b->moreButton()->isVisible());
    b->pointerExited();
    EXPECT_FALSE(b->moreButton()->isVisible());
}

// --- Seal and size toolbars

class SealDelegate : public MVEditFaxPageSealToolbarDelegate
{
public:
    void editFaxPageSealToolbarClickAddItem(MVEditFaxPageSealToolbar *) override { ++adds; }
    void editFaxPageSealToolbarDropFiles(MVEditFaxPageSealToolbar *, const QList<QUrl> &files) override
    {
        dropped = files;
    }
    void editFaxPageSealToolbarSelectedSeal(MVEditFaxPageSealToolbar *, const ZTSealModelPtr &seal) override
    {
        selected = seal;
    }
    int adds = 0;
    QList<QUrl> dropped;
    ZTSealModelPtr selected;
};

TEST(MVEditFaxPageSealToolbarTest, WithoutStoredSealsOnlyTheAddTileShows)
{
    SealDelegate delegate;
    auto *toolbar = KKMake<MVEditFaxPageSealToolbar>(&delegate);
    // With no stored seals, the list holds only the add tile.
    ASSERT_TRUE(toolbar->sealList().isEmpty());
    ASSERT_EQ(toolbar->collectionView()->count(), 1);
    // A reader names the tile for what it does.
    EXPECT_EQ(toolbar->collectionView()->itemAt(0)->accessibleName(), QStringLiteral("Add Seal"));
    // Clicking the add tile asks the delegate to add and selects no seal.
    toolbar->collectionView()->clickItem(0);
    EXPECT_EQ(delegate.adds, 1);
    EXPECT_EQ(delegate.selected, nullptr);
    toolbar->dropFiles({QUrl::fromLocalFile(QStringLiteral("/tmp/stamp.png"))});
    EXPECT_EQ(delegate.dropped.size(), 1);
    // An empty drop is not forwarded, so the stored list still holds the one earlier file.
    toolbar->dropFiles({});
    EXPECT_EQ(delegate.dropped.size(), 1);
    // The add tile has no more-menu.
    EXPECT_EQ(toolbar->moreMenuForItem(0), nullptr);
    delete toolbar;
}

class SizeDelegate : public MVEditFaxPageAdjustSizeToolbarDelegate
{
public:
    void editFaxPageAdjustSizeToolbarDidClickInsertImageButton(MVEditFaxPageAdjustSizeToolbar *) override { ++inserts; }
    void editFaxPageAdjustSizeToolbarDidSelectFaxContent(MVEditFaxPageAdjustSizeToolbar *,
                                                        const ZTFaxContentPtr &content) override
    {
        chosen.append(content);
    }
    int inserts = 0;
    QList<ZTFaxContentPtr> chosen;
};

TEST(MVEditFaxPageAdjustSizeToolbarTest, LayersListPicturesFirstWhateverTheOrderOfAdding)
{
    SizeDelegate delegate;
    auto *toolbar = KKMake<MVEditFaxPageAdjustSizeToolbar>(&delegate);
    auto page = ZTFaxPage::create();
    toolbar->setEditingFaxPage(page);
    // A new page has no layers, so nothing is selected and the index is -1.
    EXPECT_EQ(toolbar->collectionView()->count(), 0);
    EXPECT_EQ(toolbar->collectionView()->selectedIndex(), -1);

    const ZTFaxContentPtr seal = ZTFaxContent::contentWithSeal(pageEditorTestSealImage(), QRectF(0, 0, 160, 160));
    page->addContent(seal);
    const ZTFaxContentPtr picture = pageEditorTestPage()->contents().first()->copy();
    page->addContent(picture);
    toolbar->reloadDataAndSelectItemAtIndex(0);
    // The seal was added first, yet the picture is listed first.
    ASSERT_EQ(toolbar->layers(), (ZTFaxContentList{picture, seal}));
    EXPECT_EQ(toolbar->collectionView()->selectedIndex(), 0);
    toolbar->collectionView()->clickItem(1);
    // Index 7 is past the two layers, so the delegate receives nullptr after the seal chosen by
    // the click.
    toolbar->selectLayer(7);
    EXPECT_EQ(delegate.chosen, (QList<ZTFaxContentPtr>{seal, nullptr}));
    toolbar->insertImageButtonClick();
    EXPECT_EQ(delegate.inserts, 1);
    delete toolbar;
}
