/*
 * Holds a server's fax list as rows, with a column table giving each column's title key, minimum
 * width and cell text, and keeps a Shown, Hidden or Automatic choice per column. makeTableView
 * builds the table over the model and refits it on viewport resizes, model resets and choice
 * changes. fitColumns measures each column with readableWidth and asks
 * ZTDeviceFaxColumnPlan::widths how to share the viewport width, hiding any column given no width.
 * The menu from makeColumnMenu feeds choices back through setColumnChoice. A table property set
 * during fitting tells the drag handler to let fitted columns stay below their minimum.
 */
#include "Device/ZTDeviceFaxTableModel.h"

#include "Base/Table/ZTElidingHeaderView.h"
#include "Base/ZTPlainToolTip.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <algorithm>

namespace {

// Set while the columns are fitted to the table, when they may be narrower
// than the minimum a user's drag keeps.
constexpr const char *kFittingProperty = "ztFittingColumns";
// Marks a table that scrolls sideways by design (its columns read whole).
constexpr const char *kScrollsSidewaysProperty = "ztScrollsSideways";
// Texts longer than this end in an ellipsis; their tool tip reads whole.
constexpr int kLongestReadable = 260;

// Fits a table's columns again whenever its width changes.
class ZTColumnFitter : public QObject
{
public:
    // Parented to the table, so it is deleted with it.
    explicit ZTColumnFitter(QTableView *table)
        : QObject(table), m_table(table)
    {
        // The viewport is watched rather than the table, because fitColumns shares out the
        // viewport's width.
        table->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == m_table->viewport())
            ZTDeviceFaxTableModel::fitColumns(m_table);
        // Returning false lets the resize carry on to the viewport as usual.
        return false;
    }

private:
    QTableView *m_table;
};

} // namespace

// One choice per column, all Automatic at first, so choice indices match column indices.
ZTDeviceFaxTableModel::ZTDeviceFaxTableModel(QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
    , m_choices(m_columns.size(), Choice::Automatic)
{
}

void ZTDeviceFaxTableModel::setColumnChoice(int column, Choice choice)
{
    // An out-of-range column or an unchanged choice returns without emitting, so the table is not
    // refitted for nothing.
    if (column < 0 || column >= m_choices.size() || m_choices.at(column) == choice)
        return;
    m_choices[column] = choice;
    emit columnChoiceChanged();
}

void ZTDeviceFaxTableModel::setFaxes(const QList<ZTFaxModelPtr> &faxes)
{
    beginResetModel();
    m_faxes = faxes;
    endResetModel();
}

ZTFaxModelPtr ZTDeviceFaxTableModel::faxAtRow(int row) const
{
    // Any row outside the list, such as -1 for no selection, gives null rather than failing.
    return row >= 0 && row < m_faxes.size() ? m_faxes.at(row) : nullptr;
}

bool ZTDeviceFaxTableModel::removeFax(const ZTFaxModelPtr &fax)
{
    // indexOf finds the first row holding the same pointer. A null fax is refused even if the list
    // holds a null entry.
    const qsizetype row = m_faxes.indexOf(fax);
    if (row < 0 || !fax)
        return false;
    // A flat table, so rows are removed under the invalid (root) parent.
    beginRemoveRows({}, int(row), int(row));
    m_faxes.removeAt(row);
    endRemoveRows();
    return true;
}

QString ZTDeviceFaxTableModel::text(int row, const QString &identifier) const
{
    const ZTFaxModelPtr fax = faxAtRow(row);
    if (!fax)
        return {};
    // A linear search where the first column with a matching identifier wins. A column without a
    // text function gives an empty cell.
    for (const Column &column : m_columns) {
        if (column.identifier == identifier)
            return column.text ? column.text(*fax) : QString();
    }
    return {};
}

void ZTDeviceFaxTableModel::reloadTitles()
{
    // Both emits are guarded because an empty list would make the last index -1.
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
    if (!m_faxes.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_faxes.size()) - 1, int(m_columns.size()) - 1));
}

