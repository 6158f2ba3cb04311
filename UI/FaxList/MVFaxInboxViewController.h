#pragma once

#include "FaxList/MVFaxListBaseViewController.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QPointer>

#include "FaxList/MVFaxDeleteProgressSheet.h"
class MVFaxSynchronousResultView;
class ZTInboxLoadButton;

// The received-faxes list (list type 1), one MVFaxInboxCell per fax, newest
// first. Faxes found by a synchronisation are not pushed into a list the
// user is reading: a new-faxes button slides in from the right and the list
// reloads when the user asks, scrolls to the top, or when it was empty. It
// tells the fax manager which faxes are on screen (downloaded first, status
// polled), deletes selected faxes on their servers under one progress sheet
// and one question, and marks them as favourites.
class MVFaxInboxViewController : public MVFaxListBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 160;
    static constexpr int kButtonHideDelayMs = 5000;

    explicit MVFaxInboxViewController(QWidget *parent = nullptr);
    ~MVFaxInboxViewController() override;
    quint64 faxListType() const override { return ZTFaxManager::ListInbox; }

    bool synchronizing() const { return m_synchronizing; }
    qint64 notLoadedFaxCount() const { return m_notLoadedFaxCount; }
    ZTInboxLoadButton *loadNewFaxButton() const { return m_loadNewFaxButton; }
    MVFaxSynchronousResultView *syncResultView() const { return m_syncResultView; }
    MVFaxDeleteProgressSheet *deleteProgressSheet() const { return m_progressSheet; }

    // The fax page's refresh command; refused while synchronising.
    void refresh();
    void reloadFaxs();
    void scrollToFaxID(qint64 DBID) override;

    int numberOfRows() override;
    QWidget *cellForRow(int row) override;
    double heightOfRow(int row) override;

    void scrollViewDidScrollToTop(KKRowListView *scrollView) override;
    void scrollViewMaybeEndScroll(KKRowListView *scrollView) override;

    void willSyncInboxFaxs();
    void syncInboxFaxsCompleted();

    void showLoadNewFaxButton(qint64 count, int hideAfterMs);
    void hideLoadNewFaxButton();
    void loadNewFaxButtonClick();

    void askDeleteFaxs();
    void deleteSelectedFaxs();
    void favoriteFaxs();

protected:
    void tableViewDidLoad() override;
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void askOfflineDelete(const QList<ZTFaxModelPtr> &failed);
    void deleteSelectedFaxesCompleted();
    void moveButton(int x, std::function<void()> done);
    void layoutOverlays();

    bool m_synchronizing = false;
    qint64 m_notLoadedFaxCount = 0;
    ZTInboxLoadButton *m_loadNewFaxButton = nullptr;
    MVFaxSynchronousResultView *m_syncResultView = nullptr;
    QPointer<MVFaxDeleteProgressSheet> m_progressSheet;
    quint64 m_buttonGeneration = 0;
};
