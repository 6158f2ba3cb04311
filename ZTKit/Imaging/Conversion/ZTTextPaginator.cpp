/*
 * Decodes text files, cuts the text into page texts and builds the formatted text for each page.
 * pageTexts and naturalHeight both lay text out in documents set up by prepareDocument, with the
 * same font, width and zero margin. The heights measured for a page therefore come from the same
 * layout that cut it.
 */
#include "Imaging/Conversion/ZTTextPaginator.h"

#include "Expand/Text/ZTCharsetConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

QString normalisedLineEnds(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CRLF is replaced before lone CRs; in the other order, each CRLF would become two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void prepareDocument(QTextDocument &document, double width)
{
    document.setUndoRedoEnabled(false);
    // With no margin, layout positions start at the top and left of the text area.
    document.setDocumentMargin(0);
    document.setDefaultFont(ZTTextPaginator::textFont());
    document.setTextWidth(width);
}

} // namespace

QString ZTTextPaginator::decodeText(const QByteArray &data)
{
    static const char *const kCharsets[] = {"UTF-8", "GB18030", "macintosh", "US-ASCII"};
    if (data.isEmpty())
        return QString();
    // A byte-order mark states the encoding; guessing would read UTF-16 as
    // Mac OS Roman, with a NUL between the letters.
    if (const QString marked = ZTCharsetConverter::decodeMarkedText(data); !marked.isNull())
        return marked.isEmpty() ? QString() : normalisedLineEnds(marked);
    for (const char *charset : kCharsets) {
        // Line ends are normalised before the emptiness test, and the first charset that gives a
        // non-empty text wins.
        const QString text = normalisedLineEnds(ZTCharsetConverter::decode(data, charset));
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

QFont ZTTextPaginator::textFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(kFontPixelSize);
    return font;
}

QStringList ZTTextPaginator::pageTexts(const QString &text, double width, double height)
{
    QStringList pages;
    if (text.isEmpty())
        return pages;

    // The line break that ends the last line starts no line of its own: a
    // text that exactly fills its last page gets no blank page after it.
    QString body = text;
    // A lone line break is kept as it is rather than becoming an empty text.
    if (body.size() > 1 && body.endsWith(QLatin1Char('\n')))
        body.chop(1);

    QTextDocument document;
    prepareDocument(document, width);
    // Long words are broken too, as the page's text area has a fixed width.
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(body);
    QAbstractTextDocumentLayout *layout = document.documentLayout();

    QStringList lines;
    double pageTop = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const double blockTop = layout->blockBoundingRect(block).top();
        const QTextLayout *blockLayout = block.layout();
        const QString blockText = block.text();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            const double lineTop = blockTop + line.y();
            const double lineBottom = lineTop + line.height();
            if (lines.isEmpty()) {
                pageTop = lineTop;
            } else if (lineBottom - pageTop > height) {
                pages.append(lines.join(QLatin1Char('\n')));
                lines.clear();
                pageTop = lineTop;
            }
            // Each wrapped line is cut from the block's text on its own, so joining them with "\n"
            // turns soft wraps into hard breaks.
            lines.append(blockText.mid(line.textStart(), line.textLength()));
        }
    }
    if (!lines.isEmpty())
        pages.append(lines.join(QLatin1Char('\n')));
    return pages;
}

QTextDocumentFragment ZTTextPaginator::fragmentWithText(const QString &pageText)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    QTextCharFormat format;
    format.setFont(textFont());
    format.setForeground(Qt::black);
    QTextCursor cursor(&document);
    cursor.setBlockCharFormat(format);
    cursor.insertText(pageText, format);
    return QTextDocumentFragment(&document);
}

double ZTTextPaginator::naturalHeight(const QString &pageText, double width)
{
    QTextDocument document;
    prepareDocument(document, width);
    // The fragment goes into a document prepared like the one pageTexts cuts, so the height is
    // measured in the same layout.
    QTextCursor(&document).insertFragment(fragmentWithText(pageText));
    return document.size().height();
}
