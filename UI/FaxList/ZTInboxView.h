#pragma once

#include "FaxList/ZTFaxBoxView.h"

#include <QPointer>

class KKImageTitleButton;
class MVFaxDeleteProgressSheet;
class ZTInboxLoadButton;
class ZTInboxSyncView;
class ZTRefreshControl;

// The inbox box of the older fax page: received faxes of the chosen servers
// (170-point rows), pull-to-refresh that starts a synchronisation, the
// synchronisation strip, the new-faxes button, downloads of the files of the
// rows on screen, and the multi-select actions delete (on the servers under
// a progress sheet, locally after a question for what could not be reached)
// and add to favourites.
class ZTInboxView : public ZTFaxBoxView
{
    Q_OBJECT
public:
    explicit ZTInboxView(QWidget *parent = nullptr);

    quint64 faxListType() const override;
    QString insertNotification() const override;
    QString removeNotification() const override;
    QString reloadNotification() const override;
    bool hasFaxs() const override;
    void scrollToFaxID(qint64 faxID) override;
    QList<ZTFaxModelPtr> faxList() const override;

    void refresh();
    void reloadFaxs();

    void willSyncInboxFaxs();
    void liveSyncInboxFaxs();
    void didSyncInboxFaxs();
    bool isInSync() const { return m_isInSync; }
    qint64 lastSyncCount() const { return m_lastSyncCount; }

    void showLoadButtonWithNewFaxCount(qint64 count);
    void showLoadButton();
    void hideLoadButton();
    void loadButtonClicked();
    bool isVisibleLoadButton() const { return m_isVisibleLoadButton; }
    // The wait before a shown new-faxes button goes (tests shorten it).
    static void setLoadButtonHideDelayMs(int ms);

    void askDeleteFaxs();
    void deleteSelectedFaxs();
    void askOfflineDeleteFaxes(const QList<ZTFaxModelPtr> &faxes);
    void askOfflineDeleteFax(const ZTFaxModelPtr &fax);
    void deleteSelectedFaxesCompleted();
    void favoriteFaxs();
    // "name1,name2": the faxes' server names, each once, in order.
    static QString deviceNamesOf(const QList<ZTFaxModelPtr> &faxes);

    // The visible rows' faxes, bottom row first, queued for download and
    // handed to the manager as the faxes it polls.
    void scrollViewDidEndScrollEvent();
    void scrollViewDidScroll();

    ZTInboxSyncView *syncView() const { return m_syncView; }
    ZTInboxLoadButton *loadButton() const { return m_loadButton; }
    ZTRefreshControl *refreshHeader() const { return m_refreshHeader; }
    KKImageTitleButton *deleteButton() const { return m_deleteButton; }
    KKImageTitleButton *favoriteButton() const { return m_favoriteButton; }
    MVFaxDeleteProgressSheet *progressSheet() const;

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpLocalizableStrings() override;
    void resizeEvent(QResizeEvent *event) override;
    void fillTableDelegate(ZTTableViewDelegate &delegate) override;
    int tableViewNumberOfRowsInSection(ZTTableView *table, int section) override;
    QWidget *tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path) override;
    double tableViewHeightForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path) override;

private:
    void layoutOverlays();
    void slideLoadButton(bool in);

    ZTInboxSyncView *m_syncView = nullptr;
    ZTInboxLoadButton *m_loadButton = nullptr;
    ZTRefreshControl *m_refreshHeader = nullptr;
    KKImageTitleButton *m_deleteButton = nullptr;
    KKImageTitleButton *m_favoriteButton = nullptr;
    QPointer<MVFaxDeleteProgressSheet> m_progressSheet;
    bool m_isInSync = false;
    bool m_isVisibleLoadButton = false;
    qint64 m_lastSyncCount = 0;
};
