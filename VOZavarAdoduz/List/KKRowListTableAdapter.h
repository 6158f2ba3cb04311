#pragma once

#include "List/KKIndexSet.h"
#include "List/KKRowListCellAdapter.h"
#include "List/KKRowListView.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QSizeF>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QMouseEvent;

// What the kit's tables on the row-list engine (the simple table, the simple
// outline, the sectioned table) do alike as its adapters, whatever their rows
// stand for: the look they share and its redrawing, the ground of the
// engine's viewport, the selection model's flags and checkmarks, which clicks
// the engine handles, how a click adds to a multiple selection, and the walk
// of a drag move. Each table answers the hooks with its own row views.
class KKRowListTableAdapter : protected KKRowListCellAdapter
{
public:
    // --- look ----------------------------------------------------------------------
    void setSourceListStyle(bool sourceList);
    void setTranslucent(bool translucent); // also turns the source-list look off
    void setSolidBackgroundColor(const QColor &color);
    QColor solidBackgroundColor() const { return m_solidBackgroundColor; }
    void setSeparatorStyle(int style) { setAndRedraw(m_separatorStyle, style); }
    int separatorStyle() const { return m_separatorStyle; }
    // An invalid colour is "no colour": no separators are drawn. Until set,
    // the system separator colour of the current appearance.
    void setSeparatorColor(const QColor &color) { setAndRedraw(m_separatorColor, color); }
    QColor separatorColor() const;
    void setSeparatorInset(const QMarginsF &inset);
    QMarginsF separatorInset() const { return m_separatorInset; }
    void setSeparatorLineWidth(double width) { setAndRedraw(m_separatorLineWidth, width); }
    double separatorLineWidth() const { return m_separatorLineWidth; }
    void setSelectionBackgroundColor(const QColor &color) { setAndRedraw(m_selectionBackgroundColor, color, true); }
    QColor selectionBackgroundColor() const { return m_selectionBackgroundColor; }
    void setSelectionBackgroundImage(const QImage &image) { setAndRedraw(m_selectionBackgroundImage, image, true); }
    QImage selectionBackgroundImage() const { return m_selectionBackgroundImage; }
    void setAlwaysEmphasizedSelectionBackground(bool always) { setAndRedraw(m_alwaysEmphasized, always, true); }
    bool alwaysEmphasizedSelectionBackground() const { return m_alwaysEmphasized; }
    // Any value but 0: rows report the normal background style, so the
    // cells on a selected row keep their normal text colours.
    void setInteriorBackgroundStyle(int style);
    int interiorBackgroundStyle() const { return m_interiorBackgroundStyle; }

    // --- updates -------------------------------------------------------------------
    // Changes between these two animate together in the engine.
    void beginUpdates();
    void endUpdates();
    bool hasUncommittedUpdates() const { return m_hasUncommittedUpdates; }

    // --- selection -----------------------------------------------------------------
    void setSelectionStyle(int style);
    int selectionStyle() const { return m_selectionStyle; }
    void setAllowsSelection(bool allows); // false also clears the selection
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsEmptySelection(bool allows) { m_allowsEmptySelection = allows; }
    bool allowsEmptySelection() const { return m_allowsEmptySelection; }
    void setAllowsMultipleSelection(bool allows);
    bool allowsMultipleSelection() const;
    int numberOfSelectedRows() const;
    void setSelectedImage(const QImage &image);
    void setUnselectedImage(const QImage &image);
    QImage selectedImage(); // the drawn default until one is set
    QImage unselectedImage();

    // The drawn default checkmarks: a tick in `fill` on a disc of
    // `background`, and an empty ring.
    static QImage selectedImageWithFillColor(const QColor &fill, const QColor &background, const QSizeF &size);
    static QImage unselectedImageWithBorderColor(const QColor &border, double lineWidth, const QSizeF &size);

    // The walk of a drop before `row`: from and to of each moved row, in order.
    static std::vector<std::pair<int, int>> moveSteps(const KKIndexSet &rows, int row);

protected:
    explicit KKRowListTableAdapter(bool allowsEmptySelection);
    virtual ~KKRowListTableAdapter() = default;

