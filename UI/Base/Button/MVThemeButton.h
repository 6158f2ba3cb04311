#pragma once

#include <QAbstractButton>
#include <QMarginsF>

// The pink pill of the newer screens: a vertical gradient from 0xDE027D to
// 0xCC0072, a white centred 13-pt title, 18 pt of padding left and right and
// (unless turned off) a corner radius of half the smaller side. Looks the same
// in both appearances; pressed, it darkens.
class MVThemeButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit MVThemeButton(QWidget *parent = nullptr);

    static QColor gradientTop();
    static QColor gradientBottom();

    QMarginsF padding() const { return m_padding; }
    void setPadding(const QMarginsF &padding);
    bool autoresizesCornerRadius() const { return m_autoresizesCornerRadius; }
    void setAutoresizesCornerRadius(bool autoresizes);
    double cornerRadius() const;

    QSize sizeHint() const override;

protected:
    // The pill's fill and the pressed shade, for subclasses that draw more.
    void paintBackground(QPainter &painter);
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_keyboardFocus = false;
    QMarginsF m_padding{0, 0, 0, 0};
    bool m_autoresizesCornerRadius = true;
};
