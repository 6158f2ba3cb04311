#pragma once

class QGridLayout;
class QVBoxLayout;
class QWidget;
class ZTDeviceBoxView;

// The frame of a settings page around one titled box: the form at the top of
// the page (in a vertical scroll area over the whole page), 20 from its
// edges with the free space under it, and the box first
// in the form's column (what the page adds under it stands 15 apart).
struct ZTDeviceBoxForm
{
    QWidget *form = nullptr;
    QVBoxLayout *column = nullptr;
    ZTDeviceBoxView *box = nullptr;

    static ZTDeviceBoxForm makeOnPage(QWidget *page);
    // A grid over the box's content, inside its margins.
    QGridLayout *makeGrid(int horizontalSpacing, int verticalSpacing) const;
};
