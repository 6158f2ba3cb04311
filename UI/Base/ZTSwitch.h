#pragma once

#include "Base/ZTButton.h"

// An on/off switch drawn by three pictures ("UISwitch_off", "UISwitch_on",
// "UISwitch_high" while pressed; "UISwitch_off_dark" when off in dark). A release inside flips it before the action
// is sent, so the action reads the new state.
class ZTSwitch : public ZTButton
{
    Q_OBJECT
public:
    explicit ZTSwitch(QWidget *parent = nullptr);

    bool isOn() const { return isSelected(); }
    void setOn(bool on) { setSelected(on); }

    QSize sizeHint() const override { return {38, 22}; }

protected:
    void released(bool inside) override;
};
