#pragma once

#include <QAbstractButton>
#include <QMarginsF>

// The newer screens' text button: borderless, 12-pt title in the label
// colour, the secondary label colour while pressed, an optional image beside
// the title, a padding around the fitted size. A press first takes the focus
// from any field being edited, so edited values are committed before the
// action runs. Follows the appearance.
class MVButton : public QAbstractButton
{
    Q_OBJECT
public:
    // Where the image stands (the common numbering): 0 none, 1 only, 2 left,
    // 3 right, 4 below, 5 above, 6 under the title.
    enum ImagePosition { NoImage = 0, ImageOnly = 1, ImageLeft = 2, ImageRight = 3, ImageBelow = 4,
                         ImageAbove = 5, ImageOverlaps = 6 };

    explicit MVButton(QWidget *parent = nullptr);

    QMarginsF padding() const { return m_padding; }
    void setPadding(const QMarginsF &padding);
    int imagePosition() const { return m_imagePosition; }
    void setImagePosition(int position);
    void setTitleFont(const QFont &font);

    QColor titleColor() const { return m_titleColor; }
    // A title colour of the button's own, kept over appearance changes
    // (invalid: the appearance's ink).
    void setTitleColor(const QColor &color);
    QColor highlightTitleColor() const { return m_highlightTitleColor; }
    // The colour the title is drawn in now.
    QColor currentTitleColor() const;

    // The fitted size: title and image by position (5 between them, also
    // without an image), plus the padding.
    static QSizeF fittedSize(QSizeF title, QSizeF image, int imagePosition, const QMarginsF &padding);
    QSize sizeHint() const override;

protected:
    virtual void updateAppearance();
    // The image to draw now (checked buttons show the icon's On variant).
    QSize imageSize() const;
    QSizeF titleSize() const;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

    QColor m_titleColor;
    QColor m_highlightTitleColor;

private:
    QColor m_ownTitleColor;
    QMarginsF m_padding;
    int m_imagePosition = NoImage;
};
