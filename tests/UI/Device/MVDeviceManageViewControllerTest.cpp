/*
 * Tests the device manage menu through its delegate. A Recorder stands in for the window, keeping
 * each tag the menu reports in order and counting close requests. Rows are found by tag through
 * indexPathOfTag, clicked with the mouse and checked for dimming, selection, text and layout. The
 * tests cover which rows a plain user can pick, which rows stay selected after a click and the
 * administrator-only voice monitor. They also cover how the account detail wraps and where its
 * swap icon sits in the narrow menu.
 */
#include "Device/MVDeviceManageCell.h"
#include "Device/MVDeviceManageViewController.h"

#include "Outline/KKSimpleOutlineView.h"
#include "ZTDevicePageFixture.h"

#include <QLabel>
#include <QTest>

namespace {

// A delegate that only records, so the tests can compare reported tags and close requests exactly.
class Recorder : public MVDeviceManageViewControllerDelegate
{
public:
    void deviceManageViewControllerDidSelectTag(MVDeviceManageViewController *, unsigned tag) override { tags << tag; }
    void deviceManageViewControllerWillClose(MVDeviceManageViewController *) override { ++closes; }
    QList<unsigned> tags;
    int closes = 0;
};

class MVDeviceManageViewControllerTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        menu = KKMake<MVDeviceManageViewController>();
        menu->resize(320, 1000);
        // The recorder is a fixture member declared before menu, and the menu is deleted in
        // TearDown while the recorder still exists.
        menu->setDelegate(&recorder);
        menu->show();
    }
    void TearDown() override
    {
        delete menu;
        ZTDevicePageFixture::TearDown();
    }

    MVDeviceManageCell *cellOfTag(unsigned tag)
    {
        const auto path = menu->indexPathOfTag(tag);
        // nullptr when the tag has no row or its row has no cell.
        return path ? qobject_cast<MVDeviceManageCell *>(menu->outlineView()->cellForRowAtIndexPath(*path)) : nullptr;
    }
    void click(unsigned tag)
    {
        MVDeviceManageCell *cell = cellOfTag(tag);
        ASSERT_TRUE(cell) << tag;
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(120, 22));
    }
    bool isSelected(unsigned tag)
    {
        const auto path = menu->indexPathOfTag(tag);
        const auto selected = menu->outlineView()->indexPathForSelectedRow();
        // False when the tag has no row or no row is selected.
        return path && selected && *selected == *path;
    }

    Recorder recorder;
    MVDeviceManageViewController *menu = nullptr;
};

TEST_F(MVDeviceManageViewControllerTest, APlainUserHasTheSettingsRowsDimmedAndUnselectable)
{
    device->setUserPermission(12);
    menu->setDevice(device);
    // With permission 12, tags 4 to 14 are drawn at half opacity, and clicking them reports
    // nothing.
    for (unsigned tag = 4; tag <= 14; ++tag) {
        MVDeviceManageCell *cell = cellOfTag(tag);
        ASSERT_TRUE(cell) << tag;
        EXPECT_EQ(cell->contentOpacity(), 0.5) << tag;
        click(tag);
    }
    EXPECT_TRUE(recorder.tags.isEmpty());
    // Tags 1, 2, 3 and 15 stay at full opacity and report in the order they are clicked.
    for (unsigned tag : {1u, 2u, 3u, 15u}) {
        EXPECT_EQ(cellOfTag(tag)->contentOpacity(), 1.0) << tag;
        click(tag);
    }
    EXPECT_EQ(recorder.tags, (QList<unsigned>{1, 2, 3, 15}));
}

TEST_F(MVDeviceManageViewControllerTest, TheIDRowIsNeverSelectable)
{
    menu->setDevice(device);
    // Tag 0 is the ID row, which shows the device's hex ID and reports no click.
    click(0);
    EXPECT_TRUE(recorder.tags.isEmpty());
    EXPECT_EQ(cellOfTag(0)->detailLabel()->text(), device->hexID());
    EXPECT_EQ(cellOfTag(1)->detailLabel()->text(), QStringLiteral("Front Office"));
}

TEST_F(MVDeviceManageViewControllerTest, ActionRowsLeaveNoSelectionPageRowsStayLit)
{
    menu->setDevice(device);
    // Tags 2 and 13 stay selected after a click, while 1, 3, 11 and 15 report but leave no
    // selection.
    click(2);
    EXPECT_TRUE(isSelected(2));
    click(13);
    EXPECT_TRUE(isSelected(13));
    for (unsigned tag : {1u, 3u, 11u, 15u}) {
        click(tag);
        EXPECT_FALSE(isSelected(tag)) << tag;
    }
    EXPECT_EQ(recorder.tags, (QList<unsigned>{2, 13, 1, 3, 11, 15}));
}

