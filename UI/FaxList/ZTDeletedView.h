#pragma once

#include "FaxList/ZTFaxBoxView.h"

class KKImageTitleButton;

// The recycle-bin box of the older fax page: a click opens a fax (or toggles
// it while selecting); multi-select delete for good and restore; the whole
// bin emptied after a question when the page's clear button asks.
class ZTDeletedView : public ZTFaxBoxView
{
    Q_OBJECT
public:
    explicit ZTDeletedView(QWidget *parent = nullptr);

    quint64 faxListType() const override;
    QString insertNotification() const override;
    QString removeNotification() const override;
    QString reloadNotification() const override;
    bool hasFaxs() const override { return !faxList().isEmpty(); }
    QList<ZTFaxModelPtr> faxList() const override;

    void askDeleteFaxs();
    void deleteSelectedFaxs();
    void restoreFaxs();
    void askClearDeletedFaxes();
    void clearDeletedFaxes();

    KKImageTitleButton *deleteButton() const { return m_deleteButton; }
    KKImageTitleButton *restoreButton() const { return m_restoreButton; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpLocalizableStrings() override;
    void didSelectRowAtIndexPath(const KKIndexPath &path) override;
    int tableViewNumberOfRowsInSection(ZTTableView *table, int section) override;
    QWidget *tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path) override;
    double tableViewHeightForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path) override;

private:
    KKImageTitleButton *m_deleteButton = nullptr;
    KKImageTitleButton *m_restoreButton = nullptr;
};
