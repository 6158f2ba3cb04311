#pragma once

#include <QByteArray>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>

// Plain-text documents as fax pages: decoding the file's bytes, cutting the
// text into pages that fill the text area of a page, and the text each page's
// text element shows. Lines that wrap in the layout become hard line breaks,
// so a text element breaks its lines exactly where the pagination did.
//
// Safe on any thread.
class ZTTextPaginator
{
public:
    // The text area on a 1728 x 2200 page, in page pixels.
    static constexpr double kTextLeft = 208;
    static constexpr double kTextTop = 260;
    static constexpr double kTextWidth = 1312;
    static constexpr double kTextHeight = 1680;
    static constexpr int kFontPixelSize = 28;

    // The bytes in the encoding their byte-order mark names (UTF-8, UTF-16LE,
    // UTF-16BE); without one read as UTF-8, else GB 18030, else Mac OS Roman,
    // else ASCII, whichever first gives a non-empty text. The mark is dropped
    // and line ends become "\n". Null when nothing decodes (or for no bytes).
    static QString decodeText(const QByteArray &data);

    // The texts of the pages, in order. Every page takes at least one line, so
    // the cutting always ends; an empty text gives no pages. The line break
    // that ends the text's last line starts no line of its own.
    static QStringList pageTexts(const QString &text, double width = kTextWidth, double height = kTextHeight);

    // The system font at the page's text size.
    static QFont textFont();
    // The page text in the text font, black.
    static QTextDocumentFragment fragmentWithText(const QString &pageText);
    // The height the page text takes when laid out at the width.
    static double naturalHeight(const QString &pageText, double width = kTextWidth);
};
