#pragma once

#include <QCheckBox>

// A platform check box whose title wraps onto more lines when its row is
// narrower than the title (a long title, a long-text language, a narrow
// window), instead of being cut off. It is as wide as its row allows and
// as tall as its wrapped title needs.
class ZTWrapCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit ZTWrapCheckBox(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    // Where the indicator ends and the title begins.
    int textIndent() const;
    QRect textRect(int width) const;
};
