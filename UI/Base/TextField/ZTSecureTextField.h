#pragma once

#include "Base/TextField/ZTTextField.h"

// The older screens' password entry: the same field, always masked. The text
// lives in the one line edit only; the field never shows it in plain.
class ZTSecureTextField : public ZTTextField
{
    Q_OBJECT
public:
    explicit ZTSecureTextField(QWidget *parent = nullptr);

protected:
    void initSubviews() override;
};
