#pragma once

#include "Base/ZTViewButton.h"

#include <QColor>
#include <QPixmap>

class QLabel;
class ZTLabel;

// One support tile of the help page: icon, title and detail line in a thin
// frame that turns blue while the pointer is over it and darker while pressed.
class ZTHelpItemCell : public ZTViewButton
{
    Q_OBJECT
public:
    explicit ZTHelpItemCell(QWidget *parent = nullptr);

    // The frames of icon, title and detail in a tile of that size.
    struct Layout
    {
        QRectF icon;
        QRectF title;
        QRectF detail;
    };
    static Layout layoutForSize(QSizeF size);

    void setImage(const QString &imageName);
    ZTLabel *textLabel() const { return m_textLabel; }
    ZTLabel *detailTextLabel() const { return m_detailTextLabel; }
    QLabel *imageView() const { return m_imageView; }
    bool isInside() const { return m_isInside; }
    QColor borderColor() const { return m_borderColor; }

    QColor normalBorderColor() const;
    static QColor focusedBorderColor();
    static QColor highlightedBorderColor();

protected:
    void initSubviews() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setBorderColor(const QColor &color);
    void layoutParts();

    bool m_isInside = false;
    QString m_imageName;
    QLabel *m_imageView = nullptr;
    ZTLabel *m_textLabel = nullptr;
    ZTLabel *m_detailTextLabel = nullptr;
    QColor m_borderColor;
};
