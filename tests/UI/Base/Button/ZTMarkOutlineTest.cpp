// Every check box and radio mark keeps a 3:1 edge against the ground it sits
// on, in light and in dark, whatever draws it: the style, an image or the
// screen's own painting. Measured on the real widgets' pixels.

#include "Account/MVLoginViewController.h"
#include "Appearance/KKAppearanceManager.h"
#include "Appearance/KKIndicatorOutline.h"
#include "Base/Button/MVCheckBox.h"
#include "Base/Sheet/MVPickerPanel.h"
#include "Base/ZTAppearance.h"
#include "Contacts/MVContactsPhoneCell.h"
#include "Contacts/MVContactsPickerViewController.h"
#include "FaxList/MVFaxListBaseViewController.h"
#include "Image/KKImageView.h"
#include "Outline/KKSimpleOutlineView.h"
#include "PageEditor/MVEditFaxPageAdjustDarknessToolbar.h"
#include "PageEditor/Older/ZTFaxPageAdjustToolbar.h"
#include "Table/KKSimpleTableRowView.h"
#include "Table/KKSimpleTableView.h"
#include "UI/Contacts/ZTContactsScreenFixture.h"
#include "support/Widgets/ZTShownWindows.h"
#include "support/ZTContrastRatio.h"
#include "support/ZTTestWait.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <functional>
#include <memory>

namespace {

// Where a mark is: the window to grab and the mark's box in it (its left
// edge on the box's left, its middle on the box's middle row).
struct Mark
{
    // The top-level window whose grab the edge is read from.
    QWidget *window = nullptr;
    // The mark's box in that window's coordinates, which are also the grabbed image's pixel
    // coordinates.
    QRect box;
};

Mark markOf(QWidget *holder, QRect boxInHolder)
{
    // Maps the box into the window so it matches the grab. A holder at (30,40) in its window with
    // a box at (5,0) gives (35,40).
    QWidget *window = holder->window();
    return {window, QRect(holder->mapTo(window, boxInHolder.topLeft()), boxInHolder.size())};
}

struct EdgeReading
{
    // The colour three pixels left of the box, taken as what the mark sits on.
    QColor ground;
    // Starts at 1, the ratio of a colour with itself, so a scan that finds no edge reports 1 and
    // fails the 3:1 check.
    double contrast = 1;
};

// Along the mark's middle row from the ground at its left into it: the first
// pixels that leave the ground are the edge; their strongest contrast counts.
EdgeReading readEdge(const Mark &mark)
{
    const QImage image = mark.window->grab().toImage();
    const int y = mark.box.center().y();
    // The ground pixel lies three columns left of the box on its middle row.
    EdgeReading reading{image.pixelColor(mark.box.left() - 3, y), 1};
    // The scan starts two columns left of the box and stops at the box's centre column.
    for (int x = mark.box.left() - 2; x <= mark.box.center().x(); ++x) {
        // Pixels within 1.15 of the ground count as ground, so faint antialiasing does not start
        // the edge early.
        if (ZTContrastRatio(image.pixelColor(x, y), reading.ground) < 1.15)
            continue;
        // The first differing pixel and the two after it are read, and the strongest of the three
        // counts, so a soft first pixel does not decide alone.
        for (int edge = x; edge <= x + 2; ++edge)
            reading.contrast = std::max(reading.contrast, ZTContrastRatio(image.pixelColor(edge, y), reading.ground));
        // Only the first edge is read. Whatever lies further inside the mark is ignored.
        break;
    }
    return reading;
}

// A fax list of three plain rows, in its choosing mode.
class ThreeRowFaxList : public MVFaxListBaseViewController
{
public:
    // Three empty rows 60 high, so multiple-selecting mode has rows on which to show check marks.
    int numberOfRows() override { return 3; }
    QWidget *cellForRow(int) override { return new QWidget; }
    double heightOfRow(int) override { return 60; }
};

// Passed to the darkness toolbar when it is made. Every callback does nothing.
class DarknessDelegate : public MVEditFaxPageAdjustDarknessToolbarDelegate
{
public:
    void editFaxPageAdjustDarknessToolbarDidSelectBinaryType(MVEditFaxPageAdjustDarknessToolbar *, int) override {}
    void editFaxPageAdjustDarknessToolbarDidChangeContrastValue(MVEditFaxPageAdjustDarknessToolbar *, double) override
    {
    }
    void editFaxPageAdjustDarknessToolbarApplyAdjustToAllPages(MVEditFaxPageAdjustDarknessToolbar *,
                                                              const ZTFaxPagePtr &) override
    {
    }
};

class ZTMarkOutlineTest : public ZTContactsScreenFixture
{
public:
    void TearDown() override
    {
        // Windows are deleted and the appearance is reset to light before the base fixture tears
        // down, so the next test starts in light.
        m_windows.deleteAll();
        KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
        ZTContactsScreenFixture::TearDown();
    }

