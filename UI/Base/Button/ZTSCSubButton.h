#pragma once

#include "Base/ZTButton.h"

// One segment of ZTSegmentedControl; its tag is its index.
class ZTSCSubButton : public ZTButton
{
    Q_OBJECT
public:
    explicit ZTSCSubButton(int tag, QWidget *parent = nullptr);
    int tag() const { return m_tag; }

private:
    int m_tag = 0;
};
