#include "Device/ZTDeviceBoxForm.h"

#include "Device/ZTDeviceBoxView.h"

#include <QGridLayout>
#include <QVBoxLayout>

ZTDeviceBoxForm ZTDeviceBoxForm::makeOnPage(QWidget *page)
{
    ZTDeviceBoxForm frame;
    frame.form = new QWidget(page);
    auto *pageLayout = new QVBoxLayout(page);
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
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(content->contentsMargins());
    grid->setHorizontalSpacing(horizontalSpacing);
    grid->setVerticalSpacing(verticalSpacing);
    return grid;
}
