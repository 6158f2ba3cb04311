#pragma once

#include "Base/Stack/MVStackControlCell.h"

// A plain row of the settings page: title, detail text, forward arrow and a
// click action (made with MVStackControlCell::cellWithTitleKey).
class MVSettingsViewCell : public MVStackControlCell
{
    Q_OBJECT
public:
    explicit MVSettingsViewCell(QWidget *parent = nullptr);
};
