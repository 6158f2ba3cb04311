#pragma once

#include "Imaging/Page/ZTFaxPage.h"
#include "Imaging/ZTImagingOperation.h"
#include "Model/Recipient/ZTRecipientModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class ZTFaxDraft;
using ZTFaxDraftPtr = std::shared_ptr<ZTFaxDraft>;

// The fax being composed, kept between sessions: its pages (a cover page
// first when it has one) and its recipients. Each account has at most one
// draft, the "Draft" folder in its own folder: "Draft.json" describing it and
// one "<position>.png" per page other than the cover page, every file
// encrypted with the fixed AES key. Pages are kept as their renderings, so a
// restored page is one picture; a cover page is kept as its field values and
// rebuilt from the template.
//
// Saving and loading run on the thread pool and answer on the main thread;
// call them on the main thread. A save renders the pages on its worker, so
// the caller leaves them alone until the completion arrives.
class ZTFaxDraft
{
public:
    // index: the page's position, count: the number of pages (or page files),
    // percent: (index + 1) * 100 / count, truncated.
    using Progress = std::function<void(qint64 index, qint64 count, qint64 percent)>;
    using SaveCompletion = std::function<void(bool saved)>;
    // Null when there is no readable draft.
    using LoadCompletion = std::function<void(const ZTFaxDraftPtr &draft)>;

    static constexpr int kVersion = 1;

    // The current account's draft folder and its "Draft.json"; null without a
    // logged-in account.
    static QString folderPath();
    static QString jsonFilePath();
    static bool hasDraft();
    // True when a draft folder was there and has gone.
    static bool removeFaxDraft();

    // Replaces the current account's draft with the pages and recipients. The
    // new draft is written into a temporary sibling folder and swapped in only
    // once complete, so a save that fails (saved false, also without an
    // account) leaves the previous draft as it was. A cancelled save calls no
    // completion and leaves no draft.
    static ZTImagingOperationPtr saveFaxPages(const QList<ZTFaxPagePtr> &pages,
                                              const QList<ZTRecipientModelPtr> &recipients, Progress progress,
                                              SaveCompletion completion);
    static ZTImagingOperationPtr saveFaxPages(const QString &folder, const QList<ZTFaxPagePtr> &pages,
                                              const QList<ZTRecipientModelPtr> &recipients, Progress progress,
                                              SaveCompletion completion);
    // Reads the current account's draft. A missing, undecryptable or
    // unparsable "Draft.json" gives null; page files that are missing, do not
    // decrypt or are not named "<number>.png" are skipped without progress. A
    // cancelled load calls no completion.
    static ZTImagingOperationPtr loadFaxDraft(Progress progress, LoadCompletion completion);
    static ZTImagingOperationPtr loadFaxDraft(const QString &folder, Progress progress, LoadCompletion completion);

    // Whether a page name read from "Draft.json" may name a file of the folder.
    static bool isPageFileName(const QString &name);
    // The stored form of a recipient (number, name and enabled calling code)
    // and back; a region without a calling-code entry comes back disabled with
    // the first entry.
    static QJsonObject recipientObject(const ZTRecipientModel &recipient);
    static ZTRecipientModelPtr recipientWithObject(const QJsonObject &object);

    QList<ZTFaxPagePtr> faxPages() const { return m_faxPages; }
    void setFaxPages(const QList<ZTFaxPagePtr> &pages) { m_faxPages = pages; }
    QList<ZTRecipientModelPtr> recipients() const { return m_recipients; }
    void setRecipients(const QList<ZTRecipientModelPtr> &recipients) { m_recipients = recipients; }

private:
    QList<ZTFaxPagePtr> m_faxPages;
    QList<ZTRecipientModelPtr> m_recipients;
};