int ZTDeviceFaxTableModel::rowCount(const QModelIndex &parent) const
{
    // Only the root has rows; a valid parent means a child index, which has none.
    return parent.isValid() ? 0 : int(m_faxes.size());
}

int ZTDeviceFaxTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ZTDeviceFaxTableModel::data(const QModelIndex &index, int role) const
{
    // Only the column is checked here. A row out of range reaches text, whose faxAtRow yields null
    // and so an empty string.
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), m_columns.at(index.column()).identifier);
    // The cells hold what the server sent (remarks, names, numbers): their
    // tool tips read as they stand, never as markup.
    if (role == Qt::ToolTipRole)
        return ZTPlainToolTip::text(text(index.row(), m_columns.at(index.column()).identifier));
    return {};
}

QVariant ZTDeviceFaxTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // There are no vertical titles; the vertical header is hidden in makeTableView.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    // A title cut short in a narrow column is read whole in its tool tip.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return ZTLocalizedString(m_columns.at(section).titleKey);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QTableView *ZTDeviceFaxTableModel::makeTableView(ZTDeviceFaxTableModel *model, QWidget *parent)
{
    auto *table = new QTableView(parent);
    // The eliding header is installed before setModel, so the model reaches this header.
    table->setHorizontalHeader(new ZTElidingHeaderView(Qt::Horizontal, table));
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(26);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView *header = table->horizontalHeader();
    header->setHighlightSections(false);
    // The room to spare is handed out by fitColumns.
    header->setStretchLastSection(false);
    // Fitting may narrow a column to 20, below its own minimum. Only a user's drag is pushed back
    // up by the sectionResized handler.
    header->setMinimumSectionSize(20);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Columns that read whole need more than a narrow page: the table
    // scrolls sideways rather than cutting every cell.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setProperty(kScrollsSidewaysProperty, true);
    new ZTColumnFitter(table);
    // A reset brings new texts and so new readable widths.
    QObject::connect(model, &QAbstractItemModel::modelReset, table, [table] { fitColumns(table); });
    QObject::connect(model, &ZTDeviceFaxTableModel::columnChoiceChanged, table, [table] { fitColumns(table); });
    // The columns on show are chosen from the header's menu (or the table's,
    // for the keyboard's menu key).
    for (QWidget *owner : {static_cast<QWidget *>(header), static_cast<QWidget *>(table)}) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        // A new menu is built per request, so its checks reflect the columns on show at that
        // moment. WA_DeleteOnClose frees it once closed.
        QObject::connect(owner, &QWidget::customContextMenuRequested, table, [table, owner](const QPoint &at) {
            QMenu *menu = makeColumnMenu(table, table);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(owner->mapToGlobal(at));
        });
    }
    // A column the user drags keeps its own minimum width.
    const QList<Column> columns = model->columns();
    QObject::connect(header, &QHeaderView::sectionResized, table, [table, header, columns](int index, int, int size) {
        // While fitColumns runs this property is true, so its widths stand even below a column's
        // minimum.
        if (table->property(kFittingProperty).toBool())
            return;
        // For example, a column with minimum 80 dragged to 60 is set back to 80. The resize this
        // triggers reports 80, which is not below the minimum, so it does not loop. Size 0, from a
        // hidden section, is left alone.
        if (index >= 0 && index < columns.size() && size > 0 && size < columns.at(index).minimumWidth)
            header->resizeSection(index, columns.at(index).minimumWidth);
    });
    // The first fit uses whatever viewport width the table has now. The resize filter refits once
    // it is laid out.
    fitColumns(table);
    return table;
}

