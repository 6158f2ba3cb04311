#pragma once

#include <QImage>
#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;
class QSaveFile;

// Writes a PDF of pictures, one point per pixel. Every page takes the media
// box given to begin() and its picture sits in the lower-left corner. Black
// and white pictures go in as 1-bit images, gray ones as 8-bit gray, all
// compressed without loss, so a fax stays sharp. The file is written beside
// the destination and moved over it by finish(): an existing file is replaced
// only by a complete PDF.
class ZTPDFDocumentWriter
{
public:
    explicit ZTPDFDocumentWriter(const QString &path);
    ~ZTPDFDocumentWriter();

    // False when the file cannot be created or the media box is empty.
    bool begin(QSize mediaBox);
    void addPage(const QImage &picture, QSize pageSize);
    int pageCount() const { return m_pageCount; }
    // Closes the PDF and puts it in place; false when nothing was written or
    // the write failed, and then the destination is left as it was.
    bool finish();
    void discard();

    // "<application name> <version>", the creator every PDF we write carries.
    static QString creator();
    // The form a picture is embedded in (1-bit, 8-bit gray or as it is).
    static QImage losslessImage(const QImage &picture);

private:
    QString m_path;
    QSize m_mediaBox;
    int m_pageCount = 0;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
};
