#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// One line of the older rows that says who sent a fax to whom: "left", a
// small arrow picture, "right", drawn as plain text (server and address-book
// texts are never markup) and cut at the tail when the line is too narrow.
class ZTFaxDirectionView : public QWidget
{
    Q_OBJECT
public:
    explicit ZTFaxDirectionView(QWidget *parent = nullptr);

    void setParts(const QString &left, const QPixmap &arrow, const QString &right);
    QString left() const { return m_left; }
    QString right() const { return m_right; }
    // The whole line as text ("left → right"), for tool tips and tests.
    QString text() const;

    void setTextColor(const QColor &color);
    void setFontPixelSize(int size);
    // The arrow's place below the text's base line (negative: lower), as the rows want it.
    void setArrowOffset(int offset) { m_arrowOffset = offset; update(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_left;
    QString m_right;
    QPixmap m_arrow;
    QColor m_color = Qt::black;
    int m_arrowOffset = -4;
};
