// QR-code pictures (read back by a real decoder) and the button background helpers.
#include "Convenience/KKButtonBackground.h"
#include "Convenience/KKControls.h"
#include "Convenience/KKImageFactory.h"
#include "support/ZTTestCaseName.h"

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What a QR decoder reads from the picture (zbarimg), or nothing.
std::optional<QString> decode(const QImage &picture)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("code.png"));
    if (!picture.save(path))
        return std::nullopt;
    QProcess zbar;
    // With --raw, zbarimg prints only the decoded payload, without the symbol type in front;
    // --quiet drops its summary line.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), path});
    // The 20-second wait bounds a hung decoder; any nonzero exit, such as no code found, becomes
    // nullopt.
    if (!zbar.waitForFinished(20000) || zbar.exitCode() != 0)
        return std::nullopt;
    QString text = QString::fromUtf8(zbar.readAllStandardOutput());
    // Only one trailing newline, added by the decoder, is removed, so the comparison sees the
    // payload as encoded.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// One parameter row: the gtest name, the text to encode, the requested size (a double, so it can
// be fractional) and the expected square edge in pixels.
struct QRCase
{
    const char *name;
    QString text;
    double size;
    int side;
};

// Lets gtest print a failing case by its name rather than as the struct's raw bytes.
void PrintTo(const QRCase &c, std::ostream *os) { *os << c.name; }

class KKQRCodeTest : public ::testing::TestWithParam<QRCase>
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp skips the test body, so a missing decoder fails with this message
        // instead of a nullopt mismatch.
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            << "zbarimg (zbar-tools) is missing; scripts/setup installs it";
    }
};

TEST_P(KKQRCodeTest, ThePictureReadsBackAsTheText)
{
    const QRCase &c = GetParam();
    const QImage picture = KKImageFactory::QRCodeWithString(c.text, c.size);
    ASSERT_FALSE(picture.isNull());
    // The picture is square, with an edge of c.side, e.g. 100 for a requested 100.5.
    EXPECT_EQ(picture.size(), QSize(c.side, c.side));
    // Drawn without interpolation: only black and white, no grey at module edges.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // ASSERT stops at the first grey pixel instead of reporting thousands of them.
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            ASSERT_TRUE(line[x] == 0 || line[x] == 255) << x << "," << y << " is " << int(line[x]);
    }
    // Comparing as optionals shows a failed decode as nullopt instead of crashing on an empty
    // value.
    EXPECT_EQ(decode(picture), std::optional<QString>(c.text));
}

// The rows cover a plain ASCII text, a fractional size, mixed-script text that must survive the
// UTF-8 trip through the decoder, and 600 digits that need a dense code in 400 pixels.
const QRCase kQRCases[] = {
    {"Address", QStringLiteral("https://merova.example/fax?id=0A1B2C01"), 200, 200},
    {"FractionalSizeIsTruncated", QStringLiteral("fax:+86 755 1234 5678"), 100.5, 100},
    {"NonLatinText", QStringLiteral("传真 Факс ファクス"), 240, 240},
    {"LongText", QString(600, QLatin1Char('7')), 400, 400},
};

INSTANTIATE_TEST_SUITE_P(Texts, KKQRCodeTest, ::testing::ValuesIn(kQRCases), ZTTestCaseName(&QRCase::name));

// Empty text, a size of 0 or below, or text too long for any code all give a null image rather
// than a broken one.
TEST(KKQRCode, NoPictureForNothingToEncodeOrNoRoom)
{
    EXPECT_TRUE(KKImageFactory::QRCodeWithString(QString(), 200).isNull());
    EXPECT_TRUE(KKImageFactory::QRCodeWithString(QStringLiteral("x"), 0).isNull());
    EXPECT_TRUE(KKImageFactory::QRCodeWithString(QStringLiteral("x"), -5).isNull());
    // More than the largest QR code holds.
    EXPECT_TRUE(KKImageFactory::QRCodeWithString(QString(8000, QLatin1Char('a')), 200).isNull());
}

// --- button backgrounds -----------------------------------------------------------------------------

QColor pixel(QWidget *widget, QPoint at)
{
    // grab() renders the widget offscreen, so the button need not be shown for its pixels to be
    // read.
    return widget->grab().toImage().pixelColor(at);
}

class KKButtonBackgroundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        button = new QPushButton;
        // A flat button has no bevel of its own, so the checked pixels come only from the
        // background.
        button->setFlat(true);
        // The 100 x 40 size is what the pixel checks and the scaling table assume.
        button->resize(100, 40);
    }
    // The button has no parent, so the fixture deletes it.
    void TearDown() override { delete button; }
    QPushButton *button = nullptr;
};

TEST_F(KKButtonBackgroundTest, AColourFillsTheButtonAndACornerRadiusRoundsIt)
{
    KKControls::setBackgroundImageWithColor(button, QColor(200, 0, 0));
    EXPECT_EQ(pixel(button, {50, 20}), QColor(200, 0, 0));
    // With no radius the fill reaches the very corner pixel.
    EXPECT_EQ(pixel(button, {0, 0}), QColor(200, 0, 0));

    KKControls::setBackgroundImageWithColor(button, QColor(200, 0, 0), 12);
    EXPECT_EQ(pixel(button, {50, 20}), QColor(200, 0, 0));
    // With a radius of 12, pixel 0,0 falls outside the rounded corner.
    EXPECT_NE(pixel(button, {0, 0}), QColor(200, 0, 0)) << "the corner is cut";
    // After two calls, find and of must give the same object, not a second background stacked on
    // the first.
    EXPECT_EQ(KKButtonBackground::find(button), KKButtonBackground::of(button)) << "one background per button";
}

