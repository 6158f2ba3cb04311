#include "Imaging/Conversion/ZTTextPaginator.h"

#include "Expand/Text/ZTCharsetConverter.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>

namespace {

QString withoutBreaks(QString text)
{
    return text.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
}

} // namespace

TEST(ZTTextPaginatorTest, DecodesTheFirstEncodingThatReadsTheBytes)
{
    const QString chinese = QStringLiteral("传真测试\n第二行");
    const QByteArray gb18030 = ZTCharsetConverter::encode(chinese, "GB18030");
    ASSERT_TRUE(ZTCharsetConverter::decode(gb18030, "UTF-8").isNull()) << "the fixture must not be UTF-8";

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
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTTextPaginator::decodeText(c.bytes), c.expected) << c.name;
    EXPECT_TRUE(ZTTextPaginator::decodeText(QByteArray()).isNull());
}

TEST(ZTTextPaginatorTest, ShortLinesStayOnOnePage)
{
    EXPECT_EQ(ZTTextPaginator::pageTexts(QStringLiteral("first line\nsecond line")),
              QStringList{QStringLiteral("first line\nsecond line")});
    EXPECT_EQ(ZTTextPaginator::pageTexts(QStringLiteral("a\n\nb")), QStringList{QStringLiteral("a\n\nb")});
    EXPECT_TRUE(ZTTextPaginator::pageTexts(QString()).isEmpty());
}

TEST(ZTTextPaginatorTest, SoftWrapsBecomeLineBreaksThatFitTheWidth)
{
    const QString paragraph = QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(40);
    const QStringList pages = ZTTextPaginator::pageTexts(paragraph);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pages.first().split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 5);
    const QFontMetricsF metrics(ZTTextPaginator::textFont());
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), ZTTextPaginator::kTextWidth) << line.toStdString();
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
