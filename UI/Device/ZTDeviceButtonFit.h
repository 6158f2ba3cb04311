#pragma once

#include <QAbstractButton>
#include <algorithm>

// A page button as wide as its title needs (a few points spare, so the
// title never wraps), and never narrower than `minimum`.
inline void ZTDeviceFitButton(QAbstractButton *button, int minimum = 90)
{
    if (button)
        button->setMinimumWidth(std::max(minimum, button->sizeHint().width() + 6));
}
