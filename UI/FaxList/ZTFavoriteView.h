#pragma once

#include "FaxList/ZTFaxBoxView.h"

// The box of the older favourites page: the favourite faxes of both
// directions; a click opens the fax. It has no multi-select actions.
class ZTFavoriteView : public ZTFaxBoxView
{
    Q_OBJECT
public:
    explicit ZTFavoriteView(QWidget *parent = nullptr);

    quint64 faxListType() const override;
    QString insertNotification() const override;
    QString removeNotification() const override;
    QString reloadNotification() const override;
    bool hasFaxs() const override { return !faxList().isEmpty(); }
    QList<ZTFaxModelPtr> faxList() const override;

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpLocalizableStrings() override;
    void didSelectRowAtIndexPath(const KKIndexPath &path) override;
    int tableViewNumberOfRowsInSection(ZTTableView *table, int section) override;
    QWidget *tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path) override;
    double tableViewHeightForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path) override;
};
