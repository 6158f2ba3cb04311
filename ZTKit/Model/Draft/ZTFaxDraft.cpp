/*
 * Writes and reads the current account's encrypted fax draft folder on imaging-operation workers.
 * A save turns recipients into JSON on the calling thread. On the worker it then renders and
 * encrypts each non-cover page into a temporary sibling folder, writes the encrypted description
 * last and renames that folder into place. A load decrypts the description, rebuilds the cover
 * from its field values and each listed page file, and builds the draft and its recipients on the
 * main thread. Progress and completions reach the caller through postToMain, and a cancelled save
 * deletes the draft folder.
 */
#include "Model/Draft/ZTFaxDraft.h"

#include "Database/ZTDAO.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/User/ZTUserModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Keys of the stored description; loading reads by the same names, so renaming one makes that part
// of earlier drafts unreadable.
const QString kJsonFileName = QStringLiteral("Draft.json");
const QString kVersionKey = QStringLiteral("Version");
const QString kRecipientsKey = QStringLiteral("Recipients");
const QString kFaxCoverKey = QStringLiteral("FaxCover");
const QString kFaxPagesKey = QStringLiteral("FaxPages");
const QString kLocaleKey = QStringLiteral("Locale");
const QString kFaxKey = QStringLiteral("Fax");
const QString kNameKey = QStringLiteral("Name");

// With index 2 of 4 this gives 75, and the last index always gives 100. A count of 0 gives 0
// instead of dividing by zero.
qint64 percentOf(qint64 index, qint64 count)
{
    return count > 0 ? (index + 1) * 100 / count : 0;
}

// The callback and numbers are copied into the posted call, so the main thread gets values of its
// own; without a callback nothing is posted.
void postProgress(ZTImagingOperation &operation, const ZTFaxDraft::Progress &progress, qint64 index, qint64 count)
{
    if (progress)
        operation.postToMain([progress, index, count] { progress(index, count, percentOf(index, count)); });
}

// A missing or unopenable file reads as an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A null cipher means encryption failed; the file is then not written and false is returned.
bool writeEncrypted(const QByteArray &plain, const QString &path)
{
    const QByteArray cipher = ZTData::aes128Encrypt(plain);
    return !cipher.isNull() && ZTWriteToFile(cipher, path);
}

// Puts the staged folder in place of the draft folder. The old draft is moved
// aside first and removed only once the new one is in place; when the new one
// cannot be moved in, the old one is put back.
bool swapIn(const QString &staged, const QString &folder)
{
    QDir root;
    const QString aside = staged + QStringLiteral(".old");
    // hadDraft decides whether the old folder is moved aside, and later whether it is restored or
    // deleted; a first save only renames the staged folder into place.
    const bool hadDraft = QFileInfo(folder).isDir();
    if (hadDraft && !root.rename(folder, aside))
        return false;
    if (!root.rename(staged, folder)) {
        if (hadDraft)
            root.rename(aside, folder);
        return false;
    }
    if (hadDraft)
        RemoveItemAtPath(aside, true);
    return true;
}

// Everything the worker needs, held by value: the target folder, the page pointers and the
// recipients already turned into JSON on the calling thread.
struct SaveJob
{
    QString folder;
    QList<ZTFaxPagePtr> pages;
    QJsonArray recipients;
};

// Cancelled is kept apart from Failed because the caller deletes the draft and calls no completion
// on cancellation, while a failure reports false.
enum class SaveOutcome { Saved, Failed, Cancelled };

