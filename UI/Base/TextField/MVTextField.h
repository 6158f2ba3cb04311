#pragma once

#include "TextField/KKTextField.h"

// The newer screens' rounded form field: an 18-pt radius, 18-pt side padding,
// 13-pt text and a border that darkens while editing; follows the appearance.
class MVTextField : public KKTextField
{
    Q_OBJECT
public:
    explicit MVTextField(QWidget *parent = nullptr);

protected:
    void initSubviews() override;
    void updateAppearance() override;
};
