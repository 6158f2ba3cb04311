#pragma once

#include "Imaging/ZTPackedGray.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <memory>

// Reads a render helper's answer to one job (ZTRenderedPageFormat) as its
// bytes arrive and checks it against what the helper was asked for: the
// pages in the order given, each exactly the size of its canvas (an empty
// size for a page that gives no picture), no more bytes than such a page can
// pack into, and the end only after the last page. The first fault stops the reading for
// good; nothing is ever allocated from a size the helper sent unchecked.
class ZTRenderedPageReader
{
public:
    struct Page
    {
        int index = -1;
        // Null for a page that gives no picture.
        std::shared_ptr<const ZTPackedGray> packed;
    };

    // `indexes`: the pages in the order the helper sends them; `sizes`: the
    // canvas of every page of the document, by page index.
    ZTRenderedPageReader(QList<int> indexes, QList<QSize> sizes);

    // Takes the next bytes; false once the stream is faulty.
    bool feed(const QByteArray &bytes);
    // The pages read whole since the last call, in order.
    QList<Page> takePages();
    // Every page and the end read, and nothing after.
    bool isComplete() const { return m_ended && m_error.isEmpty(); }
    // What was wrong with the stream; empty while it is sound.
    QString error() const { return m_error; }
    // The helper answered with a failure frame instead of pages: its
    // reason; 0 otherwise. The helper is then still sound and serves on.
    int refusal() const { return m_refusal; }

private:
    bool parse();
    bool fail(const QString &error);
    // Moves the picture bytes still missing of the page being read from the
    // front of `bytes` into the page's own array; returns how many it took.
    qsizetype takePictureBytes(const char *bytes, qsizetype size);
    bool finishPage();

    QList<int> m_indexes;
    QList<QSize> m_sizes;
    // Frame bytes not read yet. A page's picture goes straight into its own
    // array instead (each byte copied once, the array never grown).
    QByteArray m_buffer;
    Page m_page;
    QSize m_pageSize;
    QByteArray m_picture;
    qsizetype m_pictureMissing = 0;
    bool m_headerRead = false;
    bool m_ended = false;
    int m_next = 0;
    QList<Page> m_pages;
    QString m_error;
    int m_refusal = 0;
};
