/*
 * Covers the defaults of ZTAttributedString and ZTStringAttributes and reading and setting a
 * QTextDocument's font size. It also covers setters that take only string values, image insertion
 * at given bounds, and how ZTTextView sets itself up.
 */
#include "Base/ZTAttributedString.h"
#include "Base/ZTTextHelpers.h"
#include "Base/ZTTextView.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>

TEST(ZTTextHelpersTest, AttributedStringsCarryFontAlignmentAndColour)
{
    const ZTAttributedString empty = ZTAttributedString::attrStringWithString(QString(), 13);
    EXPECT_TRUE(empty.isEmpty());
    // An empty input still gives a text that is empty but not null.
    EXPECT_FALSE(empty.text().isNull());
    const ZTAttributedString title = ZTAttributedString::attrStringWithString(QStringLiteral("Inbox"), 13);
    EXPECT_EQ(title.text(), QStringLiteral("Inbox"));
    // The defaults when only a size is given are black, centred horizontally, at that point size,
    // and elided at the right.
    EXPECT_EQ(title.color(), QColor(Qt::black));
    EXPECT_EQ(title.alignment(), Qt::AlignHCenter);
    EXPECT_EQ(title.font().pointSizeF(), 13);
    EXPECT_EQ(title.elideMode(), Qt::ElideRight);

    const auto plain = ZTStringAttributes::attributesWithTextAlignment(Qt::AlignRight, Qt::ElideMiddle, 11);
    // Without a colour argument the colour stays unset instead of taking a default.
    EXPECT_FALSE(plain.color.has_value());
    EXPECT_EQ(plain.font.pointSizeF(), 11);
    const auto red = ZTStringAttributes::attributesWithTextAlignment(Qt::AlignLeft, Qt::ElideRight, 11, Qt::red);
    EXPECT_EQ(red.color, QColor(Qt::red));
}

TEST(ZTTextHelpersTest, FontSizeFollowsTheFirstCharacterOverTheWholeText)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    QFont boldFont = ZTTextHelpers::systemFont(12);
    boldFont.setBold(true);
    bold.setFont(boldFont);
    cursor.insertText(QStringLiteral("F"), bold);
    QTextCharFormat regular;
    regular.setFont(ZTTextHelpers::systemFont(10));
    cursor.insertText(QStringLiteral("ax page"), regular);
    // The size is read from the first character, the bold 12-point F, not from the 10-point rest
    // of the text.
    EXPECT_EQ(ZTTextHelpers::fontSize(document), 12);

    // Setting a size applies the first character's font, bold included, at the new size across the
    // whole text.
    ZTTextHelpers::setFontSize(document, 20);
    for (int position : {1, 4, 8}) {
        QTextCursor probe(&document);
        // A cursor reports the format of the character before it, so position 1 reads the F and
        // position 8 reads the last character.
        probe.setPosition(position);
        EXPECT_EQ(probe.charFormat().font().pointSizeF(), 20) << position;
        EXPECT_TRUE(probe.charFormat().font().bold()) << position;
    }

    QTextDocument blank;
    ZTTextHelpers::setFontSize(blank, 30); // no first character: nothing changes
    EXPECT_TRUE(blank.isEmpty());
    // An empty document reports a size of 0.
    EXPECT_EQ(ZTTextHelpers::fontSize(blank), 0);
}

TEST(ZTTextHelpersTest, PlaceholdersAndTextsTakeOnlyStrings)
{
    QLineEdit field;
    ZTTextHelpers::setPlaceholder(&field, QStringLiteral("Fax number"));
    EXPECT_EQ(ZTTextHelpers::placeholder(&field), QStringLiteral("Fax number"));
    // A non-string value clears the placeholder instead of being converted.
    ZTTextHelpers::setPlaceholder(&field, 42);
    EXPECT_EQ(ZTTextHelpers::placeholder(&field), QString());
    ZTTextHelpers::setText(&field, QVariant());
    EXPECT_EQ(field.text(), QString());
    ZTTextHelpers::setPlaceholder(nullptr, QStringLiteral("x")); // harmless
}

TEST(ZTTextHelpersTest, ImagesGoIntoTheTextAtTheirBounds)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The 8 by 8 picture is inserted with 16 by 12 bounds, and the format must record the bounds,
    // not the pixel size.
    ZTTextHelpers::insertImage(cursor, picture, QRectF(0, 0, 16, 12));
    QTextCursor probe(&document);
    probe.setPosition(1);
    const QTextImageFormat format = probe.charFormat().toImageFormat();
    ASSERT_TRUE(format.isValid());
    EXPECT_EQ(format.width(), 16);
    EXPECT_EQ(format.height(), 12);
}

TEST(ZTTextHelpersTest, TextViewWrapsGrowsAndEmptiesOnANullString)
{
    ZTTextView view;
    EXPECT_EQ(view.lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_TRUE(view.isUndoRedoEnabled());
    view.setString(QStringLiteral("Hello"));
    EXPECT_EQ(view.string(), QStringLiteral("Hello"));
    const int oneLine = view.heightForWidth(300);
    // Two 40-character words cannot share a 120 pixel line, so the view must report more height
    // than a single short line.
    view.setString(QString(40, QChar(u'w')) + QStringLiteral(" ") + QString(40, QChar(u'w')));
    EXPECT_GT(view.heightForWidth(120), oneLine);
    view.setString(QString());
    EXPECT_TRUE(view.string().isEmpty());
    EXPECT_EQ(view.frameShape(), QFrame::NoFrame);

    ZTTextView own(nullptr, true); // a subclass doing its own set-up
    EXPECT_TRUE(own.isInitialized());
    // The own set-up path does not apply the default frameless look.
    EXPECT_NE(own.frameShape(), QFrame::NoFrame);
}
