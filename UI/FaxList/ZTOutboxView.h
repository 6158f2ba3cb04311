#pragma once

#include "FaxList/ZTFaxBoxView.h"

class ZTTableViewCell;

// The outbox box of the older fax page: the faxes being sent and those whose
// sending ended, in two sections under their headers; a click opens a fax
// (or toggles it while selecting); multi-select delete (to the recycle bin)
// and add to favourites; a desktop notice when a send ends.
class ZTOutboxView : public ZTFaxBoxView
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 30;

    explicit ZTOutboxView(QWidget *parent = nullptr);

    quint64 faxListType() const override;
    QString insertNotification() const override;
    QString removeNotification() const override;
    QString reloadNotification() const override;
    bool hasFaxs() const override { return faxsCount() > 0; }
    void scrollToFaxID(qint64 faxID) override;
    ZTFaxModelPtr faxAtIndexPath(const KKIndexPath &path) const override { return faxFromIndexPath(path); }

    QList<ZTFaxModelPtr> faxSendingList() const;
    QList<ZTFaxModelPtr> faxFinishedList() const;
    qsizetype faxsCount() const;
    ZTFaxModelPtr faxFromIndexPath(const KKIndexPath &path) const;

    void faxSendResultChanged(const ZTFaxModelPtr &fax);
    void askDeleteFaxs();
    void deleteSelectedFaxs();
    void favoriteFaxs();

    ZTTableViewCell *sendingHeaderCell();
    ZTTableViewCell *finishedHeaderCell();
    QWidget *deleteButton() const { return m_deleteButton; }
    QWidget *favoriteButton() const { return m_favoriteButton; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void fillTableDelegate(ZTTableViewDelegate &delegate) override;
    void didSelectRowAtIndexPath(const KKIndexPath &path) override;
    int numberOfSectionsInTableView(ZTTableView *table) override { Q_UNUSED(table); return 2; }
    int tableViewNumberOfRowsInSection(ZTTableView *table, int section) override;
    QWidget *tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path) override;
    double tableViewHeightForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path) override;

private:
    QWidget *headerForSection(int section);
    void colourHeader(ZTTableViewCell *header);

    ZTTableViewCell *m_sendingHeaderCell = nullptr;
    ZTTableViewCell *m_finishedHeaderCell = nullptr;
    QWidget *m_deleteButton = nullptr;
    QWidget *m_favoriteButton = nullptr;
};
