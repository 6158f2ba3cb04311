#pragma once

#include <QAbstractButton>

class QLabel;

// The icon-over-caption button of toolbars and sidebars. At rest icon and
// caption stand at 0.9; the pointer shows a grey plate behind them (0.3),
// a press deepens it (0.5) and lifts them to 1.0. With a width limit a
// caption of 13 characters or more drops to 9 pt on up to two lines.
class MVToolbarButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit MVToolbarButton(QWidget *parent = nullptr);

    static constexpr double normalAlphaValue() { return 0.9; }
    static constexpr double highlightedAlphaValue() { return 1.0; }

    QIcon image() const { return icon(); }
    void setImage(const QIcon &image, QSize size = QSize(24, 24));
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    double preferredMaxLayoutWidth() const { return m_preferredMaxLayoutWidth; }
    void setPreferredMaxLayoutWidth(double width);
    double spacingBetweenImageAndTitle() const { return m_spacing; }
    void setSpacingBetweenImageAndTitle(double spacing);
    double padding() const { return m_padding; }
    void setPadding(double padding);

    QLabel *titleLabel() const { return m_titleLabel; }
    double plateAlpha() const { return m_plateAlpha; }
    double contentAlpha() const { return m_contentAlpha; }

    // icon + gap + caption, the wider of both, plus the padding on every side.
    static QSizeF fittedSize(QSizeF icon, QSizeF caption, double spacing, double padding);
    QSize sizeThatFits(QSize bounds) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSizeF captionSize(double maxWidth) const;
    void layoutParts();
    void setAlphas(double plate, double content);

    QLabel *m_titleLabel = nullptr;
    QString m_title;
    double m_preferredMaxLayoutWidth = 0;
    double m_spacing = 5;
    double m_padding = 5;
    double m_plateAlpha = 0;
    double m_contentAlpha = normalAlphaValue();
    bool m_pressed = false;
    QRectF m_iconRect;
};
