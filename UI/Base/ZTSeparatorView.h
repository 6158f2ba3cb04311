#pragma once

#include <QWidget>

// A hairline that follows the appearance: black at 20 % on light, white at
// 20 % on dark, switching without being re-created.
class ZTSeparatorView : public QWidget
{
    Q_OBJECT
public:
    explicit ZTSeparatorView(QWidget *parent = nullptr);

    QColor lineColor() const;
    QSize sizeHint() const override { return {1, 1}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
