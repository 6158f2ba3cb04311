#include "Settings/MVSettingsViewCell.h"

// Adds nothing to MVStackControlCell; it only passes the parent on.
MVSettingsViewCell::MVSettingsViewCell(QWidget *parent)
    : MVStackControlCell(parent)
{
}
