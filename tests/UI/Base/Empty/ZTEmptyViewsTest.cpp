/*
 * Checks the empty-state views. ZTEmptyView switches its background and label by content and
 * appearance and places an image with a label under it. ZTTableEmptyView wraps a table and adds a
 * selection toolbar that shortens the table and disables its refresh header until cancel is
 * clicked. MVEmptyView shows image, text, retry button or spinner depending on its type, with an
 * optional block that rewrites the text. Tests that force the dark style restore Light through a
 * guard.
 */
#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Empty/MVEmptyView.h"
#include "Base/Empty/ZTEmptyView.h"
#include "Base/Empty/ZTTableEmptyView.h"
#include "Base/MVProgressIndicator.h"
#include "Base/Scroll/ZTRefreshControl.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

struct AppearanceGuard
{
    // Restoring Light in a destructor runs however the test exits, so no forced style leaks into
    // later tests.
    ~AppearanceGuard() { KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light); }
};

TEST(ZTEmptyViewTest, BackgroundByContentAndAppearance)
{
    AppearanceGuard guard;
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
    std::unique_ptr<ZTEmptyView> view(KKMake<ZTEmptyView>());
    // With no content the view is white with its label visible. With content it turns white at
    // 0.95 and hides the label. In dark mode both states use 0x222222.
    EXPECT_EQ(view->backgroundColor(), QColor(Qt::white));
    view->setHasContent(true);
    EXPECT_EQ(view->backgroundColor(), ZTColor::white(0.95));
    EXPECT_TRUE(view->emptyLabel()->isHidden());
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(view->backgroundColor(), ZTColorWithHex(0x222222));
    view->setHasContent(false);
    EXPECT_EQ(view->backgroundColor(), ZTColorWithHex(0x222222));
    EXPECT_EQ(view->emptyLabel()->textColor(), ZTColor::white(0.8));
    EXPECT_FALSE(view->emptyLabel()->isHidden());
}

TEST(ZTEmptyViewTest, ImageOnTheMiddleLineTextUnderIt)
{
    std::unique_ptr<ZTEmptyView> view(KKMake<ZTEmptyView>());
    view->resize(400, 300);
    view->show();
    view->emptyLabel()->setText(QStringLiteral("No faxes"));
    // In 400 × 300 the 80-square image is centred horizontally at (400 − 80) / 2 = 160. Its bottom
    // meets the middle line at y 150, and the label starts 10 below it, spanning the full width.
    EXPECT_EQ(view->emptyImageView()->geometry(), QRect(160, 70, 80, 80));
    EXPECT_EQ(view->emptyLabel()->geometry().top(), 160);
    EXPECT_EQ(view->emptyLabel()->geometry().width(), 400);
    EXPECT_TRUE(view->emptyLabel()->font().bold());
}

TEST(ZTTableEmptyViewTest, SelectingShowsTheToolbarAndShortensTheTable)
{
    std::unique_ptr<ZTTableEmptyView> view(KKMake<ZTTableEmptyView>());
    view->resize(400, 300);
    view->show();
    view->setHasContent(true);
    EXPECT_FALSE(view->tableView()->isHidden());
    EXPECT_EQ(view->tableView()->geometry(), QRect(0, 0, 400, 300));
    // A refresh header is attached so selecting can be seen to disable it and cancelling to
    // re-enable it.
    view->tableView()->setRefreshHeader(ZTRefreshControl::refreshControlWithBlock({}));

    view->setSelecting(true);
    EXPECT_TRUE(view->isSelecting());
    EXPECT_FALSE(view->toolbar()->isHidden());
    // The toolbar takes the bottom 60 pixels, so the table shrinks to 240. The 20-square cancel
    // button sits 20 from the right edge, at 400 − 20 − 20 = 360, and is centred in the 60-high
    // bar. A one-pixel separator runs along the toolbar's top.
    EXPECT_EQ(view->toolbar()->geometry(), QRect(0, 240, 400, 60));
    EXPECT_EQ(view->tableView()->geometry(), QRect(0, 0, 400, 240));
    EXPECT_EQ(view->cancelButton()->geometry(), QRect(360, 20, 20, 20));
    EXPECT_EQ(view->toolbarSeparator()->geometry(), QRect(0, 0, 400, 1));
    EXPECT_TRUE(view->tableView()->refreshHeader()->isDisable());

    QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(view->isSelecting());
    EXPECT_TRUE(view->toolbar()->isHidden());
    EXPECT_FALSE(view->tableView()->refreshHeader()->isDisable());
    EXPECT_EQ(view->tableView()->geometry(), QRect(0, 0, 400, 300));
}

