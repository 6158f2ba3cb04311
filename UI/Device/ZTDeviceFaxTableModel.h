#pragma once

#include "Model/Fax/ZTFaxModel.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>

class QTableView;

// The rows of a server's fax list page (send queue, fax history): one fax
// per row, one column per entry of the page's column table, texts refreshed
// with the interface language.
class ZTDeviceFaxTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString identifier;
        QString titleKey;
        int minimumWidth = 50;
        std::function<QString(const ZTFaxModel &)> text;
    };

    explicit ZTDeviceFaxTableModel(QList<Column> columns, QObject *parent = nullptr);

    const QList<Column> &columns() const { return m_columns; }
    const QList<ZTFaxModelPtr> &faxes() const { return m_faxes; }
    void setFaxes(const QList<ZTFaxModelPtr> &faxes);
    // The fax of a row, null outside the list.
    ZTFaxModelPtr faxAtRow(int row) const;
    // Removes the fax's row; false when it is not listed.
    bool removeFax(const ZTFaxModelPtr &fax);
    // The text of a cell by column identifier (empty for an unknown one).
    QString text(int row, const QString &identifier) const;
    // The header titles again (after a language change).
    void reloadTitles();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A plain, sortless table over the model whose columns share its width
    // (nothing scrolls sideways); a column the user drags never gets narrower
    // than its minimum width.
    static QTableView *makeTableView(ZTDeviceFaxTableModel *model, QWidget *parent);
    // Colours of the table for the appearance.
    static void styleTableView(QTableView *table, bool light);
    // Each column as wide as its texts, within its minimum and 260 points,
    // all of them shrunk alike when the table is narrower than that.
    static void fitColumns(QTableView *table);
    // The widths columns that want `wanted` get in `room`: what they want
    // when it fits, else each the same share of it, none below the floor.
    static QList<int> sharedWidths(const QList<int> &wanted, int room);
    static constexpr int kColumnFloor = 36;

private:
    QList<Column> m_columns;
    QList<ZTFaxModelPtr> m_faxes;
};
