/*
 * The base field with masked entry turned on after its setup.
 */
#include "Base/TextField/ZTSecureTextField.h"

ZTSecureTextField::ZTSecureTextField(QWidget *parent)
    : ZTTextField(parent)
{
}

void ZTSecureTextField::initSubviews()
{
    ZTTextField::initSubviews();
    setSecureTextEntry(true);
}
