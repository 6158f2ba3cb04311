#pragma once

#include <QColor>
#include <QWidget>

class ZTBadgeCount;

// The newer screens' count badge: 11-pt text with 5/3 pt of padding, at
// least as wide as high (a circle for one digit), "999+" above the cap,
// hidden at 0 or less. Its owner picks the colours.
class MVBadgeLabel : public QWidget
{
    Q_OBJECT
public:
    explicit MVBadgeLabel(QWidget *parent = nullptr);

    qint64 number() const;
    void setNumber(qint64 number);
    qint64 maximumNumber() const;
    void setMaximumNumber(qint64 max);
    QString text() const;
    void setBadgeColors(const QColor &background, const QColor &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZTBadgeCount *m_count;
    QColor m_background = QColor(0xFB, 0x40, 0x3E);
    QColor m_textColor = Qt::white;
};
