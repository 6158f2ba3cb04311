#pragma once

#include <QWidget>

class MVStackSectionView;

// The top layer of a stack section: fills the corners outside the rounded
// rectangle with the page colour and strokes the outline. Takes no clicks.
class MVStackSectionBorderView : public QWidget
{
    Q_OBJECT
public:
    explicit MVStackSectionBorderView(MVStackSectionView *section);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MVStackSectionView *m_section;
};
