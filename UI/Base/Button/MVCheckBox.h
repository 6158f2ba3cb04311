#pragma once

#include "Base/Button/MVButton.h"

// A check box of the newer screens: its picture left of the title, toggled on
// each click.
class MVCheckBox : public MVButton
{
    Q_OBJECT
public:
    explicit MVCheckBox(QWidget *parent = nullptr);
};
