#pragma once

#include "Device/ZTDeviceFaxColumnPlan.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>

class QMenu;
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
        // An identifier few users read (server, task, file): shown only
        // where the table has room, or when chosen from the header's menu.
        bool technical = false;
    };
    using Choice = ZTDeviceFaxColumnPlan::Choice;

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
    // Whether the user chose to show or hide a column, or left it to the room.
    Choice columnChoice(int column) const { return m_choices.value(column, Choice::Automatic); }
    void setColumnChoice(int column, Choice choice);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A plain, sortless table over the model: the columns a user reads
    // keep the width their titles and texts read whole at, the identifiers
    // show where there is room (or as chosen from the header's menu), and
    // the rest scrolls sideways. A column the user drags never gets narrower
    // than its minimum width.
    static QTableView *makeTableView(ZTDeviceFaxTableModel *model, QWidget *parent);
    // Colours of the table for the appearance.
    static void styleTableView(QTableView *table, bool light);
    // Shows, hides and sizes the columns for the table's present width.
    static void fitColumns(QTableView *table);
    // The width a column reads whole at: its title, and its texts up to 260
    // points (longer ones end in an ellipsis), never below its minimum.
    static int readableWidth(QTableView *table, int column);
    // The header's menu: one checkable entry a column; the last column on
    // show cannot be hidden.
    static QMenu *makeColumnMenu(QTableView *table, QWidget *parent);

signals:
    void columnChoiceChanged();

private:
    QList<Column> m_columns;
    QList<Choice> m_choices;
    QList<ZTFaxModelPtr> m_faxes;
};
