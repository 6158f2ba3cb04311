#pragma once

#include "Base/KKTemplateView.h"

#include <QColor>
#include <QMarginsF>
#include <QPointer>

class ZTDisenableDragImageView;
class ZTImageView;
class ZTLabel;
class ZTTVContentView;

// The cell of the older lists (ZTTableView): a style (0 default, 1 value1:
// the detail text right-aligned beside the main text, 2 subtitle: the detail
// under it), a content view with a main label, a detail label and an image
// laid out by frames, a drawn accessory (1 chevron, 2 checkmark) or an
// accessory view in a 30-point column at the right, a one-point separator,
// a multi-select mark, optional built-in light and dark colours
// (`isAutoAppearanceMode`) and optional hover colours.
//
// Parts are made on first use. Layout runs on every resize and after a label
// of the content view changed.
class ZTTableViewCell : public KKTemplateView
{
    Q_OBJECT
public:
    static inline const QString kHeaderIdentifier = QStringLiteral("kZTTableViewCellStyleHeaderIdentifier");

    explicit ZTTableViewCell(QWidget *parent = nullptr);
    ~ZTTableViewCell() override;
    // A built cell with the style and the reuse identifier.
    static ZTTableViewCell *cellWithStyle(unsigned style, const QString &identifier);

    // The reuse identifier (the table recycles the cell under it).
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier);

    // --- parts ---------------------------------------------------------------------
    ZTTVContentView *contentView();
    ZTLabel *textLabel();
    ZTLabel *detailTextLabel();
    ZTDisenableDragImageView *imageView();
    QWidget *separatorView();
    ZTImageView *selectionImageView();
    bool hasTextLabel() const { return m_textLabel; }
    bool hasDetailTextLabel() const { return m_detailTextLabel; }
    bool hasImageView() const { return m_imageView; }
    bool hasSelectionImageView() const { return m_selectionImageView; }
    // Takes the labels and the image view out (cells with their own content).
    void removeDefaultSubviews();

    // --- state -----------------------------------------------------------------------
    unsigned style() const { return m_style; }
    void setStyle(unsigned style);
    bool isSelecting() const { return m_selecting; }
    virtual void setSelecting(bool selecting);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    int accessoryType() const { return m_accessoryType; }
    void setAccessoryType(int type);
    QWidget *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget *view);
    int separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(int style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    QMarginsF separatorMargin() const { return m_separatorMargin; }
    void setSeparatorMargin(const QMarginsF &margin);
    double separatorLineInterval() const { return m_separatorLineInterval; }
    void setSeparatorLineInterval(double interval) { m_separatorLineInterval = interval; }
    double textLabelWidthPlaceholderScale() const { return m_textWidthScale; }
    void setTextLabelWidthPlaceholderScale(double scale) { m_textWidthScale = scale; }
    // The image's side (0: eight tenths of the row) and, in the subtitle
    // style, the detail's share of the height: a taller row with a wrapped
    // detail keeps the image its rows have.
    void setImageSide(double side) { m_imageSide = side; }
    void setDetailShare(double share) { m_detailShare = share; }
    double imageSide() const { return m_imageSide; }
    double detailShare() const { return m_detailShare; }

    // --- colours ---------------------------------------------------------------------
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color); // invalid: white
    QColor normalColor() const { return m_normalColor; }
    void setNormalColor(const QColor &color) { m_normalColor = color; }
    QColor focusedColor() const { return m_focusedColor; }
    void setFocusedColor(const QColor &color) { m_focusedColor = color; }
    QColor disclosureIndicatorColor() const;
    void setDisclosureIndicatorColor(const QColor &color) { m_disclosureColor = color; update(); }
    QColor checkmarkColor() const;
    void setCheckmarkColor(const QColor &color) { m_checkmarkColor = color; update(); }
    static QColor defaultCheckmarkColor();
    bool isAutoAppearanceMode() const { return m_autoAppearance; }
    void setIsAutoAppearanceMode(bool automatic);
    void setUpAppearance();
    void updateBackgroundColor();

    // --- hover ------------------------------------------------------------------------
    bool isFocused() const { return m_focused; }
    void setIsFocused(bool focused);
    bool trackingFocus() const { return m_trackingFocus; }
    void setTrackingFocus(bool tracking);
    // Focus follows whether the point (cell coordinates) lies inside.
    void checkMouseInside(const QPointF &point);

    // --- layout -------------------------------------------------------------------------
    void layoutCell();
    // Older cells draw top-down (flipped); the separator lies along the bottom.
    virtual bool isFlipped() const { return true; }

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override { setUpLocalizableStrings(); }
    void updateAppearance() override { setUpAppearance(); }
    virtual void setUpLocalizableStrings() {}
    virtual void setUpAppearanceLightMode();
    virtual void setUpAppearanceDarkMode();

    virtual void layoutAccessoryViewFrame();
    virtual void layoutContentViewFrame();
    virtual void layoutContentSubViewsFrame();
    virtual void drawSeparatorLineInRect(class QPainter &, const QRectF &) {}
    void drawDisclosureIndicatorInRect(class QPainter &painter, const QRectF &rect);
    void drawCheckmarkInRect(class QPainter &painter, const QRectF &rect);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void applyBuiltInColors(bool dark);
    void applyHeaderColors(bool dark);

    QString m_identifier;
    ZTTVContentView *m_contentView = nullptr;
    ZTLabel *m_textLabel = nullptr;
    ZTLabel *m_detailTextLabel = nullptr;
    ZTDisenableDragImageView *m_imageView = nullptr;
    QWidget *m_separatorView = nullptr;
    ZTImageView *m_selectionImageView = nullptr;
    QPointer<QWidget> m_accessoryView;

    unsigned m_style = 0;
    bool m_selecting = false;
    bool m_selected = false;
    bool m_focused = false;
    bool m_trackingFocus = false;
    bool m_autoAppearance = false;
    int m_accessoryType = 0;
    int m_separatorStyle = 1;
    QColor m_separatorColor;
    QMarginsF m_separatorMargin;
    double m_separatorLineInterval = 0;
    double m_textWidthScale = 0.5;
    double m_imageSide = 0;
    double m_detailShare = 0.4;
    QColor m_backgroundColor = Qt::white;
    QColor m_normalColor;
    QColor m_focusedColor;
    QColor m_disclosureColor;
    QColor m_checkmarkColor;
};
