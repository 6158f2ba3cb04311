/*
 * Checks that ZTPictureReader::imageWithData decodes the common Qt image formats plus HEIF, and
 * returns a null ZTImage for input it must refuse. Each picture is encoded into memory and read
 * back, and the tests compare the reported real size. The HEIF test also samples two pixels, so it
 * checks decoded content as well as size.
 */
#include "Imaging/Conversion/ZTPictureReader.h"

#include "ZTConversionTestFiles.h"
#include "support/ZTTestTools.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// The QBuffer writes straight into data, so the returned bytes are exactly what QImage::save
// produced for the given format.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

// A BMP header announcing a picture far larger than any page, without pixels.
QByteArray hugeBMPHeader()
{
    // The buffer holds only the 54 bytes of file and info header, with zeros wherever no field is
    // set. It holds no pixel data, so the picture must be refused from its dimensions alone.
    QByteArray data(54, '\0');
    data[0] = 'B';
    data[1] = 'M';
    qToLittleEndian<quint32>(54, data.data() + 10);
    qToLittleEndian<quint32>(40, data.data() + 14);
    // 30000 by 30000 pixels at 24 bits would need about 2.7 GB of pixel data, the case the reader
    // must refuse.
    qToLittleEndian<qint32>(30000, data.data() + 18);
    qToLittleEndian<qint32>(30000, data.data() + 22);
    qToLittleEndian<quint16>(1, data.data() + 26);
    qToLittleEndian<quint16>(24, data.data() + 28);
    return data;
}

} // namespace

TEST(ZTPictureReaderTest, ReadsPicturesOfTheQtPlugIns)
{
    const QImage picture = ZTConversionTestFiles::barPicture();
    // Every format is encoded from the same source picture, so every decode must report the same
    // 400 by 300 size.
    for (const char *format : {"PNG", "JPEG", "BMP", "WEBP"}) {
        const ZTImage image = ZTPictureReader::imageWithData(encoded(picture, format));
        EXPECT_EQ(image.realSize(), QSizeF(400, 300)) << format;
    }
    // Qt reads GIF but does not write it: a one-pixel GIF.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                         43);
    EXPECT_EQ(ZTPictureReader::imageWithData(gif).realSize(), QSizeF(1, 1));
}

TEST(ZTPictureReaderTest, RefusesWhatIsNoPictureOrTooLarge)
{
    EXPECT_TRUE(ZTPictureReader::imageWithData(QByteArray()).isNull());
    EXPECT_TRUE(ZTPictureReader::imageWithData(QByteArray("not a picture at all")).isNull());
    // The header alone declares the huge picture, so the reader must refuse it without pixel data
    // to read.
    EXPECT_TRUE(ZTPictureReader::imageWithData(hugeBMPHeader()).isNull());
    // An HEIF header whose boxes are cut short: the box claims 24 bytes, 20 are there.
    static const char cutHeader[] = "\0\0\0\x18" "ftypheic\0\0\0\0mif1";
    EXPECT_TRUE(ZTPictureReader::imageWithData(QByteArray(cutHeader, sizeof cutHeader - 1)).isNull());
}

TEST(ZTPictureReaderTest, ReadsHEICPhotos)
{
    ZT_REQUIRE_TOOL("heif-enc");
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("in.png"));
    const QString heic = dir.filePath(QStringLiteral("out.heic"));
    // heif-enc takes a file, so the source picture is written as PNG into a temporary directory
    // that is removed when dir goes out of scope.
    ASSERT_TRUE(ZTConversionTestFiles::barPicture().save(png));
    const auto run = ZTTestTools::runTool(ZTTestTools::toolPath(QStringLiteral("heif-enc")),
                                          {QStringLiteral("-o"), heic, png});
    // On failure the tool's output is printed, so a broken encoder shows up in the test log.
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

    const QByteArray data = ZTTestTools::readFile(heic);
    EXPECT_TRUE(ZTPictureReader::isHEIF(data));
    const ZTImage image = ZTPictureReader::imageWithData(data);
    ASSERT_EQ(image.realSize(), QSizeF(400, 300));
    // HEIF is lossy, so the pixels are checked against grey thresholds rather than exact values:
    // the centre must stay dark and a point near the top must stay light.
    EXPECT_LT(qGray(image.image().pixel(200, 150)), 64);
    EXPECT_GT(qGray(image.image().pixel(200, 20)), 192);
}
