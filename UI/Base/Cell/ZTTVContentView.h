#pragma once

#include "Base/ZTView.h"

// The content area of an older table cell: holds its labels and image and
// passes clicks on to the cell.
class ZTTVContentView : public ZTView
{
    Q_OBJECT
public:
    explicit ZTTVContentView(QWidget *parent = nullptr)
        : ZTView(parent)
    {
        setResponseMode(ResponsePassOn);
    }
};
