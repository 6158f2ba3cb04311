/*
 * Imports a list of files one at a time. A shared ImportRun holds the paths, the next index, the
 * running totals and the completion, and importNext starts one file, then is called again from
 * that file's success or failure callback. Files of no known format are skipped without an error.
 * When the list ends, the completion runs with the totals; if the context object is gone the chain
 * stops there.
 */
#include "Contacts/MVContactsFileImport.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Contacts/ZTContactsModel.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace {

struct ImportRun
{
    QStringList paths;
    // Advanced before a file's import starts, so its callback resumes with the following path.
    qsizetype next = 0;
    MVContactsFileImport::Result result;
    MVContactsFileImport::Completion completion;
    QPointer<QObject> context;
};

void importNext(const std::shared_ptr<ImportRun> &run)
{
    if (!run->context)
        return;
    while (run->next < run->paths.size()) {
        const QString path = run->paths.at(run->next++);
        if (!ZTContactsImporter::formatForPath(path))
            continue; // another kind of file among the address books
        const QString name = QFileInfo(path).fileName();
        ZTContactsModel::importFile(
            path, run->context,
            [run](const QList<ZTContactsModelPtr> &stored, qsizetype notStored) {
                run->result.imported += stored.size();
                run->result.notStored += notStored;
                importNext(run);
            },
            [run, name](ZTContactsImportError, const QString &message) {
                run->result.errors.append(
                    ZTLocalizedStringWithArguments(QStringLiteral("tips_contacts_import_failed"), {name, message}));
                importNext(run);
            });
        return;
    }
    if (run->completion)
        std::exchange(run->completion, nullptr)(run->result);
}

} // namespace

void MVContactsFileImport::importFiles(const QStringList &paths, QObject *context, Completion completion)
{
    auto run = std::make_shared<ImportRun>();
    run->paths = paths;
    run->completion = std::move(completion);
    run->context = context;
    importNext(run);
}

QString MVContactsFileImport::message(const Result &result)
{
    QStringList lines;
    lines.append(
        ZTLocalizedStringWithArguments(QStringLiteral("tips_contacts_imported"), {qlonglong(result.imported)}));
    if (result.notStored > 0)
        lines.append(
            ZTLocalizedStringWithArguments(QStringLiteral("tips_contacts_not_stored"), {qlonglong(result.notStored)}));
    lines.append(result.errors);
    return lines.join(QLatin1Char('\n'));
}

void MVContactsFileImport::importFilesAndReport(const QStringList &paths, QWidget *view, Completion completion)
{
    QPointer<QWidget> guard(view);
    // Wraps the caller's completion: the message sheet is shown first, then the caller gets the
    // same totals.
    importFiles(paths, view, [guard, completion = std::move(completion)](const Result &result) {
        if (guard)
            ZTAskAlert::presentToWindowWithTitle(guard->window(), message(result));
        if (completion)
            completion(result);
    });
}
