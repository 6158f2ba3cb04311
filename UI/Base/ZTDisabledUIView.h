#pragma once

#include "Base/ZTView.h"

// A view that neither it nor anything inside it ever receives the mouse:
// clicks reach what lies behind it.
class ZTDisabledUIView : public ZTView
{
    Q_OBJECT
public:
    explicit ZTDisabledUIView(QWidget *parent = nullptr)
        : ZTView(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};