    static Mark checkBoxMark(MVCheckBox *box)
    {
        // Box from the left padding, as wide as the icon and as tall as the widget, so its middle
        // row runs through the indicator.
        return markOf(box, QRect(int(box->padding().left()), 0, box->iconSize().width(), box->height()));
    }

    Mark loginOption()
    {
        auto *page = m_windows.shown(KKMake<MVLoginViewController>(), QSize(400, 400));
        // The empty box: its edge is all there is to see.
        page->rememberButton()->setChecked(false);
        return checkBoxMark(page->rememberButton());
    }

    Mark pageEditorLock()
    {
        auto *toolbar = m_windows.shown(KKMake<MVEditFaxPageAdjustDarknessToolbar>(&m_darkness), QSize(150, 600));
        return checkBoxMark(toolbar->lockButton());
    }

    Mark olderPageEditorLock()
    {
        auto *toolbar = m_windows.shown(KKMake<ZTFaxPageAdjustToolbar>(), QSize(600, 50));
        return checkBoxMark(toolbar->adjustLockButton());
    }

    Mark pickerMark(bool multiple)
    {
        auto *window = m_windows.shown(new QWidget, QSize(600, 500));
        // Opens the picker as a sheet over a blank window with two names; the reply callback
        // ignores its result.
        MVPickerPanel *panel = MVPickerPanel::beginSheetModalForWindow(
            window, multiple, QStringLiteral("action_distribute"), {QStringLiteral("Ann"), QStringLiteral("Bob")}, {},
            [](bool, const QList<int> &, MVPickerViewController::Reply) {});
        // Kept so the panel is deleted with the shown windows at teardown.
        m_windows.keep(panel);
        // Rows are measured only once the panel reports itself visible.
        EXPECT_TRUE(ZTWaitUntil([panel] { return panel->isVisible(); }));
        QListWidget *list = panel->pickerViewController()->tableView();
        // The mark box is taken in the second row, 16 wide from x 20 of the viewport and as tall
        // as the row.
        const QRect row = list->visualItemRect(list->item(1));
        return markOf(list->viewport(), QRect(20, row.top(), 16, row.height()));
    }

    Mark contactsPickerMark()
    {
        // Stores one contact with one number through the fixture, so the picker has a phone row.
        store(QStringLiteral("Ann"), {QStringLiteral("101")});
        auto *window = m_windows.shown(
            new QWidget,
            QSize(MVContactsPickerViewController::kContentWidth, MVContactsPickerViewController::kContentHeight));
        auto *picker = KKMake<MVContactsPickerViewController>();
        picker->setParent(window);
        picker->setGeometry(window->rect());
        picker->show();
        auto *cell = qobject_cast<MVContactsPhoneCell *>(
            picker->outlineView()->cellForRowAtIndexPath(KKIndexPathForRow(1, 0)));
        // If row 1 of section 0 is not a phone cell, a failure is recorded and a dummy box is
        // returned so the other cases still run.
        EXPECT_TRUE(cell);
        if (!cell)
            return {window, QRect(10, 10, 10, 10)};
        return markOf(cell->checkmarkView(), cell->checkmarkView()->rect());
    }

    static Mark tableMark(QWidget *table)
    {
        // Takes the first visible row whose check mark view exists and is visible.
        // existingCheckmarkImageView can return null for a row without one.
        for (auto *row : table->findChildren<KKSimpleTableRowView *>()) {
            KKImageView *view = row->existingCheckmarkImageView();
            if (row->isVisible() && view && view->isVisible())
                return markOf(view, view->rect());
        }
        ADD_FAILURE() << "no row shows a check mark";
        // Dummy box returned after the recorded failure, so the caller can still read it.
        return {table->window(), QRect(10, 10, 10, 10)};
    }

