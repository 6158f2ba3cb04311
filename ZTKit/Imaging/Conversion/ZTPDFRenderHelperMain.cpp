#include "Imaging/Conversion/ZTPDFRenderHelperMain.h"

#include "Foundation/ZTFreedMemory.h"
#include "Imaging/Conversion/ZTPDFPageRendering.h"
#include "Imaging/Conversion/ZTRenderedPageWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QPdfDocument>
#include <QStringList>

#include <cstdio>

namespace {

// A document's password is far shorter; longer input is refused.
constexpr qint64 kMaxPasswordBytes = 64 * 1024;

bool readNumber(const QString &text, int lowest, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= lowest;
}

// The whole of standard input; false when it is too long or unreadable.
bool readPassword(QString &password)
{
    QFile input;
    if (!input.open(fileno(stdin), QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    QByteArray bytes;
    for (;;) {
        const QByteArray part = input.read(kMaxPasswordBytes + 1 - bytes.size());
        if (part.isEmpty())
            break;
        bytes.append(part);
        if (bytes.size() > kMaxPasswordBytes)
            return false;
    }
    password = QString::fromUtf8(bytes);
    return true;
}

} // namespace

int ZTPDFRenderHelperMain::run(int argc, char **argv)
{
    // Every page needs the same few large pictures again.
    ZTFreedMemory::keepLargeBlocks();
    // Read before the application object takes the options it knows out of
    // the list: the document's path is never one of them.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    QCoreApplication application(argc, argv);
    int first = 0;
    int stride = 0;
    int pageCount = 0;
    if (arguments.size() != 5 || !readNumber(arguments[1], 0, first) || !readNumber(arguments[2], 1, stride)
        || !readNumber(arguments[3], 1, pageCount) || first >= pageCount)
        return BadArguments;
    QString password;
    if (!readPassword(password))
        return BadArguments;

    QPdfDocument document;
    document.setPassword(password);
    if (document.load(arguments[4]) != QPdfDocument::Error::None)
        return CannotOpen;
    if (document.pageCount() != pageCount)
        return OtherDocument;

    QFile output;
    if (!output.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered))
        return CannotWrite;
    ZTRenderedPageWriter writer(output);
    if (!writer.writeHeader())
        return CannotWrite;
    int written = 0;
    for (qint64 index = first; index < pageCount; index += stride) {
        if (!writer.writePage(int(index), ZTPDFPageRendering::grayPage(document, int(index))))
            return CannotWrite;
        ++written;
    }
    return writer.writeEnd(written) ? Done : CannotWrite;
}
