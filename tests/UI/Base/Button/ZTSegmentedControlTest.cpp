/*
 * Builds a three-segment control in each selection mode, clicks its sub-buttons and checks the
 * selected index, the per-segment flags and how often actionTriggered fires. The fixture owns the
 * control and counts actions through a slot connected at build time. That slot also records the
 * selection the control reports while the signal is being emitted. Pure geometry helpers are
 * checked without a widget. Dark-mode styling is checked by grabbing real pixels over several dark
 * page colours and measuring their contrast ratio.
 */
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "support/ZTContrastRatio.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <memory>

namespace {

class Segmented : public ::testing::Test
{
protected:
    // Every test calls this first, because the control, its connection and its shown state are
    // created here rather than in SetUp. The mode chooses how clicks change the selection.
    void build(int mode)
    {
        control.reset(KKMake<ZTSegmentedControl>());
        ASSERT_TRUE(control->setLabels({QStringLiteral("Inbox"), QStringLiteral("Sent"), QStringLiteral("Drafts")},
                                       mode, Qt::black));
        control->resize(210, 24);
        // The slot runs inside the emission, so selectedDuringAction holds the index the control
        // reports before any later reset, which the Momentary test relies on.
        QObject::connect(control.get(), &ZTSegmentedControl::actionTriggered, [this](ZTSegmentedControl *c) {
            ++actions;
            selectedDuringAction = c->selectedSegment();
        });
        control->show();
    }
    // Clicks the sub-button itself at (10, 10), a point inside every 70-pixel-wide segment of the
    // 210-wide control.
    void click(int segment) { QTest::mouseClick(control->itemAtIndex(segment), Qt::LeftButton, {}, QPoint(10, 10)); }
    std::unique_ptr<ZTSegmentedControl> control;
    int actions = 0;
    // Starts outside the indices 0 to 2 so a stale value cannot pass for a real selection.
    int selectedDuringAction = -2;
};

TEST_F(Segmented, FreshControlHasNoSelection)
{
    build(ZTSegmentedControl::SelectOne);
    EXPECT_EQ(control->selectedSegment(), ZTSegmentedControl::kNoSegment);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(control->isSelectedForSegment(i));
}

TEST_F(Segmented, SelectOne)
{
    build(ZTSegmentedControl::SelectOne);
    click(1);
    EXPECT_EQ(control->selectedSegment(), 1);
    EXPECT_EQ(actions, 1);
    // Clicking the segment that is already selected fires no second action in SelectOne mode.
    click(1);
    EXPECT_EQ(actions, 1);
    click(0);
    EXPECT_EQ(control->selectedSegment(), 0);
    EXPECT_TRUE(control->isSelectedForSegment(0));
    EXPECT_FALSE(control->isSelectedForSegment(1));
    EXPECT_EQ(actions, 2);
}

TEST_F(Segmented, SelectAny)
{
    build(ZTSegmentedControl::SelectAny);
    click(2);
    EXPECT_TRUE(control->isSelectedForSegment(2));
    click(0);
    EXPECT_TRUE(control->isSelectedForSegment(0));
    EXPECT_TRUE(control->isSelectedForSegment(2));
    // In SelectAny each click toggles its own segment and fires an action, so three clicks give
    // three actions. selectedSegment still names the last segment clicked even after it was
    // switched off.
    click(2);
    EXPECT_FALSE(control->isSelectedForSegment(2));
    EXPECT_EQ(control->selectedSegment(), 2);
    EXPECT_EQ(actions, 3);
}

TEST_F(Segmented, Momentary)
{
    build(ZTSegmentedControl::Momentary);
    click(1);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(selectedDuringAction, 1);
    // Momentary mode reports segment 1 during the action and clears it straight afterwards, both
    // in the control and on the sub-button.
    EXPECT_EQ(control->selectedSegment(), ZTSegmentedControl::kNoSegment);
    EXPECT_FALSE(control->isSelectedForSegment(1));
    EXPECT_FALSE(control->itemAtIndex(1)->isSelected());
    click(1);
    EXPECT_EQ(actions, 2);
}

TEST_F(Segmented, RebuildReplacesSegments)
{
    build(ZTSegmentedControl::SelectOne);
    click(2);
    ASSERT_TRUE(control->setLabels({QStringLiteral("A"), QStringLiteral("B")}, ZTSegmentedControl::SelectOne,
                                   Qt::black));
    // The old sub-buttons are removed by deferred deletion, so posted deletes are flushed before
    // counting children. Otherwise the three stale buttons would still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(control->segmentCount(), 2);
    EXPECT_EQ(control->findChildren<ZTSCSubButton *>().size(), 2);
    EXPECT_EQ(control->selectedSegment(), ZTSegmentedControl::kNoSegment);
}

TEST_F(Segmented, MismatchedOrEmptyListsBuildNothing)
{
    build(ZTSegmentedControl::SelectOne);
    const QIcon icon(QStringLiteral(":/images/kk_star.svg"));
    // Two images against one alternate image is a length mismatch, and an empty label list is
    // rejected as well. Both calls return false and keep the three existing segments, so indices 3
    // and -1 find nothing.
    EXPECT_FALSE(control->setImages({icon, icon}, {icon}, 0, Qt::black));
    EXPECT_FALSE(control->setLabels({}, 0, Qt::black));
    EXPECT_EQ(control->segmentCount(), 3);
    EXPECT_EQ(control->itemAtIndex(3), nullptr);
    EXPECT_EQ(control->itemAtIndex(-1), nullptr);
}

TEST(SegmentedGeometry, FramesAndSeparators)
{
    // Frames split the width evenly: 200 / 3 gives 66.67 per segment, so segment 1 starts at 66.67
    // and segment 2 at 133.33.
    const QRectF f1 = ZTSegmentedControl::segmentFrame(1, 3, {200, 24});
    EXPECT_NEAR(f1.x(), 66.67, 0.01);
    EXPECT_NEAR(f1.width(), 66.67, 0.01);
    EXPECT_NEAR(ZTSegmentedControl::segmentFrame(2, 3, {200, 24}).x(), 133.33, 0.01);
    // Separators fall on whole pixels at the segment boundaries, 66.67 becoming 67 and 133.33
    // becoming 134. A single segment has no boundary and so no separator.
    EXPECT_EQ(ZTSegmentedControl::separatorPositions(3, 200), (QList<double>{67, 134}));
    EXPECT_TRUE(ZTSegmentedControl::separatorPositions(1, 200).isEmpty());
}

TEST(SegmentedStyle, DarkModeOutlinesTheControlOnThePagesGround)
{
    // The dark grounds the controls sit on: home window, server pages, the
    // viewer's bars and the kit's window colour.
    for (const QColor &ground : {QColor(0x11, 0x11, 0x11), QColor(0x22, 0x22, 0x22), QColor(0x2B, 0x2B, 0x2D),
                                 QColor(0x3A, 0x3A, 0x3C)}) {
        // A real parent with its own filled background, so the grab shows what the control draws
        // over that ground.
        QWidget page;
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, ground);
        page.setPalette(palette);
        page.setAutoFillBackground(true);
        page.resize(240, 44);
        auto *control = KKMake<ZTSegmentedControl>(&page);
        control->setLabels({QStringLiteral("A"), QStringLiteral("B")}, 0, Qt::black);
        control->setUpLightModeStyleWithTintColor(Qt::blue);
        control->setUpDarkModeStyle();
        EXPECT_TRUE(control->hasBorder());
        // Geometry is set after styling. The control spans x 20 to 219 and y 10 to 33, with its
        // two 100-wide segments meeting at x 120.
        control->setGeometry(20, 10, 200, 24);
        const QImage image = page.grab().toImage();
        const std::string what = ground.name().toStdString();
        // The outline at the left edge and the separator between the segments.
        EXPECT_GE(ZTContrastRatio(image.pixelColor(20, 22), ground), 3.0) << what;
        EXPECT_GE(ZTContrastRatio(image.pixelColor(20 + 100, 13), ground), 3.0) << what;
        // Inside, a segment shows the page's own ground, not a grey block.
        EXPECT_EQ(image.pixelColor(20 + 25, 14).rgb(), ground.rgb()) << what;
    }
}

TEST(SegmentedStyle, ABrandAccentStaysInDark)
{
    std::unique_ptr<ZTSegmentedControl> control(KKMake<ZTSegmentedControl>());
    control->setLabels({QStringLiteral("A"), QStringLiteral("B")}, 0, Qt::black);
    const QColor brand(0xCC, 0x00, 0x72);
    control->setUpDarkModeStyleWithTintColor(brand);
    EXPECT_EQ(control->tintColor(), brand);
    EXPECT_TRUE(control->hasBorder());
    // In dark mode the border uses the fixed dark outline constant, even though the tint stays the
    // brand colour.
    EXPECT_EQ(control->borderColor(), QColor::fromRgb(ZTSegmentedControl::kDarkOutline));
    // Back in light the border takes the tint again.
    control->setUpLightModeStyleWithTintColor(brand);
    // An invalid border colour means the control keeps no separate border colour.
    EXPECT_FALSE(control->borderColor().isValid());
}

} // namespace
