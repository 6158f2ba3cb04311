/*
 * Tests ZTTextPaginator in two parts. decodeText turns raw bytes into a QString by picking an
 * encoding, with a byte-order mark taking precedence. pageTexts soft-wraps text to kTextWidth and
 * splits it into pages that fit kTextHeight. The tests measure pages with naturalHeight and
 * QFontMetricsF on textFont(), the paginator's own font, so they hold for any font size. They also
 * check that wrapping and page breaks drop no characters, and that a final line break does not
 * make a blank page.
 */
#include "Imaging/Conversion/ZTTextPaginator.h"

#include "Expand/Text/ZTCharsetConverter.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>

namespace {

// Wrapping may turn a space into a line break, so newlines and spaces are both removed. Two texts
// then compare equal whatever their line breaks.
QString withoutBreaks(QString text)
{
    return text.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
}

} // namespace

TEST(ZTTextPaginatorTest, DecodesTheFirstEncodingThatReadsTheBytes)
{
    const QString chinese = QStringLiteral("传真测试\n第二行");
    const QByteArray gb18030 = ZTCharsetConverter::encode(chinese, "GB18030");
    // If the GB18030 bytes were also valid UTF-8, the case would not show that decoding falls back
    // past UTF-8 to the next encoding.
    ASSERT_TRUE(ZTCharsetConverter::decode(gb18030, "UTF-8").isNull()) << "the fixture must not be UTF-8";

    // Each case holds a label for failure messages, the raw bytes and the expected text. The
    // UTF-16 cases pass their length explicitly because their bytes contain zeros, which would
    // otherwise end the string early.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"UTF-8 with a byte-order mark", QByteArray("\xEF\xBB\xBFJoy \xE2\x9C\x93"), QStringLiteral("Joy ✓")},
        {"GB 18030", gb18030, chinese},
        {"Mac OS Roman", QByteArray("caf\x8E"), QStringLiteral("café")},
        {"CR LF and CR line ends", QByteArray("a\r\nb\rc"), QStringLiteral("a\nb\nc")},
        // A byte-order mark names the encoding before any guess.
        {"UTF-16LE with a byte-order mark", QByteArray("\xFF\xFEJ\0o\0y\0\r\0\n\0\x13\x27", 14),
         QStringLiteral("Joy\n✓")},
        {"UTF-16BE with a byte-order mark", QByteArray("\xFE\xFF\0J\0o\0y\0\n\x4F\x20", 12),
         QStringLiteral("Joy\n传")},
        {"UTF-8 mark on text that is GB 18030 compatible", QByteArray("\xEF\xBB\xBF\xE4\xBC\xA0"),
         QStringLiteral("传")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTTextPaginator::decodeText(c.bytes), c.expected) << c.name;
    // No bytes give a null string, while a byte-order mark with nothing after it gives an empty
    // but non-null one. A caller can thus tell missing text from empty text.
    EXPECT_TRUE(ZTTextPaginator::decodeText(QByteArray()).isNull());
    EXPECT_TRUE(ZTTextPaginator::decodeText(QByteArray("\xFF\xFE")).isEmpty()); // a mark and nothing else
}

TEST(ZTTextPaginatorTest, TheLineBreakEndingTheLastLineMakesNoBlankPage)
{
    // How many lines fill a page.
    QStringList many;
    for (int i = 0; i < 400; ++i)
        many.append(QStringLiteral("line %1").arg(i));
    // One full page of a 400-line text shows how many lines fit: its newline count plus one.
    const int perPage = int(ZTTextPaginator::pageTexts(many.join(QLatin1Char('\n'))).first().count(QLatin1Char('\n'))) + 1;
    // More than 10 lines per page keeps the page-count checks below from being trivially met.
    ASSERT_GT(perPage, 10);

    for (int pages : {1, 2}) {
        SCOPED_TRACE(pages);
        // For pages equal to 2, this is exactly 2 * perPage lines plus a trailing newline. That
        // must give exactly two pages, the last still holding perPage lines, so the trailing
        // newline adds no line.
        const QString text = many.mid(0, perPage * pages).join(QLatin1Char('\n')) + QLatin1Char('\n');
        const QStringList texts = ZTTextPaginator::pageTexts(text);
        ASSERT_EQ(texts.size(), pages);
        EXPECT_EQ(texts.last().split(QLatin1Char('\n')).size(), perPage);
    }
    // A blank line of the text's own is kept.
    EXPECT_EQ(ZTTextPaginator::pageTexts(QStringLiteral("a\n\n")), QStringList{QStringLiteral("a\n")});
    // A text that is only a line break still yields one page, not none.
    EXPECT_EQ(ZTTextPaginator::pageTexts(QStringLiteral("\n")).size(), 1);
}

TEST(ZTTextPaginatorTest, ShortLinesStayOnOnePage)
{
    EXPECT_EQ(ZTTextPaginator::pageTexts(QStringLiteral("first line\nsecond line")),
              QStringList{QStringLiteral("first line\nsecond line")});
    EXPECT_EQ(ZTTextPaginator::pageTexts(QStringLiteral("a\n\nb")), QStringList{QStringLiteral("a\n\nb")});
    // An empty QString yields no pages at all.
    EXPECT_TRUE(ZTTextPaginator::pageTexts(QString()).isEmpty());
}

TEST(ZTTextPaginatorTest, SoftWrapsBecomeLineBreaksThatFitTheWidth)
{
    // 40 repeats make one long paragraph with no line breaks of its own, so every break in the
    // result comes from soft wrapping.
    const QString paragraph = QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(40);
    const QStringList pages = ZTTextPaginator::pageTexts(paragraph);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pages.first().split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 5);
    const QFontMetricsF metrics(ZTTextPaginator::textFont());
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), ZTTextPaginator::kTextWidth) << line.toStdString();
    // Wrapping only inserts breaks and may drop spaces; every other character survives in order.
    EXPECT_EQ(withoutBreaks(pages.first()), withoutBreaks(paragraph));
    // The page text lays out in the text area without wrapping any further.
    EXPECT_LE(ZTTextPaginator::naturalHeight(pages.first()), ZTTextPaginator::kTextHeight);
}

TEST(ZTTextPaginatorTest, LongTextsFillPagesInOrderAndKeepEveryCharacter)
{
    QStringList numbered;
    for (int i = 0; i < 300; ++i)
        numbered.append(QStringLiteral("line %1").arg(i));
    const QString text = numbered.join(QLatin1Char('\n'));
    const QStringList pages = ZTTextPaginator::pageTexts(text);
    ASSERT_GT(pages.size(), 2);
    // Joining the pages with newlines must rebuild the text exactly. Each page break therefore
    // takes the place of exactly one line break.
    EXPECT_EQ(pages.join(QLatin1Char('\n')), text);
    for (const QString &page : pages)
        EXPECT_LE(ZTTextPaginator::naturalHeight(page), ZTTextPaginator::kTextHeight);
}

TEST(ZTTextPaginatorTest, EveryPageTakesALineEvenWhenNoneFits)
{
    // A text area lower than one line would otherwise never consume the text.
    const QStringList pages = ZTTextPaginator::pageTexts(QStringLiteral("one\ntwo\nthree"), ZTTextPaginator::kTextWidth, 1);
    EXPECT_EQ(pages, (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
}
