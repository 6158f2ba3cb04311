#pragma once

#include "Base/MVBaseView.h"

#include <QList>

class QLabel;
class QSlider;
class MVEditFaxPageDrawToolbar;
class MVEditFaxPageDrawToolbarCell;

// What the draw toolbar tells the editor.
class MVEditFaxPageDrawToolbarDelegate
{
public:
    virtual ~MVEditFaxPageDrawToolbarDelegate() = default;
    // A row (drawing tool) became selected.
    virtual void editFaxPageDrawToolbarDidChangeType(MVEditFaxPageDrawToolbar *toolbar, int type) = 0;
    // The size slider was released.
    virtual void editFaxPageDrawToolbarDidChangeBrushSize(MVEditFaxPageDrawToolbar *toolbar, double size) = 0;
};

// The draw tool's panel: a brush size slider (0 to 100) over the five
// drawing tools (brush, straight line, rectangle, circle, eraser). It keeps
// no drawing state: the editor stores the tool and widths.
class MVEditFaxPageDrawToolbar : public MVBaseView
{
    Q_OBJECT
public:
    static constexpr int kToolCount = 5;

    explicit MVEditFaxPageDrawToolbar(MVEditFaxPageDrawToolbarDelegate *delegate, QWidget *parent = nullptr);

    // Selects the row when the index is a tool; otherwise nothing.
    void selectItemAtIndex(int index);
    int selectedRow() const { return m_selectedRow; }
    QSlider *brushSizeSlider() const { return m_brushSizeSlider; }
    const QList<MVEditFaxPageDrawToolbarCell *> &cells() const { return m_cells; }

    // What the controls do (the mouse and tests).
    void didSelectRow(int row);
    void sliderValueChanged();

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;

private:
    MVEditFaxPageDrawToolbarDelegate *m_delegate;
    QLabel *m_brushSizeLabel = nullptr;
    QSlider *m_brushSizeSlider = nullptr;
    QList<MVEditFaxPageDrawToolbarCell *> m_cells;
    int m_selectedRow = -1;
};
