/*
 * Tests three small pieces of the older page editor. The contrast popup reports slider moves to
 * its delegate as values from 0 to 1 and stays silent for changes made in code; the seal cell item
 * posts selection and delete notices carrying its seal; the graffiti type item maps each tool
 * number to its picture.
 */
#include "UI/PageEditor/ZTPageEditorTestSupport.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "PageEditor/Older/ZTFaxPageAdjustVC.h"
#include "PageEditor/Older/ZTFaxPageSealCell.h"
#include "PageEditor/Older/ZTFaxPageSealCellItem.h"
#include "PageEditor/Older/ZTGraffitiTypeItem.h"

#include <QSlider>
#include <QToolButton>

namespace {

class ContrastListener : public ZTFaxPageAdjustVCDelegate
{
public:
    // Keeps every value the popup reports, in order.
    void adjustViewControllerContrastValueChanged(ZTFaxPageAdjustVC *, double value) override { values.append(value); }
    QList<double> values;
};

} // namespace

TEST(ZTFaxPageAdjustVCTest, TheSliderReportsEachValueToTheDelegateOnly)
{
    auto *popup = KKMake<ZTFaxPageAdjustVC>();
    popup->setContrastValue(0.4);
    EXPECT_DOUBLE_EQ(popup->contrastValue(), 0.4);
    // Moved before any delegate is set, so nothing is recorded.
    popup->contrastSlider()->setValue(600); // no delegate yet: nobody hears it
    ContrastListener listener;
    popup->setDelegate(&listener);
    popup->contrastSlider()->setValue(250);
    ASSERT_EQ(listener.values.size(), 1);
    // The slider counts in thousandths: 250 on the slider reports 0.25.
    EXPECT_DOUBLE_EQ(listener.values.first(), 0.25);
    // Setting the value in code sends no report, so the count stays at one.
    popup->setContrastValue(0.9);
    EXPECT_EQ(listener.values.size(), 1);
    delete popup;
}

TEST(ZTFaxPageSealCellTest, APressAndTheDeleteButtonPostTheirNoticesWithTheSeal)
{
    auto *item = new ZTFaxPageSealCellItem;
    item->resize(90, 90);
    item->show();
    const auto seal = std::make_shared<ZTSealModel>(pageEditorTestSealImage());
    item->setRepresentedObject(seal);
    EXPECT_EQ(item->cell()->seal(), seal);
    EXPECT_EQ(item->cell()->geometry(), QRect(0, 0, 90, 90));
    // The delete button is 20 by 20 and inset 5 from the top right of a 90-wide cell: 90 - 5 - 20
    // = 65.
    EXPECT_EQ(item->cell()->deleteButton()->geometry(), QRect(65, 5, 20, 20));
    EXPECT_TRUE(item->cell()->deleteButton()->isHidden());

    QObject observer;
    QList<std::pair<QString, ZTSealModelPtr>> heard;
    // Both notices go into one list so their order can be checked as well as their seal.
    for (const QString &name : {kZTFaxPageSealSelectedNotification, kZTFaxPageSealDeleteNotification}) {
        ZTObject::observeNotification(&observer, name, [&heard, name](const ZTNotification &note) {
            heard.append({name, note.object.value<ZTSealModelPtr>()});
        });
    }
    QTest::mouseClick(item->cell(), Qt::LeftButton, {}, QPoint(40, 50));
    item->cell()->deleteButtonClicked();
    ASSERT_EQ(heard.size(), 2);
    EXPECT_EQ(heard.at(0).first, kZTFaxPageSealSelectedNotification);
    EXPECT_EQ(heard.at(0).second, seal);
    EXPECT_EQ(heard.at(1).first, kZTFaxPageSealDeleteNotification);
    EXPECT_EQ(heard.at(1).second, seal);
    delete item;
}

TEST(ZTGraffitiTypeItemTest, EachToolHasItsPictureAndOthersShowTheBrush)
{
    // Tools 0 to 4 have their own pictures; 5 and -1 fall back to the brush.
    const std::pair<int, const char *> cases[] = {{0, "graffiti_brush"},     {1, "graffiti_line"},
                                                  {2, "graffiti_rectangle"}, {3, "graffiti_circle"},
                                                  {4, "graffiti_eraser"},    {5, "graffiti_brush"},
                                                  {-1, "graffiti_brush"}};
    for (const auto &[type, name] : cases)
        EXPECT_EQ(ZTGraffitiTypeItem::imageNameForType(type), QLatin1String(name)) << type;
}
