#pragma once

#include "Navigation/KKNavigationBar.h"

// The bar over the pages of the login window's stack: 55 high, no
// background of its own (the page's colour shows through), a 15-pt title
// in the label colour and the kit's back button.
class MVAccountNavigationBar : public KKNavigationBar
{
    Q_OBJECT
public:
    explicit MVAccountNavigationBar(QWidget *parent = nullptr);

    static constexpr double kHeight = 55;

protected:
    void initSubviews() override;
    void updateAppearance() override;
};
