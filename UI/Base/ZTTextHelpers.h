#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

class QLineEdit;
class QTextCursor;
class QTextDocument;

// Small text helpers: the system font of a size, font resizing of fonts and
// of rich texts, placeholders and texts from loosely typed values, and
// pictures inside a text.
namespace ZTTextHelpers {

// The application font at `pointSize`.
QFont systemFont(double pointSize);
// The same font in another point size; the font unchanged for a size <= 0.
QFont fontWithSize(const QFont &font, double pointSize);

// The point size of the text's first character (0 for an empty text).
double fontSize(const QTextDocument &document);
// Gives the whole text the font of its first character in `pointSize`;
// other fonts of the text are replaced. An empty text is left alone.
void setFontSize(QTextDocument &document, double pointSize);

// A string value, or the empty string for anything that is not one.
QString stringOf(const QVariant &value);
void setPlaceholder(QLineEdit *field, const QVariant &text);
QString placeholder(const QLineEdit *field);
void setText(QLineEdit *field, const QVariant &text);

// Inserts `image` at the cursor as a picture of `bounds` size; the picture is
// kept in the document's resources.
void insertImage(QTextCursor &cursor, const QImage &image, const QRectF &bounds);

} // namespace ZTTextHelpers
