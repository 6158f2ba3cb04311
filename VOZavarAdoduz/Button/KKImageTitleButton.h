#pragma once

#include "Button/KKButtonCell.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <optional>

// A borderless button showing an image and a title side by side (or stacked)
// with its own padding and spacing, laid out by KKButtonCell. The image is
// drawn at iconSize(), never scaled to the button. The older fax lists use it
// for their delete, favourite and restore buttons.
class KKImageTitleButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit KKImageTitleButton(QWidget *parent = nullptr);

    // A new borderless button of class T: the image left of the title, 7
    // apart. With a colour or a font the title is drawn in them (each left at
    // the default when not given); otherwise it is a plain title.
    template <class T = KKImageTitleButton>
    static T *buttonWithImage(const QIcon &image, const QString &title, const QColor &color = QColor(),
                              const std::optional<QFont> &font = std::nullopt, QWidget *parent = nullptr)
    {
        T *button = new T(parent);
        button->configure(image, title, color, font);
        return button;
    }

    KKButtonCell &buttonCell() { return m_cell; }
    const KKButtonCell &buttonCell() const { return m_cell; }

    double spacingBetweenImageAndTitle() const { return m_cell.spacingBetweenImageAndTitle(); }
    void setSpacingBetweenImageAndTitle(double spacing);
    // Left, top, right, bottom.
    QMarginsF padding() const { return m_cell.padding(); }
    void setPadding(const QMarginsF &padding);
    KKImagePosition imagePosition() const { return m_cell.imagePosition(); }
    void setImagePosition(KKImagePosition position);
    KKLineBreakMode lineBreakMode() const { return m_cell.lineBreakMode(); }
    void setLineBreakMode(KKLineBreakMode mode);

    // The title's own colour and font (an attributed title); unset means the
    // palette's button text and the widget font.
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color);
    std::optional<QFont> titleFont() const { return m_titleFont; }
    void setTitleFont(const std::optional<QFont> &font);
    bool hasAttributedTitle() const { return m_titleColor.isValid() || m_titleFont.has_value(); }

    // The measured sizes the cell lays out, and where image and title go now.
    QSizeF titleSize() const;
    QSizeF imageSize() const;
    QRectF titleRect() const;
    QRectF imageRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // What the pressed look scales the drawing by (1 when not squeezed).
    virtual double drawingScale() const { return 1.0; }

private:
    void configure(const QIcon &image, const QString &title, const QColor &color, const std::optional<QFont> &font);
    QFont effectiveTitleFont() const;
    void layoutChanged();

    KKButtonCell m_cell;
    QColor m_titleColor;
    std::optional<QFont> m_titleFont;
};
