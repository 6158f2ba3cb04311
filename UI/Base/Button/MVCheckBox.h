#pragma once

#include "Base/Button/MVButton.h"

// A check box of the newer screens: its picture left of the title, toggled on
// each click. The empty box is dark on dark pages, white on light ones.
class MVCheckBox : public MVButton
{
    Q_OBJECT
public:
    explicit MVCheckBox(QWidget *parent = nullptr);

    // The empty box's picture in the appearance.
    static QString uncheckedImageName(bool light);

protected:
    void updateAppearance() override;
};
