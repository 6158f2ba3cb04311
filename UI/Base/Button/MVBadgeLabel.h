#pragma once

#include <QColor>
#include <QWidget>

// The newer screens' count badge: 11-pt text with 5/3 pt of padding, at
// least as wide as high (a circle for one digit), "999+" above the cap,
// hidden at 0 or less. Its owner picks the colours.
class MVBadgeLabel : public QWidget
{
    Q_OBJECT
public:
    explicit MVBadgeLabel(QWidget *parent = nullptr);

    qint64 number() const { return m_number; }
    void setNumber(qint64 number);
    qint64 maximumNumber() const { return m_maximumNumber; }
    void setMaximumNumber(qint64 max) { m_maximumNumber = max; }
    QString text() const { return m_text; }
    void setBadgeColors(const QColor &background, const QColor &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    qint64 m_number = 0;
    qint64 m_maximumNumber = 999;
    QString m_text;
    QColor m_background = QColor(0xFB, 0x40, 0x3E);
    QColor m_textColor = Qt::white;
};
