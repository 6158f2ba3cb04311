/*
 * Builds the shared frame of a one-box settings page and lays grids into its box. makeOnPage fills
 * the page with a vertical scroll area and stacks the form in its content, with a stretch under it
 * that takes the height the form leaves. The form's column starts with the titled box, and the
 * returned struct lets the page add rows under it.
 */
#include "Device/ZTDeviceBoxForm.h"

#include "Base/Scroll/ZTVerticalScrollArea.h"
#include "Device/ZTDeviceBoxView.h"

#include <QGridLayout>
#include <QVBoxLayout>

ZTDeviceBoxForm ZTDeviceBoxForm::makeOnPage(QWidget *page)
{
    ZTDeviceBoxForm frame;
    // The form scrolls down when the page is lower than it, never sideways.
    QWidget *content = ZTVerticalScrollArea::fillPage(page)->content();
    frame.form = new QWidget(content);
    auto *pageLayout = new QVBoxLayout(content);
    pageLayout->setContentsMargins(20, 20, 20, 20);
    pageLayout->addWidget(frame.form);
    pageLayout->addStretch(1);

    frame.column = new QVBoxLayout(frame.form);
    frame.column->setContentsMargins(0, 0, 0, 0);
    frame.column->setSpacing(15);
    frame.box = KKMake<ZTDeviceBoxView>(frame.form);
    frame.column->addWidget(frame.box);
    return frame;
}

QGridLayout *ZTDeviceBoxForm::makeGrid(int horizontalSpacing, int verticalSpacing) const
{
    QWidget *content = box->contentView();
    // The content view can hold one layout, so a page calls this once for its box.
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(content->contentsMargins());
    grid->setHorizontalSpacing(horizontalSpacing);
    grid->setVerticalSpacing(verticalSpacing);
    return grid;
}
