#pragma once

#include <QHeaderView>

// A table header whose titles end in "…" when their section is too narrow
// for them (Qt's own header cuts them at both ends); the whole title stays
// the section's text for tool tips and screen readers.
class ZTElidingHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit ZTElidingHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The title as the section shows it at its present size.
    QString displayedText(int logicalIndex) const;
    // The section size at which the title shows whole.
    int sizeForWholeText(int logicalIndex) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;

private:
    QString elided(const QStyleOptionHeader &option, int logicalIndex) const;
};
