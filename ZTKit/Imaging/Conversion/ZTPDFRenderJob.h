#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

// One job for a render helper: pages first, first + stride, ... of a
// document that must have `pageCount` pages. Sent as a job frame
// (ZTRenderedPageFormat) on the helper's standard input, so that neither the
// path nor the password ever shows on a command line.
struct ZTPDFRenderJob
{
    // A path or a password longer than this is refused on both sides.
    static constexpr int kMostTextBytes = 64 * 1024;

    int first = 0;
    int stride = 1;
    int pageCount = 0;
    QString path;
    QString password;

    // The job frame; empty when the job cannot be sent (a number out of
    // range, a text too long).
    QByteArray frame() const;

    enum class ReadResult { Job, EndOfInput, Faulty };
    // Reads the next job frame from a blocking device. EndOfInput when the
    // input ended cleanly before a frame; Faulty for anything that is not a
    // whole, sound frame.
    static ReadResult read(QIODevice &device, ZTPDFRenderJob &job);
};
