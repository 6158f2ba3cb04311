// Names in the scripts of the program's languages are drawn with real glyphs,
// never empty boxes: the row's font, with the fonts Qt falls back to, has a
// glyph for every character.
#include "Contacts/MVContactsListCell.h"

#include "Base/KKTemplateView.h"
#include "support/ZTTestCaseName.h"

#include <gtest/gtest.h>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <memory>

namespace {

// What the text looks like once laid out in `font`: the families the glyphs
// came from, and how many glyphs are the missing-glyph box (index 0).
struct Shaping
{
    QStringList families;
    int boxes = 0;
};

Shaping shape(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Shaping shaping;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        shaping.families << run.rawFont().familyName();
        for (const quint32 glyph : run.glyphIndexes())
            shaping.boxes += glyph == 0 ? 1 : 0;
    }
    shaping.families.removeDuplicates();
    return shaping;
}

TEST(MVContactsListCellGlyphsTest, TheCheckSeesABox)
{
    // A private-use character of the last plane: no font draws it.
    const Shaping shaping = shape(QString::fromUcs4(U"A\U0010FFFD"), QFont(QStringLiteral("DejaVu Sans"), 15));
    EXPECT_EQ(shaping.boxes, 1) << shaping.families.join(QLatin1Char(',')).toStdString();
}

struct NameCase
{
    const char *label;
    const char *name; // UTF-8
};

class MVContactsListCellScriptTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(MVContactsListCellScriptTest, NameIsDrawnWithoutBoxes)
{
    auto contact = std::make_shared<ZTContactsModel>();
    contact->setFirstName(QString::fromUtf8(GetParam().name));
    std::unique_ptr<MVContactsListCell> cell(KKMake<MVContactsListCell>());
    cell->resize(320, 50);
    cell->setContacts(contact);
    cell->show();

    const QLabel *label = cell->nameLabel();
    ASSERT_TRUE(label->text().contains(QString::fromUtf8(GetParam().name)));
    const Shaping shaping = shape(label->text(), label->font());
    EXPECT_EQ(shaping.boxes, 0) << label->text().toStdString() << " drawn with "
                                << shaping.families.join(QLatin1Char(',')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scripts, MVContactsListCellScriptTest,
                         ::testing::Values(NameCase{"Chinese", "王晓明"}, NameCase{"Japanese", "山田 はなこ"},
                                           NameCase{"Korean", "김민준"}, NameCase{"Russian", "Ольга Смирнова"}),
                         ZTTestCaseName(&NameCase::label));

} // namespace
