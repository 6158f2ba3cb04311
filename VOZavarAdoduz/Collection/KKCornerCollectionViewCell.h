#pragma once

#include "Collection/KKCollectionViewCell.h"
#include "Collection/KKCornerCollectionViewCellBackgroundView.h"
#include "Foundation/ZTIndexPath.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QPainterPath>
#include <QPointer>
#include <functional>


// The item's place in its section; the items of one section join into one
// bordered block with rounded outer corners.
enum class KKCollectionCellCorner {
    None = 0,   // nothing drawn
    First = 1,  // top corners rounded, open at the bottom
    Middle = 2, // sides only
    Last = 3,   // bottom corners rounded, open at the top
    Single = 4, // all four corners rounded
};

// A card cell of a grouped grid: draws its part of the section's border, an
// inset separator under every item but the last, and can clip itself to its
// rounded corners.
class KKCornerCollectionViewCell : public KKCollectionViewCell
{
    Q_OBJECT
public:
    // Which corners of an outline are rounded.
    enum RoundedCorners { NoCorners = 0, TopCorners = 3, BottomCorners = 12, AllCorners = 15 };

    // What the border drawing strokes, in the cell's own coordinates.
    struct BorderGeometry
    {
        QRectF outline;          // empty: no outline
        RoundedCorners rounded = NoCorners;
        QList<QLineF> lines;     // side lines and the separator
    };

    explicit KKCornerCollectionViewCell(QWidget *parent = nullptr);

    KKCollectionCellCorner corner() const { return m_corner; }
    void setCorner(KKCollectionCellCorner corner);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    QColor borderColor() const { return m_borderColor; }
    // An invalid colour stores light grey.
    void setBorderColor(const QColor &color);
    double borderLineWidth() const { return m_borderLineWidth; }
    void setBorderLineWidth(double width);
    // Only left and right count: the insets of the line under the item.
    QMarginsF separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const QMarginsF &inset);
    bool masksToCorners() const { return m_masksToCorners; }
    void setMasksToCorners(bool masks);

    // The corner for the item from the number of items in its section; when
    // the count is not known (no callback) the corner stays as it is.
    void setCornersWithCollectionView(const std::function<int(qint64 section)> &numberOfItemsInSection,
                                      const ZTIndexPath &indexPath);
    static KKCollectionCellCorner cornerForItem(qint64 item, qint64 count);

    // The border of a cell of that size.
    static BorderGeometry borderGeometry(KKCollectionCellCorner corner, const QSizeF &size, double lineWidth,
                                         double radius, const QMarginsF &separatorInset);
    BorderGeometry borderGeometry() const;
    // The rounded outline the cell is clipped to; empty when it is not clipped.
    QPainterPath maskPath() const;
    // The cell's own shape: its bounds with the corners its place rounds.
    QPainterPath shapePath() const;
    // A rectangle with the chosen corners (RoundedCorners bits) rounded.
    static QPainterPath roundedPath(const QRectF &rect, int corners, double radius);

    KKCornerCollectionViewCellBackgroundView *backgroundView() const { return m_backgroundView; }

protected:
    void initSubviews() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawBorder(QPainter &painter);
    void updateMaskLayer();

    KKCollectionCellCorner m_corner = KKCollectionCellCorner::None;
    double m_cornerRadius = 6;
    QColor m_borderColor = QColor::fromRgbF(0.5, 0.5, 0.5, 0.1);
    double m_borderLineWidth = 1;
    QMarginsF m_separatorInset{14, 0, 14, 0};
    bool m_masksToCorners = false;
    QPointer<KKCornerCollectionViewCellBackgroundView> m_backgroundView;
};
