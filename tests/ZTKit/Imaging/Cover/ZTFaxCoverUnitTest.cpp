/*
 * Tests ZTFaxCoverUnit, one field of a fax cover. The tests cover the template of units that
 * ZTFaxCoverUnit::units builds and how a unit reads from and writes to JSON, including pictures
 * stored as Base64 PNG. They also cover how the typed setters replace each other's values and how
 * draw places a logo or draws nothing for an empty value. The second fixture checks
 * ZTFaxCoverUnitCopy::copyWithRecipient. It fills automatic fields for one recipient into a copy
 * while the template's own units stay untouched.
 */
#include "Imaging/Cover/ZTFaxCoverUnit.h"

#include "Expand/Language/ZTDateFormatters.h"
#include "Imaging/Cover/ZTFaxCoverTag.h"
#include "Imaging/Cover/ZTFaxCoverUnitCopy.h"
#include "Model/Recipient/ZTRecipientModel.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

namespace {

QJsonObject json(const char *text)
{
    // Text that is not a JSON object gives an empty QJsonObject, as QJsonDocument::fromJson yields
    // a null document.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QImage blackPicture(int width, int height)
{
    // RGB32 has no alpha channel, so the picture is fully opaque black.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

} // namespace

TEST(ZTFaxCoverUnitTest, TheTemplateHoldsEveryFieldOnAPageSizedBackground)
{
    const ZTFaxCoverUnitMap units = ZTFaxCoverUnit::units();
    const QStringList tags = {
        ZTFaxCoverTag::Date, ZTFaxCoverTag::Pages, ZTFaxCoverTag::Recipient, ZTFaxCoverTag::RecipientFax,
        ZTFaxCoverTag::RecipientCC, ZTFaxCoverTag::RecipientSubject, ZTFaxCoverTag::Comments, ZTFaxCoverTag::Urgent,
        ZTFaxCoverTag::ForReview, ZTFaxCoverTag::PleaseComment, ZTFaxCoverTag::PleaseReply,
        ZTFaxCoverTag::PleaseRecycle, ZTFaxCoverTag::Sender, ZTFaxCoverTag::SenderCompany, ZTFaxCoverTag::SenderPhone,
        ZTFaxCoverTag::SenderFax, ZTFaxCoverTag::SenderAddress, ZTFaxCoverTag::SenderEmail, ZTFaxCoverTag::Logo};
    // The 19 tags listed above are the whole template, so no unit goes unchecked.
    ASSERT_EQ(units.size(), 19);
    // Every unit's box must lie within the 1728 by 2200 page that the background image also has.
    const QRectF page(0, 0, 1728, 2200);
    for (const QString &tag : tags) {
        const ZTFaxCoverUnitPtr unit = units.value(tag);
        ASSERT_TRUE(unit) << tag.toStdString();
        EXPECT_TRUE(page.contains(unit->box())) << tag.toStdString();
        EXPECT_TRUE(unit->valueIsEmpty()) << tag.toStdString();
    }
    EXPECT_EQ(units.value(ZTFaxCoverTag::Comments)->contentType(), ZTFaxCoverUnit::LongText);
    EXPECT_EQ(units.value(ZTFaxCoverTag::Urgent)->contentType(), ZTFaxCoverUnit::Check);
    EXPECT_EQ(units.value(ZTFaxCoverTag::Logo)->contentType(), ZTFaxCoverUnit::Picture);
    EXPECT_TRUE(units.value(ZTFaxCoverTag::Date)->isAuto());
    // Comparing pointers shows that each call builds fresh units. Editing one map cannot change
    // another.
    EXPECT_NE(ZTFaxCoverUnit::units().value(ZTFaxCoverTag::Date), units.value(ZTFaxCoverTag::Date))
        << "every call makes new units";
    EXPECT_EQ(ZTFaxCoverUnit::backgroundImage().realSize(), QSizeF(1728, 2200));
    EXPECT_FALSE(ZTFaxCoverUnit::checkImage().isNull());
}

TEST(ZTFaxCoverUnitTest, UnitsReadAndSerialise)
{
    // Each case gives the JSON read in, the content type and alignment expected, and the JSON
    // expected when the unit is written back.
    const struct {
        const char *element;
        quint64 type;
        quint64 align;
        const char *serialised;
    } cases[] = {
        {R"({"Tag":"TAG_FAX_COVER_URGENT","ContentType":"Check","ContentValue":true})", ZTFaxCoverUnit::Check, 0,
         R"({"Tag":"TAG_FAX_COVER_URGENT","ContentType":"Check","ContentValue":true})"},
        {R"({"Tag":"TAG_FAX_COVER_LOGO","ContentType":"Picture","ContentValue":"","Align":"BottomRight"})",
         ZTFaxCoverUnit::Picture, ZTFaxCoverUnit::BottomRight,
         R"({"Tag":"TAG_FAX_COVER_LOGO","ContentType":"Picture","ContentValue":""})"},
        {R"({"Tag":"TAG_FAX_COVER_SENDER","ContentType":"Headline","Align":"Centre","ContentValue":"Ann"})",
         ZTFaxCoverUnit::Text, ZTFaxCoverUnit::TopLeft,
         R"({"Tag":"TAG_FAX_COVER_SENDER","ContentType":"Text","ContentValue":"Ann"})"},
        {R"({"Tag":"TAG_FAX_COVER_COMMENTS","ContentType":"Long_Text","FontSize":"28","FontBold":"yes"})",
         ZTFaxCoverUnit::LongText, 0, R"({"Tag":"TAG_FAX_COVER_COMMENTS","ContentType":"Long_Text"})"},
    };
    for (const auto &c : cases) {
        const ZTFaxCoverUnitPtr unit = ZTFaxCoverUnit::unitWithElement(json(c.element));
        EXPECT_EQ(unit->contentType(), c.type) << c.element;
        EXPECT_EQ(unit->align(), c.align) << c.element;
        // Written-back JSON keeps only Tag, ContentType and any ContentValue. Align, FontSize and
        // FontBold are read but not written. An unknown type such as Headline reads as Text, and
        // an unknown alignment such as Centre reads as TopLeft.
        EXPECT_EQ(unit->JSONSerialize(), json(c.serialised)) << c.element;
    }
    const ZTFaxCoverUnitPtr comments = ZTFaxCoverUnit::unitWithElement(json(cases[3].element));
    // Font settings are read from strings: "28" becomes 28 and "yes" becomes true.
    EXPECT_EQ(comments->fontSize(), 28);
    EXPECT_TRUE(comments->fontBold());
    EXPECT_TRUE(ZTFaxCoverUnit::unitWithElement(json(cases[0].element))->boolValue());
    EXPECT_TRUE(ZTFaxCoverUnit::unitWithElement(json(cases[1].element))->imageValue().isNull());

    // A unit without a tag is skipped; a later unit with the same tag wins.
    const ZTFaxCoverUnitMap map = ZTFaxCoverUnit::unitMapWithJSON(json(
        R"({"FaxCover":[{"ContentValue":"x"},{"Tag":"A","ContentValue":"1"},{"Tag":"A","ContentValue":"2"},7]})"));
    // The tagless element and the bare number 7 are both skipped, so A is the only key.
    ASSERT_EQ(map.keys(), QStringList({QStringLiteral("A")}));
    // Elements are applied in order, so the second A replaces the first.
    EXPECT_EQ(map.value("A")->stringValue(), QStringLiteral("2"));
}

TEST(ZTFaxCoverUnitTest, APictureTravelsAsWrappedBase64PNG)
{
    ZTFaxCoverUnit logo;
    logo.setTag(ZTFaxCoverTag::Logo);
    logo.setContentType(ZTFaxCoverUnit::Picture);
    QImage picture(120, 90, QImage::Format_ARGB32);
    // A transparent picture with an opaque rectangle checks that the alpha channel survives the
    // round trip.
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(QRect(10, 10, 50, 30), Qt::black);
    logo.setImageValue(ZTImage(picture));

    const QString text = logo.JSONSerialize().value("ContentValue").toString();
    // The Base64 text is broken into CRLF-separated lines. Every line but the last must be exactly
    // 64 characters.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 1);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines.at(i).size(), 64);

    const ZTFaxCoverUnitPtr back = ZTFaxCoverUnit::unitWithElement(logo.JSONSerialize());
    ASSERT_FALSE(back->imageValue().isNull());
    // PNG is lossless, so after conversion to the source's format the decoded picture must equal
    // the original pixel for pixel.
    EXPECT_EQ(back->imageValue().image().convertToFormat(QImage::Format_ARGB32), picture);

    const ZTFaxCoverUnitPtr broken = ZTFaxCoverUnit::unitWithElement(
        json(R"({"Tag":"TAG_FAX_COVER_LOGO","ContentType":"Picture","ContentValue":"bm90IGFuIGltYWdl"})"));
    // A ContentValue that does not decode to a picture leaves the image null, and the unit counts
    // as empty.
    EXPECT_TRUE(broken->imageValue().isNull());
    EXPECT_TRUE(broken->valueIsEmpty());
}

TEST(ZTFaxCoverUnitTest, TypedSettersKeepOnlyTheirKind)
{
    ZTFaxCoverUnit unit;
    unit.setImageValue(ZTImage());
    // A null image stores no value at all rather than an empty one.
    EXPECT_FALSE(unit.contentValue().isValid());
    unit.setStringValue(QStringLiteral("no"));
    // Setting a string replaces the stored image.
    EXPECT_TRUE(unit.imageValue().isNull());
    EXPECT_FALSE(unit.boolValue()) << "\"no\" reads as false";
    unit.setContentValue(QStringLiteral("Yes"));
    // A plain setContentValue string is read as a boolean too: "Yes" is true where "no" was false.
    EXPECT_TRUE(unit.boolValue());
    unit.setBoolValue(true);
    // Setting a boolean replaces the stored string, so stringValue is null.
    EXPECT_TRUE(unit.stringValue().isNull());
}

// A 400 by 100 logo in a 200 by 200 box at (300, 300) scales by half to 200 by 50. BottomRight
// puts its top at 300 + 200 - 50 = 450. TopLeft keeps it at (300, 300). The width fills the box,
// so x is 300 in both cases.
TEST(ZTFaxCoverUnitTest, ALogoIsFittedIntoItsBox)
{
    const struct {
        quint64 align;
        QRect expected;
    } cases[] = {
        {ZTFaxCoverUnit::BottomRight, QRect(300, 450, 200, 50)},
        {ZTFaxCoverUnit::TopLeft, QRect(300, 300, 200, 50)},
    };
    for (const auto &c : cases) {
        ZTFaxCoverUnit logo;
        logo.setContentType(ZTFaxCoverUnit::Picture);
        logo.setBasePointX(300);
        logo.setBasePointY(300);
        logo.setMaxWidth(200);
        logo.setMaxHeight(200);
        logo.setAlign(c.align);
        logo.setImageValue(ZTImage(blackPicture(400, 100)));

        const QImage canvas = ZTImage::imageWithSize(QSize(800, 800), [&](QPainter &painter, const QRectF &) {
                                  logo.draw(painter);
                              }).image();
        int inked = 0;
        QRect bounds;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (qAlpha(canvas.pixel(x, y)) > 128) {
                    ++inked;
                    bounds |= QRect(x, y, 1, 1);
                }
        EXPECT_EQ(bounds, c.expected) << c.align;
        // 200 * 50 inked pixels means the logo is scaled to exactly that size with no extra partly
        // covered edge pixels.
        EXPECT_EQ(inked, 200 * 50) << c.align;
    }
}

TEST(ZTFaxCoverUnitTest, EmptyValuesDrawNothing)
{
    ZTFaxCoverUnit unit;
    unit.setBasePointX(10);
    unit.setBasePointY(10);
    unit.setMaxWidth(300);
    unit.setMaxHeight(60);
    unit.setFontSize(40);
    const QList<std::pair<quint64, QVariant>> values = {
        {ZTFaxCoverUnit::Text, QString("")}, {ZTFaxCoverUnit::Check, false},
        {ZTFaxCoverUnit::Picture, QString("")}, {ZTFaxCoverUnit::Text, QVariant()}};
    // Empty text, an unticked check, an empty picture string and an invalid text value must each
    // leave the canvas equal to a transparent image of the same size and format.
    for (const auto &[type, value] : values) {
        unit.setContentType(type);
        unit.setContentValue(value);
        const QImage canvas = ZTImage::imageWithSize(QSize(400, 100), [&](QPainter &painter, const QRectF &) {
                                  unit.draw(painter);
                              }).image();
        QImage clear(canvas.size(), canvas.format());
        clear.fill(Qt::transparent);
        EXPECT_EQ(canvas, clear) << type;
    }
    unit.setContentType(ZTFaxCoverUnit::Check);
    unit.setBoolValue(true);
    const QImage ticked = ZTImage::imageWithSize(QSize(400, 100), [&](QPainter &painter, const QRectF &) {
                              unit.draw(painter);
                          }).image();
    // The sampled point (160, 50) lies inside the unit's box, which spans x 10 to 310 and y 10 to
    // 70.
    EXPECT_NE(ticked.pixel(10 + 150, 10 + 40), 0u) << "a ticked box shows its tick";
}

// --- Filling in a recipient

class ZTFaxCoverRecipientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        units = ZTFaxCoverUnit::units();
        recipient.setName(QStringLiteral("Dana Ito"));
        recipient.setFax(QStringLiteral("5550100"));
    }
    // Looks up the unit for tag in map and returns its string value.
    QString text(const ZTFaxCoverUnitMap &map, const QString &tag) const { return map.value(tag)->stringValue(); }

