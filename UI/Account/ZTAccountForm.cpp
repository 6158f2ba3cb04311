/*
 * Helpers shared by the older account pages: a page background and a field look chosen by the dark
 * flag, and a column layout that stacks rows of the given heights centred in a rectangle.
 */
#include "Account/ZTAccountForm.h"

#include "Base/TextField/ZTTextField.h"
#include "Base/ZTColorFunctions.h"

#include <QPalette>
#include <QWidget>

namespace ZTAccountForm {

void setPageBackground(QWidget *page, bool dark)
{
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, dark ? ZTDeviceColorWithHex(0x222222) : ZTDeviceColorWithHex(0xE7E7E7));
    page->setPalette(palette);
}

void styleFields(const QList<ZTTextField *> &fields, bool dark)
{
    for (ZTTextField *field : fields) {
        if (dark)
            field->setUpDarkStyle();
        else
            field->setUpDefaultStyle();
    }
}

QList<QRect> column(const QRect &bounds, int top, const QList<int> &heights, int spacing)
{
    // The width is kRowWidth, capped at the bounds less 20 on each side and never negative. For
    // example, bounds 200 wide give a width of 160 at an x offset of 20.
    const int width = qMax(0, qMin(kRowWidth, bounds.width() - 40));
    const int x = bounds.x() + (bounds.width() - width) / 2;
    QList<QRect> rows;
    int y = bounds.y() + top;
    for (int height : heights) {
        rows << QRect(x, y, width, height);
        y += height + spacing;
    }
    return rows;
}

} // namespace ZTAccountForm