    Mark kitTableMark()
    {
        auto *table = m_windows.shown(KKMake<KKSimpleTableView>(), QSize(300, 200));
        KKSimpleTableViewDataSource source;
        source.numberOfRowsInTableView = [](KKSimpleTableView *) { return 3; };
        source.cellForRow = [](KKSimpleTableView *, int) { return new QWidget; };
        table->setDataSource(table, source);
        table->setAllowsSelection(true);
        table->setAllowsMultipleSelection(true);
        table->setSelectionStyle(2);
        // Reloaded, then events are processed so the rows exist and are laid out before the
        // search.
        table->reloadData();
        QCoreApplication::processEvents();
        return tableMark(table);
    }

    Mark faxListMark()
    {
        auto *list = m_windows.shown(KKMake<ThreeRowFaxList>(), QSize(400, 300));
        // Multiple-selecting mode is what makes the rows show check marks.
        list->setMultipleSelecting(true);
        list->tableView()->reloadData();
        QCoreApplication::processEvents();
        return tableMark(list->tableView());
    }

    ZTShownWindows m_windows; // shown as windows of their own, gone at the end of the test
    DarknessDelegate m_darkness;
};

TEST_F(ZTMarkOutlineTest, EveryCheckBoxAndRadioMarkKeepsThreeToOneAgainstItsGroundInBothAppearances)
{
    // Each case pairs a label for the failure message with a factory that builds its widget and
    // returns the mark.
    const struct
    {
        const char *what;
        std::function<Mark(ZTMarkOutlineTest *)> make;
    } cases[] = {
        {"login option", [](ZTMarkOutlineTest *t) { return t->loginOption(); }},
        {"page editor Lock", [](ZTMarkOutlineTest *t) { return t->pageEditorLock(); }},
        {"older page editor Lock", [](ZTMarkOutlineTest *t) { return t->olderPageEditorLock(); }},
        {"Distribute picker check box", [](ZTMarkOutlineTest *t) { return t->pickerMark(true); }},
        {"picker radio", [](ZTMarkOutlineTest *t) { return t->pickerMark(false); }},
        {"contacts picker", [](ZTMarkOutlineTest *t) { return t->contactsPickerMark(); }},
        {"kit table's drawn check mark", [](ZTMarkOutlineTest *t) { return t->kitTableMark(); }},
        {"fax list's check mark", [](ZTMarkOutlineTest *t) { return t->faxListMark(); }},
    };
    // Every case is built anew in each appearance. Windows from the light pass stay open until
    // teardown.
    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        for (const auto &c : cases) {
            // The style is forced before the widget is built, so it is drawn in that appearance
            // from the start.
            const Mark mark = c.make(this);
            const EdgeReading reading = readEdge(mark);
            EXPECT_GE(reading.contrast, 3.0)
                << c.what << (style == KKAppearanceManager::Light ? ", light" : ", dark") << ": edge on "
                << reading.ground.name().toStdString();
        }
    }
}

// The mark is built once in light and read again after switching to dark without being rebuilt, so
// the drawn image must follow the change.
TEST_F(ZTMarkOutlineTest, AnImageDrawnMarkFollowsTheAppearanceWhenItChanges)
{
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
    const Mark lock = pageEditorLock();
    const EdgeReading light = readEdge(lock);
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    const EdgeReading dark = readEdge(lock);
    EXPECT_GE(light.contrast, 3.0) << light.ground.name().toStdString();
    EXPECT_GE(dark.contrast, 3.0) << dark.ground.name().toStdString();
}

TEST(KKIndicatorOutlineTest, TheImagesWriteTheirEdgeInTheColourTheDrawingReplaces)
{
    // An image whose edge were written in another colour would keep it in
    // both appearances.
    for (const QString name : {QStringLiteral("base_check_box_unselect"), QStringLiteral("base_check_box_unselect_dark"),
                               QStringLiteral("base_checkmark_off"), QStringLiteral("base_menu_off_state"),
                               QStringLiteral("main_menu_radio_dot")}) {
        // Renders each indicator image at 40x40 with red as the replacing colour, then looks for
        // an exact red pixel in the left half of the middle row.
        const QImage red = KKIndicatorOutline::image(name, QSize(40, 40), Qt::red);
        bool found = false;
        // The loop stops at the first exact red pixel it finds.
        for (int x = 0; x < 20 && !found; ++x)
            found = red.pixelColor(x, 20) == QColor(Qt::red);
        EXPECT_TRUE(found) << name.toStdString();
    }
}

} // namespace