SaveOutcome saveOnWorker(const SaveJob &job, const ZTFaxDraft::Progress &progress, ZTImagingOperation &operation)
{
    const QFileInfo info(job.folder);
    // The draft's parent folder must exist, because the staging folder is created beside the
    // draft.
    if (!ZTCreateDirectory(info.absolutePath())) {
        ZTLogWithInfo(QStringLiteral("Draft: no folder for %1").arg(info.absolutePath()), ZT_LOG_POSITION);
        return SaveOutcome::Failed;
    }
    // The staging folder sits next to the draft, so every rename in swapIn stays inside one
    // folder. QTemporaryDir deletes it on each early return below.
    QTemporaryDir staging(info.absolutePath() + QLatin1Char('/') + info.fileName() + QStringLiteral(".saving-XXXXXX"));
    if (!staging.isValid()) {
        ZTLogWithInfo(QStringLiteral("Draft: no staging folder: %1").arg(staging.errorString()), ZT_LOG_POSITION);
        return SaveOutcome::Failed;
    }

    // A cover is stored as field values only when it is the first page. A cover anywhere else is
    // neither stored here nor written as a picture by the loop.
    QJsonObject root{{kVersionKey, ZTFaxDraft::kVersion}, {kRecipientsKey, job.recipients}};
    if (!job.pages.isEmpty() && job.pages.first() && job.pages.first()->isFaxCover())
        root.insert(kFaxCoverKey, job.pages.first()->faxCoverJSONSerialize());

    QJsonArray names;
    const qint64 count = job.pages.size();
    // File names use the page's position in the whole list, so with a cover first the pictures
    // start at "1.png". Loading follows the order of the names array, not the numbers.
    for (qint64 index = 0; index < count; ++index) {
        if (operation.isCancelled())
            return SaveOutcome::Cancelled;
        const ZTFaxPagePtr &page = job.pages[index];
        if (page && !page->isFaxCover()) {
            // The page is rendered here on the worker, which is why the caller must leave the
            // pages alone until the completion arrives.
            page->syncThreadBinary();
            const QString name = QStringLiteral("%1.png").arg(index);
            if (!writeEncrypted(page->imageData(), staging.filePath(name))) {
                ZTLogWithInfo(QStringLiteral("Draft: page %1 not written").arg(name), ZT_LOG_POSITION);
                return SaveOutcome::Failed;
            }
            names.append(name);
        }
        // Progress is posted for every position, covers included, once that position is done. With
        // 3 pages the caller sees 33, 66 and 100.
        postProgress(operation, progress, index, count);
    }
    root.insert(kFaxPagesKey, names);
    // The description is written after all pages, but even a complete staging folder becomes the
    // draft only through swapIn.
    if (!writeEncrypted(QJsonDocument(root).toJson(QJsonDocument::Compact), staging.filePath(kJsonFileName))) {
        ZTLogWithInfo(QStringLiteral("Draft: description not written"), ZT_LOG_POSITION);
        return SaveOutcome::Failed;
    }
    // This is the last cancellation check here. A cancel arriving later still lets the swap run,
    // and the caller's own check then deletes the new draft.
    if (operation.isCancelled())
        return SaveOutcome::Cancelled;
    if (!swapIn(staging.path(), job.folder)) {
        ZTLogWithInfo(QStringLiteral("Draft: %1 could not be replaced").arg(job.folder), ZT_LOG_POSITION);
        return SaveOutcome::Failed;
    }
    // The staging folder has become the draft folder by rename, so auto-removal is switched off to
    // keep the destructor away from that path.
    staging.setAutoRemove(false);
    return SaveOutcome::Saved;
}

// Results handed from the worker to the main thread; the recipients stay as JSON until they reach
// it.
struct LoadedDraft
{
    QJsonArray recipients;
    QList<ZTFaxPagePtr> pages;
};