    // The hooks each table answers with its own row views.
    virtual KKRowListView *rowList() const = 0;
    virtual void redrawRowViews(bool onlySelected) = 0;
    virtual void relayoutRowViews(bool refreshCheckmarks) = 0;
    virtual void refreshCheckmarks() = 0;
    // After a change of the selection style; by default the checkmarks show
    // again, and in the checkmark style the rows make room for them.
    virtual void selectionStyleChanged();
    virtual void interiorBackgroundStyleChanged() { redrawRowViews(true); }
    virtual void separatorInsetChanged() { redrawRowViews(false); }

    // Each row view on screen with its row; a block may change the rows.
    template <class RowView, class Block>
    void forEachRowView(const Block &block) const
    {
        const auto live = rowList()->liveRows();
        for (const auto &[row, widget] : live) {
            if (auto *rowView = qobject_cast<RowView *>(widget))
                block(rowView, row);
        }
    }
    template <class RowView>
    void redrawRowViewsOf(bool onlySelected) const
    {
        forEachRowView<RowView>([onlySelected](RowView *rowView, int) {
            if (!onlySelected || rowView->isSelected())
                rowView->update();
        });
    }
    template <class RowView>
    void relayoutRowViewsOf(bool refreshCheckmarks) const
    {
        forEachRowView<RowView>([refreshCheckmarks](RowView *rowView, int) {
            if (refreshCheckmarks)
                rowView->updateSelectionImageIfNeeded();
            rowView->layoutRowViewSubviews();
            rowView->update();
        });
    }
    template <class RowView>
    void refreshCheckmarksOf() const
    {
        forEachRowView<RowView>([](RowView *rowView, int) { rowView->updateSelectionImageIfNeeded(); });
    }

    // A look value that only needs the rows drawn again.
    template <class T>
    void setAndRedraw(T &field, const std::type_identity_t<T> &value, bool onlySelected = false)
    {
        field = value;
        redrawRowViews(onlySelected);
    }

    // The control background, the window colour for a source list, the solid
    // colour over either; a translucent list fills nothing.
    void applyBackground();

    // Whether a press on `row` is the engine's to handle: in the click-only
    // style 1, with Shift, off the selection, or on the only selected row of
    // a list that may not be left empty. Otherwise the table deselects the
    // row itself.
    bool engineHandlesPress(KKRowListView *list, int row, const QMouseEvent *event) const;
    // A click adds to the current selection of a multiple-selection list (not
    // in the click-only style 1).
    void addCurrentSelection(KKRowListView *list, KKIndexSet &rows) const;

    // A row view shows whether it and the row after it are selected.
    template <class RowView>
    static void showSelection(KKRowListView *list, int row, RowView *rowView)
    {
        rowView->setNextRowSelected(list->isRowSelected(row + 1));
        rowView->setSelected(list->isRowSelected(row));
        rowView->update();
    }
    // The row view of a row that may have moved: its index (laid out again
    // when it changed) and its selection.
    template <class RowView>
    static void updateRowViewState(KKRowListView *list, int row, QWidget *widget)
    {
        auto *rowView = qobject_cast<RowView *>(widget);
        if (!rowView)
            return;
        if (rowView->rowIndex() != row) {
            rowView->setRowIndex(row);
            rowView->layoutRowViewSubviews();
        }
        showSelection(list, row, rowView);
    }
    // A row view leaving the screen lets its cell go.
    template <class RowView>
    void recycleRowViewCell(KKRowListView *list, QWidget *widget, QWidget *owner)
    {
        if (auto *rowView = qobject_cast<RowView *>(widget))
            recycleCell(list, rowView->takeCell(), owner);
    }

    // The drawn defaults carry the accent colour: after a change of the
    // system's colours they are drawn again where in use.
    void forgetDrawnCheckmarks();

    bool m_sourceListStyle = false;
    bool m_translucent = false;
    QColor m_solidBackgroundColor;
    int m_separatorStyle = 1;
    std::optional<QColor> m_separatorColor;
    QMarginsF m_separatorInset;
    double m_separatorLineWidth = 0.5;
    QColor m_selectionBackgroundColor;
    QImage m_selectionBackgroundImage;
    bool m_alwaysEmphasized = false;
    int m_interiorBackgroundStyle = 0;
    int m_selectionStyle = 0;
    bool m_allowsSelection = true;
    bool m_allowsEmptySelection = true;
    bool m_hasUncommittedUpdates = false;

private:
    QImage m_selectedImage, m_unselectedImage;
    QImage m_preferredSelectedImage, m_preferredUnselectedImage;
};