// Stretched as one image from 20 to 100 pixels, the 3-pixel frame would grow to 15 and x 5 would
// be blue; white there shows only the middle stretched.
TEST_F(KKButtonBackgroundTest, AResizableImageKeepsItsEdges)
{
    // 20 x 20: a blue frame 3 pixels wide around white.
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    for (int y = 3; y < 17; ++y)
        for (int x = 3; x < 17; ++x)
            image.setPixelColor(x, y, Qt::white);
    KKControls::setResizableBackgroundImage(button, image);
    const QImage shown = button->grab().toImage();
    EXPECT_EQ(shown.pixelColor(1, 20), QColor(Qt::blue)) << "left edge";
    EXPECT_EQ(shown.pixelColor(98, 20), QColor(Qt::blue)) << "right edge";
    EXPECT_EQ(shown.pixelColor(50, 1), QColor(Qt::blue)) << "top edge";
    EXPECT_EQ(shown.pixelColor(5, 20), QColor(Qt::white)) << "the frame stays 3 pixels wide";
    EXPECT_EQ(shown.pixelColor(50, 20), QColor(Qt::white)) << "the middle stretches";
    // The background keeps the image marked as resizable.
    EXPECT_TRUE(KKImageFactory::isResizable(KKButtonBackground::of(button)->image()));
}

struct ScalingCase
{
    const char *name;
    QSizeF image;
    // Codes as the rows use them: 0 only shrinks, 1 stretches, 2 keeps the size and centres, 3
    // grows or shrinks to fit.
    int scaling;
    QRectF expected; // in a 100 x 40 button
};

void PrintTo(const ScalingCase &c, std::ostream *os) { *os << c.name; }

class KKButtonBackgroundScalingTest : public ::testing::TestWithParam<ScalingCase>
{
};

TEST_P(KKButtonBackgroundScalingTest, PlacesTheImageByItsScaling)
{
    const ScalingCase &c = GetParam();
    // imageRect only computes a rectangle, so no widget is involved.
    EXPECT_EQ(KKButtonBackground::imageRect(c.image, QSizeF(100, 40), c.scaling), c.expected);
}

// Worked cases for a 100 x 40 box: 10 x 10 centred sits at 45,15; 200 x 40 halves to 100 x 20,
// centred at y 10; 10 x 10 grows by the smaller of 100/10 and 40/10, i.e. 4, to 40 x 40 at x 30;
// 200 x 80 unchanged sits at -50,-20.
const ScalingCase kScalingCases[] = {
    {"StretchedFillsTheBounds", {10, 10}, 1, {0, 0, 100, 40}},
    {"NoneCentresASmallImage", {10, 10}, 2, {45, 15, 10, 10}},
    {"NoneCentresALargeImageAsItIs", {200, 80}, 2, {-50, -20, 200, 80}},
    {"DownKeepsASmallImage", {10, 10}, 0, {45, 15, 10, 10}},
    {"DownShrinksALargeImageToFit", {200, 40}, 0, {0, 10, 100, 20}},
    {"UpOrDownGrowsASmallImageToFit", {10, 10}, 3, {30, 0, 40, 40}},
};

INSTANTIATE_TEST_SUITE_P(Scalings, KKButtonBackgroundScalingTest, ::testing::ValuesIn(kScalingCases),
                         ZTTestCaseName(&ScalingCase::name));

TEST(KKControlsButtons, AnImageButtonShowsOnlyItsImageAndActs)
{
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(Qt::green);
    int clicks = 0;
    // With no parent the test owns the button; the lambda counts clicks through a reference.
    QPushButton *button = KKControls::imageButton(image, nullptr, [&clicks] { ++clicks; });
    EXPECT_TRUE(button->text().isEmpty());
    // The icon keeps the image's own 24 x 16 size.
    EXPECT_EQ(button->iconSize(), QSize(24, 16));
    EXPECT_FALSE(button->icon().isNull());
    // click() emits the signal synchronously, so the count is already 1 on the next line.
    button->click();
    EXPECT_EQ(clicks, 1);
    delete button;
}

TEST(KKControlsButtons, AnUpdatedTitleKeepsTheLookOfTheOldOne)
{
    QPushButton button;
    QFont font = button.font();
    font.setPixelSize(19);
    font.setBold(true);
    KKControls::setTitle(&button, QStringLiteral("Send"), QColor(10, 120, 200), font);
    // Only the text changes; the font's pixel size and weight and the ButtonText colour set by
    // setTitle stay.
    KKControls::updateAttributedTitle(&button, QStringLiteral("Sending"));
    EXPECT_EQ(button.text(), QStringLiteral("Sending"));
    EXPECT_EQ(button.font().pixelSize(), 19);
    EXPECT_TRUE(button.font().bold());
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(10, 120, 200));
    // An empty title clears the text.
    KKControls::updateAttributedTitle(&button, QString());
    EXPECT_EQ(button.text(), QString());
}

} // namespace
