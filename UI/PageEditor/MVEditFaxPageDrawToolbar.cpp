/*
 * Builds the draw panel and routes its input to the delegate. initSubviews makes the size slider
 * and one cell per tool, and initConstraints stacks them in a column. A click on a cell, or a call
 * to selectItemAtIndex, goes through didSelectRow: it records m_selectedRow, marks exactly that
 * cell and reports the row as the tool type. A released slider goes through sliderValueChanged.
 * The only state kept here is which row is selected.
 */
#include "PageEditor/MVEditFaxPageDrawToolbar.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "PageEditor/MVEditFaxPageDrawToolbarCell.h"
#include "PageEditor/MVEditFaxPageToolbarStyle.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Both tables are in row order and hold kToolCount entries each. Row i gets icon kIcons[i] and
// title key kEditFaxPageDrawToolbarTitleKeys[i], and i is the type sent to the delegate.
const char *const kIcons[] = {"graffiti_brush", "graffiti_line", "graffiti_rectangle", "graffiti_circle",
                              "graffiti_eraser"};
const char *const kEditFaxPageDrawToolbarTitleKeys[] = {"text_line2", "text_straight_line", "text_rectanagle",
                                                        "text_circle", "text_eraser"};

} // namespace

MVEditFaxPageDrawToolbar::MVEditFaxPageDrawToolbar(MVEditFaxPageDrawToolbarDelegate *delegate, QWidget *parent)
    : MVBaseView(parent), m_delegate(delegate)
{
}

void MVEditFaxPageDrawToolbar::initSubviews()
{
    m_brushSizeLabel = MVEditFaxPageToolbarStyle::makeTitleLabel(this);
    m_brushSizeSlider = MVEditFaxPageToolbarStyle::makeSlider(0, 100, this);
    // With tracking off, a drag reports nothing until the handle is released, so the delegate gets
    // one size per drag instead of every step.
    m_brushSizeSlider->setTracking(false);
    connect(m_brushSizeSlider, &QSlider::valueChanged, this, [this] { sliderValueChanged(); });
    for (int row = 0; row < kToolCount; ++row) {
        auto *cell = new MVEditFaxPageDrawToolbarCell(this);
        cell->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(kIcons[row]))));
        connect(cell, &MVEditFaxPageDrawToolbarCell::clicked, this, [this, row] {
            // Clicking the row that is already selected does nothing, so the delegate hears only
            // real changes. m_selectedRow starts at -1, so the first click on any row counts.
            if (row != m_selectedRow)
                didSelectRow(row);
        });
        m_cells.append(cell);
    }
}

void MVEditFaxPageDrawToolbar::initConstraints()
{
    // Uses the widgets made in initSubviews, so it must run after it. From the top there is a 15
    // px margin, the label, a 10 px gap, the slider and a 20 px gap, then the cells, with a
    // stretch that keeps them at the top.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 15, 0, 0);
    layout->setSpacing(0);
    auto *labelRow = new QHBoxLayout;
    labelRow->setContentsMargins(10, 0, 10, 0);
    labelRow->addWidget(m_brushSizeLabel);
    layout->addLayout(labelRow);
    layout->addSpacing(10);
    auto *sliderRow = new QHBoxLayout;
    sliderRow->setContentsMargins(10, 0, 10, 0);
    sliderRow->addWidget(m_brushSizeSlider);
    layout->addLayout(sliderRow);
    layout->addSpacing(20);
    for (auto *cell : std::as_const(m_cells))
        layout->addWidget(cell);
    layout->addStretch(1);
}

void MVEditFaxPageDrawToolbar::updateLocalizableStrings()
{
    m_brushSizeLabel->setText(ZTLocalizedString(QStringLiteral("text_brush_size")));
    for (int row = 0; row < m_cells.size(); ++row)
        m_cells.at(row)->setTitle(ZTLocalizedString(QLatin1String(kEditFaxPageDrawToolbarTitleKeys[row])));
}

void MVEditFaxPageDrawToolbar::updateAppearance()
{
    MVBaseView::updateAppearance();
    MVEditFaxPageToolbarStyle::styleTitleLabel(m_brushSizeLabel);
    for (auto *cell : std::as_const(m_cells))
        cell->update();
}

void MVEditFaxPageDrawToolbar::selectItemAtIndex(int index)
{
    // Unlike a click, this skips the already-selected check, so selecting the current row again
    // notifies the delegate again.
    if (index < 0 || index >= m_cells.size())
        return;
    didSelectRow(index);
}

void MVEditFaxPageDrawToolbar::didSelectRow(int row)
{
    m_selectedRow = row;
    // Only the matching cell stays selected; a row outside the cells leaves none selected.
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells.at(i)->setSelected(i == row);
    if (m_delegate)
        m_delegate->editFaxPageDrawToolbarDidChangeType(this, row);
}

void MVEditFaxPageDrawToolbar::sliderValueChanged()
{
    // The slider's whole number, from 0 to 100, reaches the delegate as a double.
    if (m_delegate)
        m_delegate->editFaxPageDrawToolbarDidChangeBrushSize(this, m_brushSizeSlider->value());
}
