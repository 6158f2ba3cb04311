#pragma once

#include <QAbstractButton>

// The back button of a navigation bar: a left-pointing chevron, with the
// title right of it when there is one. Laid out at most 32 x 28, or square in
// the bordered style. Its tool tip ("Back", in the interface language) names
// it for screen readers.
class KKNavigationBarBackButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit KKNavigationBarBackButton(QWidget *parent = nullptr);

    // Bordered buttons get a rounded frame (the bar's mellow style).
    void setBordered(bool bordered);
    bool isBordered() const { return m_bordered; }

    // What the bar lays the button out with for a proposed size.
    QSize sizeThatFits(QSize proposed) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void nameInCurrentLanguage();

    bool m_bordered = false;
    bool m_hovered = false;
};
