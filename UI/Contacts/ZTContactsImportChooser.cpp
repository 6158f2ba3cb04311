/*
 * Opens one multi-select file sheet for address-book files on the page's window. It hands the
 * chosen local paths to the shared import, which reports on the page.
 */
#include "Contacts/ZTContactsImportChooser.h"

#include "Base/ZTSavePanel.h"
#include "Contacts/MVContactsFileImport.h"

#include <QUrl>

void ZTContactsImportChooser::open()
{
    if (m_panel) {
        m_panel->raise();
        return;
    }
    // The sheet can outlive the page, so the callback checks a guarded pointer; it does nothing
    // once the page is gone or when the sheet is cancelled.
    QPointer<QWidget> page(m_page);
    m_panel = ZTOpenPanel::openPanelAtWindow(m_page->window(), true, false, true, QStringLiteral("csv/vcf"),
                                             [page](bool ok, const QList<QUrl> &urls) {
                                                 if (!page || !ok)
                                                     return;
                                                 QStringList paths;
                                                 for (const QUrl &url : urls)
                                                     paths.append(url.toLocalFile());
                                                 MVContactsFileImport::importFilesAndReport(paths, page);
                                             });
}
