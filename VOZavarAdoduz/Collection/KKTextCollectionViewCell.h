#pragma once

#include "Collection/KKCornerCollectionViewCell.h"

#include <QPointer>

#include <QLabel>

// A ready card cell: a title on the left and an accessory image on the right,
// both 16 from their edge and vertically centred, on white in the light
// appearance and black in the dark one. Clipped to its rounded corners.
class KKTextCollectionViewCell : public KKCornerCollectionViewCell
{
    Q_OBJECT
public:
    struct Layout
    {
        QRectF title;
        QRectF accessory;
    };

    explicit KKTextCollectionViewCell(QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *accessoryImageView() const { return m_accessoryImageView; }

    // The title may use the width up to 16 before the accessory; `fit` gives
    // the title's size for an available size.
    static Layout layoutFor(const QSizeF &size, const QSizeF &accessorySize,
                            const std::function<QSizeF(const QSizeF &available)> &fit);

    QColor backgroundColor() const;

protected:
    void initSubviews() override;
    void updateAppearance() override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutParts();

    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_accessoryImageView;
};
