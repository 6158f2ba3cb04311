// The server forms keep one left edge: every field, check box and radio
// button starts in the field column, none in the column of the titles.
#include "Device/ZTDeviceDatetimeVC.h"
#include "Device/ZTDeviceFaxHistoryVC.h"
#include "Device/ZTDeviceFaxSettingVC.h"
#include "Device/ZTDeviceNetworkVC.h"
#include "UI/Device/ZTDevicePageFixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {

class ZTDeviceFormEdgeTest : public ZTDevicePageFixture
{
};

// The left edge of the fields of a form: where the fields of its titled
// rows start (-1 when it has none).
int fieldEdge(QFormLayout *form)
{
    int edge = -1;
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
        QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
        if (label && field && label->widget() && label->widget()->isVisible() && !field->isEmpty())
            edge = edge < 0 ? field->geometry().left() : std::min(edge, field->geometry().left());
    }
    return edge;
}

// The controls of a form's widget that start left of its field column.
QStringList controlsLeftOfTheFields(QWidget *page)
{
    QStringList found;
    for (QFormLayout *form : page->findChildren<QFormLayout *>()) {
        QWidget *owner = form->parentWidget();
        const int edge = fieldEdge(form);
        if (!owner || edge < 0)
            continue;
        for (QWidget *control : owner->findChildren<QWidget *>()) {
            const bool input = qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control)
                || qobject_cast<QAbstractSpinBox *>(control) || qobject_cast<QLineEdit *>(control);
            // Push buttons (Search) stand at the right, not in a column.
            const bool pushButton = control->inherits("QPushButton") || control->inherits("MVThemeButton");
            if (!input || pushButton || !control->isVisibleTo(page))
                continue;
            const int left = control->mapTo(owner, QPoint(0, 0)).x();
            if (left < edge)
                found << QStringLiteral("%1 \"%2\" at x %3, fields at %4")
                             .arg(QString::fromLatin1(control->metaObject()->className()),
                                  qobject_cast<QAbstractButton *>(control)
                                      ? qobject_cast<QAbstractButton *>(control)->text()
                                      : control->objectName())
                             .arg(left)
                             .arg(edge);
        }
    }
    return found;
}

} // namespace

TEST_F(ZTDeviceFormEdgeTest, EveryControlOfTheServerFormsStartsInTheFieldColumn)
{
    const struct
    {
        const char *page;
        std::function<ZTDeviceBaseViewController *()> make;
    } cases[] = {
        {"clock", [] { return KKMake<ZTDeviceDatetimeVC>(); }},
        {"network", [] { return KKMake<ZTDeviceNetworkVC>(); }},
        {"fax lines", [] { return KKMake<ZTDeviceFaxSettingVC>(); }},
        {"history", [] { return KKMake<ZTDeviceFaxHistoryVC>(); }},
    };
    for (const auto &c : cases) {
        std::unique_ptr<ZTDeviceBaseViewController> page(c.make());
        page->resize(660, 900);
        page->show();
        QTest::qWait(20);
        EXPECT_EQ(controlsLeftOfTheFields(page.get()), QStringList()) << c.page;
    }
}

TEST_F(ZTDeviceFormEdgeTest, TheClocksDateHasItsTitle)
{
    std::unique_ptr<ZTDeviceDatetimeVC> page(KKMake<ZTDeviceDatetimeVC>());
    page->show();
    EXPECT_EQ(page->dateLabel()->text(), QStringLiteral("Date and time:"));
    EXPECT_EQ(page->dateLabel()->buddy(), page->datePicker());
}
