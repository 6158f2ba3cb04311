#pragma once

#include <QAbstractButton>

class QLabel;

// The country-code button at the left of the phone-number field: the calling
// code and a small arrow that appears while the pointer is over it. A press
// dims both; a release inside sends clicked().
class MVNumberTextFieldControl : public QAbstractButton
{
    Q_OBJECT
public:
    explicit MVNumberTextFieldControl(QWidget *parent = nullptr);

    QString stringValue() const;
    void setStringValue(const QString &value);
    void setLabelFont(const QFont &font);
    // 2: arrow at the left, code right-aligned; anything else: code then arrow.
    int imagePosition() const { return m_imagePosition; }
    void setImagePosition(int position);

    QLabel *titleLabel() const { return m_label; }
    QWidget *arrowView() const { return m_arrow; }
    double labelOpacity() const { return m_labelOpacity; }
    double arrowOpacity() const { return m_arrowOpacity; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override {}
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setOpacities(double label, double arrow);
    void layoutParts();

    QLabel *m_label = nullptr;
    QWidget *m_arrow = nullptr;
    int m_imagePosition = 0;
    double m_labelOpacity = 1;
    double m_arrowOpacity = 0;
};