// Null when the description cannot be read; pages stop early when cancelled.
std::optional<LoadedDraft> loadOnWorker(const QString &folder, const ZTFaxDraft::Progress &progress,
                                        ZTImagingOperation &operation)
{
    // An empty decryption result, whatever its cause, gives null, and so does a description that
    // is not a JSON object.
    const QByteArray plain = ZTData::aes128Decrypt(readFile(folder + QLatin1Char('/') + kJsonFileName));
    if (plain.isEmpty())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(plain);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();

    LoadedDraft draft;
    draft.recipients = root.value(kRecipientsKey).toArray();
    // A cancelled load returns what it has so far, but loadFaxDraft then calls no completion, so
    // this partial draft goes unused.
    if (operation.isCancelled())
        return draft;
    const QJsonArray cover = root.value(kFaxCoverKey).toArray();
    if (!cover.isEmpty())
        draft.pages.append(ZTFaxPage::faxCoverWithUnitMaps(cover));
    const QJsonArray names = root.value(kFaxPagesKey).toArray();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (operation.isCancelled())
            return draft;
        const QString name = names[i].toString();
        // Only names like "3.png" pass, so the description cannot send the loader to another path
        // such as "../x.png".
        if (!ZTFaxDraft::isPageFileName(name)) {
            ZTLogWithInfo(QStringLiteral("Draft: page name refused"), ZT_LOG_POSITION);
            continue;
        }
        const QByteArray data = ZTData::aes128Decrypt(readFile(folder + QLatin1Char('/') + name));
        // Skipped files post no progress. With 3 names and the second missing, progress arrives
        // for indices 0 and 2 only (33 and 100). A file the converter rejects still posts
        // progress.
        if (data.isEmpty())
            continue;
        if (const ZTFaxPagePtr page = ZTFaxPageConverter::faxPageWithResource(data))
            draft.pages.append(page);
        postProgress(operation, progress, i, names.size());
    }
    return draft;
}

} // namespace

// Null without a logged-in user; every caller below checks isNull before building a path from it.
QString ZTFaxDraft::folderPath()
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    return user ? user->getFaxDraftDirectoryPath() : QString();
}

QString ZTFaxDraft::jsonFilePath()
{
    const QString folder = folderPath();
    return folder.isNull() ? QString() : folder + QLatin1Char('/') + kJsonFileName;
}

bool ZTFaxDraft::hasDraft()
{
    const QString folder = folderPath();
    return !folder.isNull() && ZTDirectoryExists(folder);
}

bool ZTFaxDraft::removeFaxDraft()
{
    const QString folder = folderPath();
    // False both when there is no account or folder and when removal fails, so callers cannot tell
    // these cases apart.
    return !folder.isNull() && ZTDirectoryExists(folder) && RemoveItemAtPath(folder, true);
}

bool ZTFaxDraft::isPageFileName(const QString &name)
{
    // The pattern is anchored, so the whole name must match: "12.png" passes, "a/12.png" and
    // "12.png.bak" do not. It is compiled once.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+\\.png")));
    return pattern.match(name).hasMatch();
}

QJsonObject ZTFaxDraft::recipientObject(const ZTRecipientModel &recipient)
{
    QJsonObject object;
    // The calling code is stored by locale only when it is enabled and present; a disabled one is
    // left out and comes back disabled.
    if (!recipient.disabledCountryCode() && recipient.countryCode())
        object.insert(kLocaleKey, recipient.countryCode()->locale());
    // Only null values are left out, so an empty but non-null number or name is still stored.
    if (!recipient.fax().isNull())
        object.insert(kFaxKey, recipient.fax());
    if (!recipient.name().isNull())
        object.insert(kNameKey, recipient.name());
    return object;
}

ZTRecipientModelPtr ZTFaxDraft::recipientWithObject(const QJsonObject &object)
{
    auto recipient = std::make_shared<ZTRecipientModel>();
    const QString locale = object.value(kLocaleKey).toString();
    // A missing locale, or one without an entry, falls back to the first entry, marked disabled;
    // when the list is empty, the calling code is null.
    if (const ZTCountryCodeModelPtr entry = locale.isEmpty() ? nullptr : ZTCountryCodeModel::countryCodeWithLocale(locale)) {
        recipient->setCountryCode(entry);
        recipient->setDisabledCountryCode(false);
    } else {
        const QList<ZTCountryCodeModelPtr> entries = ZTCountryCodeModel::countryCodes();
        recipient->setCountryCode(entries.isEmpty() ? nullptr : entries.first());
        recipient->setDisabledCountryCode(true);
    }
    const QJsonValue fax = object.value(kFaxKey);
    // Only string values are taken, so a number or null under "Fax" leaves the recipient's own
    // default.
    if (fax.isString())
        recipient->setFax(fax.toString());
    const QJsonValue name = object.value(kNameKey);
    if (name.isString())
        recipient->setName(name.toString());
    return recipient;
}

