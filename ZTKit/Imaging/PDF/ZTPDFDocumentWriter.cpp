/*
 * Renders pictures into a PDF with a QPainter on a QPdfWriter whose output goes to a QSaveFile.
 * begin opens the file and sets an exact 72 dpi page layout, addPage draws one picture per page,
 * and finish ends the painter and commits the file. discard, which the destructor also runs, drops
 * everything so the destination stays as it was. Gray pictures become 1-bit where every pixel is
 * pure black or white.
 */
#include "Imaging/PDF/ZTPDFDocumentWriter.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// A gray picture holding only black and white, packed to 1 bit (index 0
// black, 1 white, which the PDF engine writes as a 1-bit DeviceGray image);
// a null image when any other gray occurs.
QImage packedMonochrome(const QImage &gray)
{
    QImage mono(gray.size(), QImage::Format_Mono);
    if (mono.isNull())
        return {};
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const int width = gray.width();
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *src = gray.constScanLine(y);
        uchar *dst = mono.scanLine(y);
        // The row is cleared first because bits are only ever set; white pixel x sets bit 7 - x%8
        // of byte x/8, so x = 10 sets 0x20 in byte 1.
        std::fill_n(dst, mono.bytesPerLine(), uchar(0));
        for (int x = 0; x < width; ++x) {
            if (src[x] == 255)
                dst[x >> 3] |= uchar(0x80 >> (x & 7));
            else if (src[x] != 0)
                return {};
        }
    }
    return mono;
}

} // namespace

ZTPDFDocumentWriter::ZTPDFDocumentWriter(const QString &path)
    : m_path(path)
{
}

ZTPDFDocumentWriter::~ZTPDFDocumentWriter()
{
    discard();
}

QString ZTPDFDocumentWriter::creator()
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral(MEROVA_VERSION);
    return QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(), version);
}

QImage ZTPDFDocumentWriter::losslessImage(const QImage &picture)
{
    switch (picture.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16: {
        // Mono and 16-bit gray are first brought to 8-bit gray, which packedMonochrome expects;
        // colour formats pass through unchanged.
        const QImage gray = picture.format() == QImage::Format_Grayscale8
            ? picture
            : picture.convertToFormat(QImage::Format_Grayscale8);
        const QImage mono = packedMonochrome(gray);
        return mono.isNull() ? gray : mono;
    }
    default:
        return picture;
    }
}

bool ZTPDFDocumentWriter::begin(QSize mediaBox)
{
    // A second begin first drops any unfinished earlier document.
    discard();
    if (mediaBox.isEmpty() || m_path.isEmpty())
        return false;
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_file.reset();
        return false;
    }
    m_mediaBox = mediaBox;
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setCreator(creator());
    m_writer->setResolution(72); // one point per pixel
    m_writer->setPageLayout(QPageLayout(QPageSize(mediaBox, QString(), QPageSize::ExactMatch),
                                        QPageLayout::Portrait, QMarginsF()));
    return true;
}

void ZTPDFDocumentWriter::addPage(const QImage &picture, QSize pageSize)
{
    if (!m_writer)
        return;
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        // The first page comes from beginning the painter on the writer; later pages need newPage.
        if (!m_painter->begin(m_writer.get())) {
            m_painter.reset();
            return;
        }
        m_painter->setRenderHint(QPainter::LosslessImageRendering);
    } else if (!m_writer->newPage()) {
        return;
    }
    // Counted before the null check, so a null picture still adds a blank page that finish will
    // commit.
    ++m_pageCount;
    if (picture.isNull() || pageSize.isEmpty())
        return;
    // PDF pages grow upwards from the lower-left corner; a smaller picture sits there.
    const QRect target(0, m_mediaBox.height() - pageSize.height(), pageSize.width(), pageSize.height());
    m_painter->drawImage(target, losslessImage(picture));
}

bool ZTPDFDocumentWriter::finish()
{
    if (!m_file)
        return false;
    // Also reached when the painter failed to begin, and the destination is then left untouched.
    if (m_pageCount == 0 || !m_painter) {
        discard();
        return false;
    }
    const bool ended = m_painter->end();
    m_painter.reset();
    m_writer.reset();
    // The temporary file replaces the destination only if the painter ended the PDF successfully.
    const bool committed = ended && m_file->commit();
    m_file.reset();
    return committed;
}

void ZTPDFDocumentWriter::discard()
{
    // The painter ends before the writer it paints on is destroyed, and the writer goes before the
    // file it writes to.
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_writer.reset();
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
    m_pageCount = 0;
}