    ZTFaxCoverUnitMap units;
    ZTRecipientModel recipient;
    // A fixed time makes the expected date string the same on every run.
    const QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(9, 30));
};

TEST_F(ZTFaxCoverRecipientTest, DatePagesNameAndNumberAreFilledUnlessTyped)
{
    units.value(ZTFaxCoverTag::Pages)->setStringValue(QStringLiteral("12"));
    const ZTFaxCoverUnitPtr typedPages = units.value(ZTFaxCoverTag::Pages);

    // The copy is made for 3 pages, but the Pages value typed into the template is kept.
    const ZTFaxCoverUnitMap filled = ZTFaxCoverUnitCopy::copyWithRecipient(units, recipient.coverRecipient(), 3, now);
    EXPECT_EQ(text(filled, ZTFaxCoverTag::Date), ZTShortDateString(now));
    EXPECT_EQ(text(filled, ZTFaxCoverTag::Pages), QStringLiteral("12")) << "what the user typed wins";
    EXPECT_EQ(text(filled, ZTFaxCoverTag::Recipient), QStringLiteral("Dana Ito"));
    EXPECT_EQ(text(filled, ZTFaxCoverTag::RecipientFax), QStringLiteral("5550100"));

    units.value(ZTFaxCoverTag::Pages)->setStringValue(QString(""));
    // Once the typed Pages value is emptied, the page count passed in fills it: "3".
    EXPECT_EQ(text(ZTFaxCoverUnitCopy::copyWithRecipient(units, recipient.coverRecipient(), 3, now), ZTFaxCoverTag::Pages),
              QStringLiteral("3"));

    // The template's own units hold nothing of the recipient.
    EXPECT_EQ(units.value(ZTFaxCoverTag::Pages), typedPages);
    // The template's Recipient and Date units stay empty, so the copy fills new units rather than
    // writing into the template's.
    EXPECT_TRUE(units.value(ZTFaxCoverTag::Recipient)->valueIsEmpty());
    EXPECT_TRUE(units.value(ZTFaxCoverTag::Date)->valueIsEmpty());
}

