/*
 * Turns a list of document URLs into fax pages one file after the other, through callbacks.
 * convertNextFile takes the next URL from the shared queue and may go through askPassword for an
 * encrypted PDF. convertFile starts a background conversion, and its completion calls
 * convertNextFile again. m_batch is a generation number that every callback captures; cancel()
 * raises it, so later callbacks of an older batch do nothing. m_operation holds only the running
 * conversion, so that it can be cancelled.
 */
#include "Compose/ZTComposeFileConversion.h"

#include "Base/ZTSavePanel.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/PDF/ZTPDFSecurity.h"

#include <QFileInfo>
#include <QPointer>

ZTComposeFileConversion::ZTComposeFileConversion(QObject *parent)
    : QObject(parent)
{
}

ZTComposeFileConversion::~ZTComposeFileConversion()
{
    // Stops the running conversion when this object goes.
    if (m_operation)
        m_operation->cancel();
}

void ZTComposeFileConversion::chooseDocuments(QWidget *window, QObject *context,
                                              std::function<void(const QList<QUrl> &)> chosen)
{
    // The panel answers after this call returns; once `context` is destroyed the pointer is null
    // and nothing is reported. A cancelled or empty choice reports nothing either.
    const QPointer<QObject> guard(context);
    ZTOpenPanel::openPanelAtWindow(window, true, false, true, kOpenFileTypes,
                                   [guard, chosen = std::move(chosen)](bool ok, const QList<QUrl> &urls) {
                                       if (guard && ok && !urls.isEmpty())
                                           chosen(urls);
                                   });
}

QList<QUrl> ZTComposeFileConversion::urlsOfPaths(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

void ZTComposeFileConversion::convertFiles(const QList<QUrl> &urls)
{
    // `total` stays the original count while the queue shrinks; an empty list reports finished at
    // once.
    convertNextFile(std::make_shared<QList<QUrl>>(urls), urls.size());
}

void ZTComposeFileConversion::cancel()
{
    ++m_batch; // nothing of the running batch reports any more
    if (m_operation) {
        m_operation->cancel();
        // Reset at once, so isConverting() is false right after cancel().
        m_operation.reset();
    }
}

void ZTComposeFileConversion::convertNextFile(const Queue &queue, qsizetype total)
{
    // Skipped files end here too: finished runs once the queue is empty, whether or not any pages
    // came out.
    if (queue->isEmpty()) {
        if (finished)
            finished();
        return;
    }
    const QUrl url = queue->takeFirst();
    const QString path = url.toLocalFile();
    // Only files with a pdf suffix, in any case, are checked, and only when askPassword is set;
    // otherwise the file is converted with an empty password.
    if (askPassword && QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0
        && ZTPDFSecurity::PDFIsEncrypted(path)) {
        const QPointer<ZTComposeFileConversion> self(this);
        const quint64 batch = m_batch;
        // True only while this object lives and no cancel() has run since this file was reached.
        const auto current = [self, batch] { return self && self->m_batch == batch; };
        askPassword(
            url,
            [self, current, url, queue, total](const QString &password) {
                if (current())
                    self->convertFile(url, queue, total, password);
            },
            [self, current, queue, total] {
                if (current())
                    self->convertNextFile(queue, total);
            });
        return;
    }
    convertFile(url, queue, total, QString());
}

void ZTComposeFileConversion::convertFile(const QUrl &url, const Queue &queue, qsizetype total,
                                          const QString &password)
{
    if (fileStarted)
        fileStarted(url);
    const quint64 batch = m_batch;
    const QPointer<ZTComposeFileConversion> self(this);
    auto running = std::make_shared<bool>(true);
    // This file's place in the batch, so the batch's progress only grows.
    const qsizetype position = std::max<qsizetype>(0, total - queue->size() - 1);
    ZTImagingOperationPtr operation = ZTFaxPageConverter::convertFile(
        url.toLocalFile(), total, position, password,
        [self, batch, url](double value) {
            if (self && self->m_batch == batch && self->progress)
                self->progress(url, value);
        },
        [self, batch, queue, total, running](const std::optional<ZTFaxPageList> &pages) {
            *running = false;
            // A result for a cancelled batch, or one arriving after this object is gone, is
            // dropped.
            if (!self || self->m_batch != batch)
                return;
            // Cleared before the next file starts, so m_operation then refers only to the next
            // conversion.
            self->m_operation.reset();
            // A null result or an empty page list skips `converted` but still moves on to the next
            // file.
            if (pages && !pages->isEmpty() && self->converted)
                self->converted(*pages);
            // Checked again because the `converted` callback may have destroyed this object.
            if (self)
                self->convertNextFile(queue, total);
        });
    // A converter that answered at once has already moved on to the next file.
    if (*running && m_batch == batch)
        m_operation = operation;
}
