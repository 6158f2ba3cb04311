#pragma once

#include "Imaging/ZTImage.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

class QPainter;
class ZTFaxCoverUnit;
using ZTFaxCoverUnitPtr = std::shared_ptr<ZTFaxCoverUnit>;
// A cover page's units keyed by their tag.
using ZTFaxCoverUnitMap = QMap<QString, ZTFaxCoverUnitPtr>;

// One field of the cover-page template: where it sits on the page (page
// pixels, origin top left), how it is drawn and the value it holds. Positions,
// fonts and captions always come from the template; only tag, type and value
// travel into the cover settings and drafts.
class ZTFaxCoverUnit
{
public:
    enum ContentType : quint64 { Text = 0, LongText = 1, Check = 2, Picture = 3 };
    enum Align : quint64 { TopLeft = 0, BottomRight = 1 };

    // The template shipped with the program: a new set of units on every call.
    static ZTFaxCoverUnitMap units();
    // The units of a template, settings or draft file; empty when the file is
    // missing, too large or not JSON.
    static ZTFaxCoverUnitMap unitsWithFilePath(const QString &path);
    // The units of the object's "FaxCover" array under their tags (a unit
    // without a tag is skipped; a later one with the same tag wins).
    static ZTFaxCoverUnitMap unitMapWithJSON(const QJsonObject &object);
    static ZTFaxCoverUnitPtr unitWithElement(const QJsonObject &element);
    // The index of the name in "Text", "Long_Text", "Check", "Picture"
    // (or "TopLeft", "BottomRight"); 0 for any other text.
    static quint64 typeFromString(const QString &text);
    static quint64 alignFromString(const QString &text);
    // The template's background, loaded anew on every call.
    static ZTImage backgroundImage();
    // The picture drawn into a ticked box.
    static ZTImage checkImage();

    // Tag, type and value (Base64 PNG in CR LF-broken lines for a picture).
    QJsonObject JSONSerialize() const;

    // --- Typed views of the value; a setter stores nil for a value of
    // another kind.
    QString stringValue() const;
    void setStringValue(const QString &value);
    ZTImage imageValue() const;
    void setImageValue(const ZTImage &value);
    bool boolValue() const;
    void setBoolValue(bool value);
    // Nothing to print: empty text, an unticked box, no picture.
    bool valueIsEmpty() const;

    // --- Drawing into a page-pixel canvas; nothing without a value.
    void draw(QPainter &painter) const;
    void drawText(QPainter &painter) const;
    void drawString(QPainter &painter, const QString &text) const;
    void drawCheck(QPainter &painter) const;
    void drawPicture(QPainter &painter) const;
    // Where a picture of the pixel size sits in the box: fitted, never
    // enlarged, at the corner the alignment names. Empty for an empty size.
    QRectF pictureRect(const QSizeF &pictureSize) const;

    // A new unit with every field; the value is shared.
    ZTFaxCoverUnitPtr copy() const { return std::make_shared<ZTFaxCoverUnit>(*this); }

    // --- Fields
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    bool isAuto() const { return m_auto; }
    void setAuto(bool value) { m_auto = value; }
    QString contentName() const { return m_contentName; }
    void setContentName(const QString &name) { m_contentName = name; }
    // A QString, a bool, or a QImage; invalid for nil.
    QVariant contentValue() const { return m_contentValue; }
    void setContentValue(const QVariant &value) { m_contentValue = value; }
    quint64 contentType() const { return m_contentType; }
    void setContentType(quint64 type) { m_contentType = type; }
    double basePointX() const { return m_basePointX; }
    void setBasePointX(double x) { m_basePointX = x; }
    double basePointY() const { return m_basePointY; }
    void setBasePointY(double y) { m_basePointY = y; }
    quint64 align() const { return m_align; }
    void setAlign(quint64 align) { m_align = align; }
    double maxWidth() const { return m_maxWidth; }
    void setMaxWidth(double width) { m_maxWidth = width; }
    double maxHeight() const { return m_maxHeight; }
    void setMaxHeight(double height) { m_maxHeight = height; }
    QString fontFace() const { return m_fontFace; }
    void setFontFace(const QString &face) { m_fontFace = face; }
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size) { m_fontSize = size; }
    bool fontBold() const { return m_fontBold; }
    void setFontBold(bool bold) { m_fontBold = bold; }

    QRectF box() const { return QRectF(m_basePointX, m_basePointY, m_maxWidth, m_maxHeight); }

private:
    QString m_tag;
    bool m_auto = false;
    QString m_contentName;
    QVariant m_contentValue;
    quint64 m_contentType = Text;
    double m_basePointX = 0;
    double m_basePointY = 0;
    quint64 m_align = TopLeft;
    double m_maxWidth = 0;
    double m_maxHeight = 0;
    QString m_fontFace;
    double m_fontSize = 0;
    bool m_fontBold = false;
};
