#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

// A one-line text with its font, alignment and colour, as the buttons, cells
// and headers of the older screens build their titles. It draws truncated at
// the tail when the room is too narrow.
class ZTAttributedString
{
public:
    ZTAttributedString() = default;

    // The text (a null text gives the empty one) in black, centred, in the
    // system font of `fontSize`.
    static ZTAttributedString attrStringWithString(const QString &text, double fontSize);
    static ZTAttributedString attrStringWithColor(const QString &text, const QColor &color, double fontSize,
                                                  Qt::Alignment alignment = Qt::AlignHCenter);
    static ZTAttributedString attrStringWithFont(const QString &text, const QFont &font, Qt::Alignment alignment,
                                                 const QColor &color);

    QString text() const { return m_text; }
    QFont font() const { return m_font; }
    Qt::Alignment alignment() const { return m_alignment; }
    QColor color() const { return m_color; }
    Qt::TextElideMode elideMode() const { return m_elide; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // The text's natural size in its font.
    QSizeF size() const;
    // Draws in `rect`, vertically centred, elided when it does not fit.
    void draw(QPainter &painter, const QRectF &rect) const;

private:
    QString m_text;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    QColor m_color = Qt::black;
    Qt::TextElideMode m_elide = Qt::ElideRight;
};

// The attribute set of a text: alignment, how lines break, the system font of
// a size and, only when given, the colour.
struct ZTStringAttributes
{
    Qt::Alignment alignment = Qt::AlignLeft;
    Qt::TextElideMode lineBreakMode = Qt::ElideRight;
    QFont font;
    std::optional<QColor> color;

    static ZTStringAttributes attributesWithTextAlignment(Qt::Alignment alignment, Qt::TextElideMode lineBreakMode,
                                                          double fontSize, std::optional<QColor> color = {});
};