TEST(ZTTableEmptyViewTest, ToolbarItemsCentredFortyFivePointsApart)
{
    // Widths 30, 40 and 50 with two gaps of 45 span 210, so the row starts at (400 − 210) / 2 =
    // 95. The next items start at 95 + 30 + 45 = 170 and 170 + 40 + 45 = 255. No items give no
    // positions.
    EXPECT_EQ(ZTTableEmptyView::toolbarItemPositions(400, {30, 40, 50}), (QList<int>{95, 170, 255}));
    EXPECT_EQ(ZTTableEmptyView::toolbarItemPositions(400, {}), QList<int>{});

    std::unique_ptr<ZTTableEmptyView> view(KKMake<ZTTableEmptyView>());
    view->resize(400, 300);
    view->show();
    auto *a = new QPushButton(QStringLiteral("Delete"));
    auto *b = new QPushButton(QStringLiteral("Read"));
    view->setToolbarItems({a, b});
    EXPECT_EQ(a->parentWidget(), view->toolbar());
    // Items are reparented into the toolbar and laid out with the same 45-pixel gap between a's
    // right edge and b's left edge.
    EXPECT_EQ(b->x() - a->geometry().right() - 1, 45);
    view->setToolbarItems({b});
    EXPECT_EQ(view->toolbarItems(), QList<QWidget *>{b});
}

TEST(ZTTableEmptyViewTest, DefaultsAnswerTheTable)
{
    std::unique_ptr<ZTTableEmptyView> view(KKMake<ZTTableEmptyView>());
    // A fresh view's table has style 0 and one empty section.
    EXPECT_EQ(view->tableView()->style(), 0);
    EXPECT_EQ(view->tableView()->rowMap().sectionCount(), 1);
    EXPECT_EQ(view->tableView()->rowMap().flatCount(), 0);
}

TEST(MVEmptyViewTest, EachTypeShowsItsParts)
{
    struct Case
    {
        unsigned type;
        bool image, text, button, spinner;
    };
    // Which parts show for each type. Only Loading shows the spinner, and only the failure types
    // offer a retry button.
    const Case cases[] = {
        {MVEmptyView::Empty, true, true, false, false},
        {MVEmptyView::LoadFailure, true, true, true, false},
        {MVEmptyView::NoNetwork, true, true, true, false},
        {MVEmptyView::Loading, false, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<MVEmptyView> view(KKMake<MVEmptyView>());
        view->resize(600, 400);
        view->show();
        view->setType(c.type);
        EXPECT_FALSE(view->isHidden());
        EXPECT_EQ(!view->imageView()->isHidden(), c.image);
        EXPECT_EQ(!view->textLabel()->isHidden(), c.text);
        EXPECT_EQ(!view->actionButton()->isHidden(), c.button);
        EXPECT_EQ(!view->progressIndicator()->isHidden(), c.spinner);
        if (c.spinner) {
            // QRect::center rounds down, so a 600 × 400 view centres at (299, 199), not (300,
            // 200).
            EXPECT_EQ(view->progressIndicator()->geometry().center(), QPoint(299, 199));
        }
        if (c.text) {
            EXPECT_FALSE(view->textLabel()->text().isEmpty());
        }
        if (c.button) {
            EXPECT_EQ(view->actionButton()->text(), ZTLocalizedString(QStringLiteral("action_retry")));
        }
    }
    std::unique_ptr<MVEmptyView> view(KKMake<MVEmptyView>());
    // A new view starts at type 0 and stays hidden until it is given a type.
    EXPECT_TRUE(view->isHidden()); // type 0
}

TEST(MVEmptyViewTest, CustomTextNilLeavesTheImageCentredWithTheButtonUnderIt)
{
    std::unique_ptr<MVEmptyView> view(KKMake<MVEmptyView>());
    view->resize(600, 400);
    view->show();
    // The block blanks the text for type 3, which this test expects to be NoNetwork. The label
    // then hides, the image centres on the view, and the button sits 20 below the image.
    view->setCustomTextBlock([](unsigned type, const QString &text) { return type == 3 ? QString() : text; });
    view->setType(MVEmptyView::NoNetwork);
    EXPECT_TRUE(view->textLabel()->isHidden());
    const QRect image = view->imageView()->geometry();
    EXPECT_EQ(image.center(), QPoint(299, 199));
    EXPECT_FALSE(view->actionButton()->isHidden());
    EXPECT_EQ(view->actionButton()->geometry().top(), image.bottom() + 1 + 20);
    EXPECT_EQ(view->actionButton()->geometry().center().x(), 299);
}

TEST(MVEmptyViewTest, SameTypeRunsNoUpdateLanguageDoes)
{
    std::unique_ptr<MVEmptyView> view(KKMake<MVEmptyView>());
    view->setType(MVEmptyView::Empty);
    // Setting the same type again runs no update, but refresh always runs one.
    const int runs = view->updateCount();
    view->setType(MVEmptyView::Empty);
    EXPECT_EQ(view->updateCount(), runs);
    view->refresh(); // what a language change runs
    EXPECT_EQ(view->updateCount(), runs + 1);
}

} // namespace
