#pragma once

#include "SectionTable/KKTableViewCell.h"

#include <QColor>

// A row or header cell of the popover selectors: the table's standard cell
// with the selector's own text colours, alignment and background, kept across
// the cell's own style refreshes.
class ZTSelectorCell : public KKTableViewCell
{
    Q_OBJECT
public:
    explicit ZTSelectorCell(int style = 0, const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }
    // Centred, wrapping main text (headers).
    void setCentred(bool centred);
    bool isCentred() const { return m_centred; }

protected:
    void updateAppearance() override;
    void selectionDidChange() override { applyLook(); }
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyLook();

    QColor m_textColor;
    QColor m_backgroundColor = Qt::transparent;
    bool m_centred = false;
};
