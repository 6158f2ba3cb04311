#pragma once

#include <QComboBox>

// A pop-up button whose chosen text ends in an ellipsis when the button is
// narrower than it, instead of being cut through a word.
class ZTElidingComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZTElidingComboBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
