#pragma once

#include "Navigation/KKNavigationBar.h"

// The navigation bar of the newer screens: a standalone bar 55 high with our
// own back arrow and no separator line.
class MVNavigationBar : public KKNavigationBar
{
    Q_OBJECT
public:
    explicit MVNavigationBar(QWidget *parent = nullptr);

protected:
    void initSubviews() override;
};