TEST_F(ZTFaxCoverRecipientTest, ACustomisedRecipientOverridesTheCoverFields)
{
    units.value(ZTFaxCoverTag::RecipientSubject)->setStringValue(QStringLiteral("Typed"));
    recipient.setSubject(QStringLiteral("Own subject"));
    recipient.setIsUrgent(true);

    EXPECT_EQ(text(ZTFaxCoverUnitCopy::copyWithRecipient(units, recipient.coverRecipient(), 1, now), ZTFaxCoverTag::RecipientSubject),
              QStringLiteral("Typed"));
    recipient.setIsCustomized(true);
    const ZTFaxCoverUnitMap filled = ZTFaxCoverUnitCopy::copyWithRecipient(units, recipient.coverRecipient(), 1, now);
    EXPECT_EQ(text(filled, ZTFaxCoverTag::RecipientSubject), QStringLiteral("Own subject"));
    EXPECT_TRUE(filled.value(ZTFaxCoverTag::Urgent)->boolValue());
    // A customised recipient sets the check fields from its own flags, so PleaseReply stays
    // unticked while Urgent is ticked.
    EXPECT_FALSE(filled.value(ZTFaxCoverTag::PleaseReply)->boolValue());
    // The template's Urgent unit is not changed by filling in the copy.
    EXPECT_FALSE(units.value(ZTFaxCoverTag::Urgent)->boolValue());

    recipient.setDisabledCoverPage(true);
    const ZTFaxCoverUnitMap untouched = ZTFaxCoverUnitCopy::copyWithRecipient(units, recipient.coverRecipient(), 1, now);
    // With the cover page disabled for the recipient, the copy compares equal to the template map,
    // with nothing filled in.
    EXPECT_EQ(untouched, units);
}
