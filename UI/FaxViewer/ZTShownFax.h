#pragma once

#include "Model/Fax/ZTFaxModel.h"

#include <QObject>
#include <QPointer>

class QWidget;
class ZTFaxActions;
class ZTFaxDownloadStatusView;
class ZTImageViewer;

// The fax a viewer shows, whichever generation of screens shows it: which
// fax, from which page and from where; its pages in a page viewer (decoded
// from its file, or downloaded first with the progress and a retry on the
// status view); the page commands and the favourite switch; and the notices
// about it (its download's progress, its status, its permanent deletion,
// changed contacts). The viewer makes it first among its children, so it
// goes first and stops all running work; the viewer keeps its header, its
// buttons and its waiting marks.
class ZTShownFax : public QObject
{
    Q_OBJECT
public:
    // Where the fax comes from, which decides what may be done with it.
    enum Source : unsigned { FromFaxList = 0, FromSendQueue = 1, FromHistory = 2, AsTransmissionReport = 3 };

    // Many pages are put in the page viewer `pagesDelayMs` after they are
    // asked for, so that the page area is laid out first.
    ZTShownFax(QWidget *view, int pagesDelayMs);
    ~ZTShownFax() override;

    // Where the page viewer goes and what stands over it while the file comes.
    void setPageArea(QWidget *pageArea, ZTFaxDownloadStatusView *status);

    // The download, decoding, print, export and deletion.
    ZTFaxActions *actions() const { return m_actions; }
    ZTFaxModelPtr fax() const { return m_fax; }
    unsigned source() const { return m_source; }
    void setSource(unsigned source) { m_source = source; }
    int page() const { return m_page; }
    void setPage(int page) { m_page = page; }
    ZTImageViewer *imageViewer() const;

    // Before a fax is taken: the page viewer shown again, the status hidden,
    // and the page to show first.
    void showPages(int firstPage);
    // Takes the fax: its former work stops and the former file is forgotten.
    void setFax(const ZTFaxModelPtr &fax);
    // The pages: decoded when the file is here, else downloaded first.
    void load();
    void download();
    void decode();
    void showProgress();
    // The status's retry button (nothing shown, a failed download, no report).
    void showError();
    // Lets the fax, the page viewer and every running download, decode and print go.
    void free();

    // --- Page commands (nothing without a page viewer)
    void zoomIn();
    void zoomOut();
    void rotateLeft();
    void rotateRight();
    void showPage(int index);
    // Favourite or not, as the fax is not (never a report's).
    void toggleFavorite();

signals:
    // The pages (or the report) are in `viewer`.
    void pagesShown(ZTImageViewer *viewer);
    // The retry button is shown.
    void failed();
    void statusChanged();
    void contactsChanged();

private:
    QWidget *m_view = nullptr;
    int m_pagesDelayMs = 0;
    ZTFaxActions *m_actions = nullptr;
    QWidget *m_pageArea = nullptr;
    ZTFaxDownloadStatusView *m_status = nullptr;
    QPointer<ZTImageViewer> m_imageViewer;
    ZTFaxModelPtr m_fax;
    unsigned m_source = FromFaxList;
    int m_page = 0;
};
