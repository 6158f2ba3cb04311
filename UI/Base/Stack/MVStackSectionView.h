#pragma once

#include <QColor>
#include <QWidget>

class MVStackSectionBorderView;

// One rounded section of a stack view: its background, and above its rows a
// border layer that rounds the corners off in the page colour and draws the
// outline (so rows and their highlights never show past the corners).
class MVStackSectionView : public QWidget
{
    Q_OBJECT
public:
    explicit MVStackSectionView(QWidget *parent = nullptr);

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    // Width 0: no outline.
    double borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    void setBorder(double width, const QColor &color);
    // The colour the corners are rounded off with (the page behind).
    void setOutsideColor(const QColor &color);
    QColor outsideColor() const { return m_outside; }

    MVStackSectionBorderView *borderView() const { return m_borderView; }
    // Keeps the border layer above rows added later.
    void raiseBorder();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MVStackSectionBorderView *m_borderView = nullptr;
    double m_cornerRadius = 8;
    QColor m_background = Qt::white;
    double m_borderWidth = 0;
    QColor m_borderColor = Qt::transparent;
    QColor m_outside = Qt::transparent;
};
