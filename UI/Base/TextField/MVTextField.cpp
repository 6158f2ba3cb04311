#include "Base/TextField/MVTextField.h"

#include "Base/ZTColorFunctions.h"

MVTextField::MVTextField(QWidget *parent)
    : KKTextField(parent)
{
}

void MVTextField::initSubviews()
{
    KKTextField::initSubviews();
    setSpacingBetweenTextFieldAndLeftView(5);
    setSpacingBetweenTextFieldAndRightView(5);
    setCornerRadius(18);
    setPadding(QMarginsF(18, 0, 18, 0));
    QFont font = textFont();
    font.setPixelSize(13);
    setTextFont(font);
    setBorderWidth(1);
}

void MVTextField::updateAppearance()
{
    KKTextField::updateAppearance();
    // In dark the field stands out from the page by its fill and border,
    // and the one being edited has a light ring.
    setBackgroundColor(ZTColor::hexColorWithLight(0xFFFFFF, 0x3A3B3D));
    setBorderColor(ZTColor::hexColorWithLight(0xECEEF1, 0x77797D), StateNormal);
    setBorderColor(ZTColor::hexColorWithLight(0x252324, 0xE6E6E6), StateEditing);
    setTextColor(ZTColor::hexColorWithLight(0x252324, 0xE6E6E6));
    // Often the field's only label: 4.5:1 on the fill in both.
    setPlaceholderColor(ZTColor::hexColorWithLight(0x6B6E73, 0xA9ACB1));
}