TEST_F(MVDeviceManageViewControllerTest, TheVoiceMonitorIsForAdministratorsOnly)
{
    device->setUserPermission(14);
    // cellModelsForDevice is static, so the row models are checked without a widget. With
    // permission 14 the voice monitor row is present but disabled.
    const auto rows = MVDeviceManageViewController::cellModelsForDevice(*device);
    bool found = false;
    for (const auto &section : rows) {
        for (const MVDeviceManageCellModel &row : section) {
            if (row.tag == MVDeviceManageCellModel::VoiceMonitor) {
                found = true;
                EXPECT_FALSE(row.enabled);
            }
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(MVDeviceManageViewControllerTest, TheAccountDetailWrapsInTheNarrowMenuRatherThanLosingItsEnd)
{
    const struct
    {
        const char *userName;
        qint64 permission;
        bool wraps;
    } cases[] = {{"reception-desk", 15, true}, {"fd", 0, false}};
    for (const auto &c : cases) {
        device->setUserName(QString::fromLatin1(c.userName));
        device->setUserPermission(c.permission);
        device->setUserExtensionNumber(QStringLiteral("801"));
        menu->setDevice(device);
        MVDeviceManageCell *cell = cellOfTag(MVDeviceManageCellModel::ChangeAccount);
        ASSERT_TRUE(cell) << c.userName;
        QLabel *detail = cell->detailLabel();
        // Wrapped, it breaks where the account's parts meet.
        const QString text = c.wraps ? MVDeviceManageCell::detailOnTwoLines(device->getUserDescription())
                                     : device->getUserDescription();
        ASSERT_EQ(detail->text(), text);
        EXPECT_EQ(text.count(QLatin1Char('\n')), c.wraps ? 1 : 0);
        EXPECT_EQ(detail->wordWrap(), c.wraps) << c.userName;
        // A wrapped detail makes the row taller than kRowHeight.
        EXPECT_EQ(cell->height() > MVDeviceManageCell::kRowHeight, c.wraps) << c.userName;
        // The whole text has room: on one line, or wrapped within the label.
        const QFontMetrics metrics(detail->font());
        // Wrapped, the needed size is the word-wrap bounding rect at the label's width. Unwrapped,
        // it is one line's advance and height.
        const QRect needed = c.wraps ? metrics.boundingRect(QRect(0, 0, detail->width(), 1000), Qt::TextWordWrap, text)
                                     : QRect(0, 0, metrics.horizontalAdvance(text), metrics.height());
        EXPECT_LE(needed.width(), detail->width()) << c.userName;
        EXPECT_LE(needed.height(), detail->height()) << c.userName;
        // Inside the row, under the title, clear of the chevron column.
        EXPECT_TRUE(cell->rect().contains(detail->geometry())) << c.userName;
        EXPECT_GE(detail->y(), cell->titleLabel()->geometry().bottom()) << c.userName;
        // The icon keeps at least 28 px clear of the cell's right edge.
        EXPECT_LE(cell->accessoryIconView()->geometry().right(), cell->width() - 28) << c.userName;
    }
}

TEST_F(MVDeviceManageViewControllerTest, TheSwapIconFollowsTheEndOfTheAccountsLastLineInARowWithRoomAroundItsText)
{
    device->setUserName(QStringLiteral("reception-desk"));
    device->setUserPermission(15);
    device->setUserExtensionNumber(QStringLiteral("801"));
    menu->setDevice(device);
    MVDeviceManageCell *cell = cellOfTag(MVDeviceManageCellModel::ChangeAccount);
    ASSERT_TRUE(cell);
    QLabel *detail = cell->detailLabel();
    const QStringList lines = detail->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    const QFontMetrics metrics(detail->font());
    // The last line is the shorter one here, so the icon sits after it,
    // not after the first line's end.
    ASSERT_LT(metrics.horizontalAdvance(lines.last()), metrics.horizontalAdvance(lines.first()));
    const QRect icon = cell->accessoryIconView()->geometry();
    // The expected left edge is the label's x, plus the last line's width, plus a 5 px gap, within
    // 2 px.
    EXPECT_NEAR(icon.left(), detail->x() + metrics.horizontalAdvance(lines.last()) + 5, 2);
    // The last line's band runs from one line spacing above the label's bottom to that bottom, and
    // the icon's centre must fall inside it.
    const int lastLineTop = detail->geometry().bottom() - metrics.lineSpacing();
    EXPECT_GE(icon.center().y(), lastLineTop);
    EXPECT_LE(icon.center().y(), detail->geometry().bottom());
    // Room above the title and below the last line.
    EXPECT_GE(cell->titleLabel()->y(), MVDeviceManageCell::kTextMargin - 1);
    EXPECT_GE(cell->height() - 1 - detail->geometry().bottom(), MVDeviceManageCell::kTextMargin - 1);
}

TEST_F(MVDeviceManageViewControllerTest, BackTellsTheWindow)
{
    menu->setDevice(device);
    // Going back calls the delegate's will-close method exactly once.
    menu->backButtonClick();
    EXPECT_EQ(recorder.closes, 1);
}

} // namespace