void ZTDeviceFaxTableModel::styleTableView(QTableView *table, bool light)
{
    const QString text = light ? QStringLiteral("#333333") : QStringLiteral("#DDDDDD");
    const QString base = light ? QStringLiteral("#FFFFFF") : QStringLiteral("#2A2A2A");
    const QString alternate = light ? QStringLiteral("#F6F7F9") : QStringLiteral("#303030");
    const QString border = light ? QStringLiteral("#DADCE0") : QStringLiteral("#3C3C3C");
    const QString headerBg = light ? QStringLiteral("#F0F1F3") : QStringLiteral("#333333");
    const QString selection = light ? QStringLiteral("#CCE4FF") : QStringLiteral("#204A78");
    table->setStyleSheet(QStringLiteral(
        "QTableView { background: %1; alternate-background-color: %2; color: %3; border: 1px solid %4;"
        " selection-background-color: %6; selection-color: %3; }"
        "QHeaderView::section { background: %5; color: %3; border: none; border-right: 1px solid %4;"
        " border-bottom: 1px solid %4; padding: 4px 6px; }")
                             .arg(base, alternate, text, border, headerBg, selection));
}

int ZTDeviceFaxTableModel::readableWidth(QTableView *table, int column)
{
    auto *model = qobject_cast<ZTDeviceFaxTableModel *>(table->model());
    if (!model || column < 0 || column >= model->columns().size())
        return 0;
    const int minimum = model->columns().at(column).minimumWidth;
    // Called through QAbstractItemView, where sizeHintForColumn is public. Virtual dispatch still
    // reaches QTableView's version. 12 is added as padding.
    const int texts = static_cast<QAbstractItemView *>(table)->sizeHintForColumn(column) + 12;
    int title = 0;
    if (auto *header = qobject_cast<ZTElidingHeaderView *>(table->horizontalHeader()))
        title = header->sizeForWholeText(column);
    else
        title = table->horizontalHeader()->sectionSizeHint(column) + 12;
    // Texts are capped at 260, or at the minimum if that is larger. With title 90, minimum 50 and
    // texts 400 the result is max(90, 50, min(400, 260)) = 260. With texts 70 it is 90.
    return std::max({title, minimum, std::min(texts, std::max(kLongestReadable, minimum))});
}

void ZTDeviceFaxTableModel::fitColumns(QTableView *table)
{
    auto *model = qobject_cast<ZTDeviceFaxTableModel *>(table->model());
    if (!model)
        return;
    QHeaderView *header = table->horizontalHeader();
    QList<ZTDeviceFaxColumnPlan::Need> needs;
    for (int i = 0; i < model->columns().size(); ++i)
        needs.append({readableWidth(table, i), model->columns().at(i).technical, model->columnChoice(i)});
    const QList<int> widths = ZTDeviceFaxColumnPlan::widths(needs, table->viewport()->width());
    // The flag covers only the resizes below and is cleared right after, so later user drags are
    // checked again.
    table->setProperty(kFittingProperty, true);
    for (int i = 0; i < widths.size(); ++i) {
        // A width of zero or less hides the section. Only a positive width is applied, so a hidden
        // section keeps its last size.
        header->setSectionHidden(i, widths.at(i) <= 0);
        if (widths.at(i) > 0)
            header->resizeSection(i, widths.at(i));
    }
    table->setProperty(kFittingProperty, false);
}

QMenu *ZTDeviceFaxTableModel::makeColumnMenu(QTableView *table, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    auto *model = qobject_cast<ZTDeviceFaxTableModel *>(table->model());
    if (!model)
        return menu;
    QHeaderView *header = table->horizontalHeader();
    int shown = 0;
    for (int i = 0; i < model->columns().size(); ++i)
        shown += header->isSectionHidden(i) ? 0 : 1;
    for (int i = 0; i < model->columns().size(); ++i) {
        QAction *action = menu->addAction(ZTLocalizedString(model->columns().at(i).titleKey));
        action->setCheckable(true);
        action->setChecked(!header->isSectionHidden(i));
        // The table never loses its last column.
        action->setEnabled(!(action->isChecked() && shown <= 1));
        QPointer<ZTDeviceFaxTableModel> guarded(model);
        // The QPointer skips the toggle if the model is gone while the menu is still open.
        QObject::connect(action, &QAction::toggled, model, [guarded, i](bool on) {
            if (guarded)
                guarded->setColumnChoice(i, on ? Choice::Shown : Choice::Hidden);
        });
    }
    return menu;
}