ZTImagingOperationPtr ZTFaxDraft::saveFaxPages(const QList<ZTFaxPagePtr> &pages,
                                               const QList<ZTRecipientModelPtr> &recipients, Progress progress,
                                               SaveCompletion completion)
{
    return saveFaxPages(folderPath(), pages, recipients, std::move(progress), std::move(completion));
}

ZTImagingOperationPtr ZTFaxDraft::saveFaxPages(const QString &folder, const QList<ZTFaxPagePtr> &pages,
                                               const QList<ZTRecipientModelPtr> &recipients, Progress progress,
                                               SaveCompletion completion)
{
    // Recipients and their calling codes belong to the main thread, so their
    // stored form is made here.
    SaveJob job{folder, pages, {}};
    // Null recipient pointers are dropped, so the stored list can be shorter than the one passed
    // in.
    for (const ZTRecipientModelPtr &recipient : recipients)
        if (recipient)
            job.recipients.append(recipientObject(*recipient));

    return ZTImagingOperation::start([job = std::move(job), progress = std::move(progress),
                                      completion = std::move(completion)](ZTImagingOperation &operation) {
        // A null folder (no account) fails without touching the disk and still reports false.
        const SaveOutcome outcome = job.folder.isNull() ? SaveOutcome::Failed : saveOnWorker(job, progress, operation);
        if (outcome == SaveOutcome::Cancelled || operation.isCancelled()) {
            // Any cancellation, even one after a successful swap, deletes the draft folder. A
            // cancelled save therefore leaves no draft, not even the previous one.
            if (!job.folder.isNull() && ZTDirectoryExists(job.folder))
                RemoveItemAtPath(job.folder, true);
            return;
        }
        if (completion)
            operation.postToMain([completion, saved = outcome == SaveOutcome::Saved] { completion(saved); });
    });
}

ZTImagingOperationPtr ZTFaxDraft::loadFaxDraft(Progress progress, LoadCompletion completion)
{
    return loadFaxDraft(folderPath(), std::move(progress), std::move(completion));
}

ZTImagingOperationPtr ZTFaxDraft::loadFaxDraft(const QString &folder, Progress progress, LoadCompletion completion)
{
    return ZTImagingOperation::start([folder, progress = std::move(progress),
                                      completion = std::move(completion)](ZTImagingOperation &operation) {
        const std::optional<LoadedDraft> loaded =
            folder.isNull() ? std::nullopt : loadOnWorker(folder, progress, operation);
        // Without a callback, or after cancellation, nothing is posted, so a cancelled load stays
        // silent.
        if (operation.isCancelled() || !completion)
            return;
        // The loaded result is copied into the posted call; pages were built on the worker, and
        // recipients are built only here.
        operation.postToMain([loaded, completion] {
            if (!loaded) {
                completion(nullptr);
                return;
            }
            // The calling-code entries are the main thread's.
            auto draft = std::make_shared<ZTFaxDraft>();
            QList<ZTRecipientModelPtr> recipients;
            for (const QJsonValue &value : loaded->recipients)
                if (value.isObject())
                    recipients.append(recipientWithObject(value.toObject()));
            draft->setRecipients(recipients);
            // Pages keep the order they were read in: the cover first when stored, then the page
            // files in the description's order.
            draft->setFaxPages(loaded->pages);
            completion(draft);
        });
    });
}
