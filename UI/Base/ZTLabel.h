#pragma once

#include <QColor>
#include <QLabel>

// The read-only text label of the older screens: no border, a clear
// background unless one is given, one line truncated at the tail.
class ZTLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ZTLabel(QWidget *parent = nullptr);
    explicit ZTLabel(const QString &text, QWidget *parent = nullptr);

    // An invalid colour draws a clear background.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    // The text colour; invalid follows the palette.
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);

    // The text as drawn in `width` (elided at the tail on one line).
    QString displayedText(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_backgroundColor = Qt::transparent;
    QColor m_textColor;
};
