#include "Model/Contacts/ZTContactsImporter.h"

#include "Model/Contacts/ZTContactsImportParser.h"

#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QtDebug>

namespace {

ZTContactsImportResult unreadable(ZTContactsImporter::Format format)
{
    qWarning().noquote() << (format == ZTContactsImporter::Format::VCard ? "Unable To Read vCard File"
                                                                         : "Unable To Read CSV File");
    return ZTContactsImportResult::failure(ZTContactsImportError::Unreadable);
}

} // namespace

std::optional<ZTContactsImporter::Format> ZTContactsImporter::formatForPath(const QString &path)
{
    const QString extension = QFileInfo(path).suffix();
    if (extension.compare(QLatin1String("vcf"), Qt::CaseInsensitive) == 0)
        return Format::VCard;
    if (extension.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return Format::CSV;
    return std::nullopt;
}

ZTContactsImportResult ZTContactsImporter::parseFile(const QString &path, quint64 alikeLanguage)
{
    const std::optional<Format> format = formatForPath(path);
    if (!format)
        return ZTContactsImportResult::failure(ZTContactsImportError::UnknownFormat);

    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return unreadable(*format);
    if (file.size() > kMaxFileSize)
        return ZTContactsImportResult::failure(ZTContactsImportError::TooLarge);
    // The file may grow after the size check: read no more than one byte past the cap.
    const QByteArray data = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(*format);
    if (data.size() > kMaxFileSize)
        return ZTContactsImportResult::failure(ZTContactsImportError::TooLarge);

    return *format == Format::VCard ? ZTContactsImportParser::contactsFromVCard(data, alikeLanguage)
                                    : ZTContactsImportParser::contactsFromCSV(data, alikeLanguage);
}

void ZTContactsImporter::importFile(const QString &path, quint64 alikeLanguage, QObject *context,
                                    Store store, Failure failure)
{
    // The watcher lives and dies with the context, so nothing is called once
    // the context is gone; and it reports through the event loop, so the
    // result never arrives before this call returns, however fast the parse
    // (a continuation attached to a future that has already finished would
    // run at once, inside this call).
    auto *watcher = new QFutureWatcher<ZTContactsImportResult>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, store = std::move(store), failure = std::move(failure)] {
                         const ZTContactsImportResult result = watcher->result();
                         watcher->deleteLater();
                         if (result.isSuccess()) {
                             if (store)
                                 store(result.contacts);
                         } else if (failure) {
                             failure(result.error, result.errorMessage());
                         }
                     });
    watcher->setFuture(QtConcurrent::run([path, alikeLanguage] { return parseFile(path, alikeLanguage); }));
}
