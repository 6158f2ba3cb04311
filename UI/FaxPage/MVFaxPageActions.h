#pragma once

#include "Model/Fax/ZTFaxModel.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class MVSplitFaxViewerController;
class ZTFaxViewerWinCtrl;

// The per-fax actions the rows and the viewer ask for by notification,
// carried out over the page that owns this object: viewing a fax in its
// split viewer, the transmission report, deleting (on the server, or locally
// after asking when the server cannot be reached), remarks, distributing a
// received fax to the server's users, stopping and retrying a send. Every
// question and message is a sheet on the page's window; server callbacks
// hold the page weakly.
class MVFaxPageActions : public QObject
{
    Q_OBJECT
public:
    // Seconds; tests drive it.
    using Clock = std::function<double()>;
    // A double click posts twice: a second request this soon after the first is dropped.
    static constexpr double kRepeatGuard = 0.5;

    // The page's viewer: shows a fax from a page, and slides out.
    struct Viewer
    {
        std::function<void(const ZTFaxModelPtr &, int)> show;
        std::function<void()> hide;
        // A page with its own distribution dialog handles the request itself.
        std::function<void(const ZTFaxModelPtr &)> distribute;
    };

    // `viewListTypes`: the list types whose view requests this page shows
    // (empty: all but the favourites, which have their own page).
    MVFaxPageActions(QWidget *page, MVSplitFaxViewerController *viewer, QList<quint64> viewListTypes = {});
    MVFaxPageActions(QWidget *page, Viewer viewer, QList<quint64> viewListTypes = {});

    // Subscribes to the fax-action notifications (the favourites page takes
    // only the view requests).
    void observeViewRequests();
    void observeFaxActions();

    static void setClock(Clock clock);
    // Clears the shared repeat guards (tests).
    static void resetGuards();

    void viewFax(const QVariant &request);
    void transmissionReport(const ZTFaxModelPtr &fax);
    void askDeleteFax(const ZTFaxModelPtr &fax);
    void deleteFax(const ZTFaxModelPtr &fax);
    void askOfflineDeleteFax(const ZTFaxModelPtr &fax);
    void editFaxRemarks(const ZTFaxModelPtr &fax);
    void distributeFax(const ZTFaxModelPtr &fax);
    void showDistributeFaxDiglogWithUserNames(const QStringList &names, const ZTFaxModelPtr &fax);
    void cancelSending(const ZTFaxModelPtr &fax);
    void retryFax(const ZTFaxModelPtr &fax);

    // A desktop notice for a new fax (or several: no object) or a finished
    // send, unless the page shows that list in the main window
    // (`shownInMain(list type)`). Its user info names the type and the fax.
    static void showFaxNotice(const QVariant &object, const std::function<bool(quint64 listType)> &shownInMain);

    // The chosen names in ascending row order, rows past the end skipped.
    static QStringList chosenNames(const QStringList &names, const QList<int> &rows);

    // The report windows (older viewer, report style) opened from here; the
    // page's window keeps them.
    QList<QPointer<ZTFaxViewerWinCtrl>> reportWindows() const { return m_reportWindows; }

signals:
    void faxShown(const ZTFaxModelPtr &fax, int page);

private:
    QWidget *window() const;
    void hideViewer();
    void showMessage(const QString &message);

    QPointer<QWidget> m_page;
    Viewer m_viewer;
    QList<quint64> m_viewListTypes;
    QList<QPointer<ZTFaxViewerWinCtrl>> m_reportWindows;
};
