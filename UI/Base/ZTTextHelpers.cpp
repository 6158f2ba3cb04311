/*
 * Stateless helpers over Qt text types: a font sizer shared by systemFont and the document
 * functions, the first-character size read by fontSize and reused by setFontSize, strict
 * QVariant-to-string conversion for line edits, and image insertion backed by a document resource.
 */
#include "Base/ZTTextHelpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QUuid>

namespace ZTTextHelpers {

QFont systemFont(double pointSize)
{
    return fontWithSize(QApplication::font(), pointSize);
}

QFont fontWithSize(const QFont &font, double pointSize)
{
    QFont resized = font;
    if (pointSize > 0)
        resized.setPointSizeF(pointSize);
    return resized;
}

double fontSize(const QTextDocument &document)
{
    if (document.isEmpty())
        return 0;
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(0);
    // Selecting the first character gives charFormat() that character's format, not the format
    // before the cursor.
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    const QFont font = cursor.charFormat().font();
    // A font set in pixels, or not set at all, has no point size (pointSizeF is not positive), so
    // the document's default size is reported.
    return font.pointSizeF() > 0 ? font.pointSizeF() : document.defaultFont().pointSizeF();
}

void setFontSize(QTextDocument &document, double pointSize)
{
    if (document.isEmpty() || pointSize <= 0)
        return;
    QTextCursor cursor(&document);
    cursor.setPosition(0);
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    QFont first = cursor.charFormat().font();
    if (first.pointSizeF() <= 0)
        first = document.defaultFont();
    const QFont resized = fontWithSize(first, pointSize);
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    // FontPropertiesAll makes the merge overwrite family, weight and the other font properties in
    // every character, not only the size.
    format.setFont(resized, QTextCharFormat::FontPropertiesAll);
    cursor.mergeCharFormat(format);
}

QString stringOf(const QVariant &value)
{
    // Only a real string passes; a number or any other value gives "" and clears the field.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return QStringLiteral("");
}

void setPlaceholder(QLineEdit *field, const QVariant &text)
{
    if (field)
        field->setPlaceholderText(stringOf(text));
}

QString placeholder(const QLineEdit *field)
{
    return field ? field->placeholderText() : QString();
}

void setText(QLineEdit *field, const QVariant &text)
{
    if (field)
        field->setText(stringOf(text));
}

void insertImage(QTextCursor &cursor, const QImage &image, const QRectF &bounds)
{
    if (image.isNull() || !cursor.document())
        return;
    // Each call gets a fresh UUID name, so two images put into one document never replace each
    // other's resource.
    const QUrl name(QStringLiteral("zt-image://") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    cursor.document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    // Empty bounds fall back to the image's own pixel size: a 640×480 image with a null rect is
    // shown at 640×480.
    const QSizeF size = bounds.size().isEmpty() ? QSizeF(image.size()) : bounds.size();
    format.setWidth(size.width());
    format.setHeight(size.height());
    cursor.insertImage(format);
}

} // namespace ZTTextHelpers
