#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

class ZTFaxPage;
class ZTImagingOperation;
class QWidget;
using ZTFaxPagePtr = std::shared_ptr<ZTFaxPage>;

// Documents turned into pages one file after the other, for both compose
// screens: an encrypted PDF waits for its password or is skipped, each file
// converts in the background at its place in the batch (so the batch's
// progress only grows), and its pages go to the screen. The screens keep
// their password panels, progress and page lists. cancel() silences and
// stops what runs.
class ZTComposeFileConversion : public QObject
{
    Q_OBJECT
public:
    // The kinds of document the open sheet offers.
    static inline const QString kOpenFileTypes = QStringLiteral("webp/HEIC/jpg/jpeg/png/bmp/gif/tif/tiff/pdf/txt");

    explicit ZTComposeFileConversion(QObject *parent = nullptr);
    ~ZTComposeFileConversion() override;

    // Opens the sheet for documents over `window`; `chosen` gets what was
    // picked (never nothing) while `context` lives.
    static void chooseDocuments(QWidget *window, QObject *context, std::function<void(const QList<QUrl> &)> chosen);
    static QList<QUrl> urlsOfPaths(const QStringList &paths);

    // The screen's password panel: `convert(password)` once a password opens
    // the file, `skip()` to go on without it. Both do nothing after cancel().
    std::function<void(const QUrl &url, std::function<void(const QString &password)> convert,
                       std::function<void()> skip)>
        askPassword;
    // A file's conversion starts, goes on, and gives its pages (maybe none).
    std::function<void(const QUrl &url)> fileStarted;
    std::function<void(const QUrl &url, double progress)> progress;
    std::function<void(const QList<ZTFaxPagePtr> &pages)> converted;
    // The last file is done.
    std::function<void()> finished;

    void convertFiles(const QList<QUrl> &urls);
    void cancel();
    // A file's conversion runs (not while a password is asked for).
    bool isConverting() const { return m_operation != nullptr; }

private:
    using Queue = std::shared_ptr<QList<QUrl>>;
    void convertNextFile(const Queue &queue, qsizetype total);
    void convertFile(const QUrl &url, const Queue &queue, qsizetype total, const QString &password);

    quint64 m_batch = 0;
    std::shared_ptr<ZTImagingOperation> m_operation;
};
