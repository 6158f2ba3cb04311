/*
 * Keeps a selector cell's text colour, background fill and centred flag in fields and reapplies
 * them through applyLook after the base cell's appearance and selection refreshes, so those
 * refreshes do not undo them; the fill is painted before the base cell draws.
 */
#include "Base/Selector/ZTSelectorCell.h"

#include <QLabel>
#include <QPainter>

ZTSelectorCell::ZTSelectorCell(int style, const QString &reuseIdentifier, QWidget *parent)
    : KKTableViewCell(style, reuseIdentifier, parent)
{
}

void ZTSelectorCell::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyLook();
}

void ZTSelectorCell::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void ZTSelectorCell::setCentred(bool centred)
{
    m_centred = centred;
    applyLook();
    if (centred)
        textLabel()->setGeometry(QRectF(rect()).marginsRemoved(padding()).toRect());
}

void ZTSelectorCell::resizeEvent(QResizeEvent *event)
{
    KKTableViewCell::resizeEvent(event);
    // A centred title spans the cell whatever its own width.
    if (m_centred) {
        const QMarginsF pad = padding();
        textLabel()->setGeometry(QRectF(rect()).marginsRemoved(pad).toRect());
    }
}

void ZTSelectorCell::updateAppearance()
{
    KKTableViewCell::updateAppearance();
    applyLook();
}

void ZTSelectorCell::applyLook()
{
    QLabel *text = textLabel();
    text->setWordWrap(true);
    if (m_centred)
        text->setAlignment(Qt::AlignCenter);
    // An unset colour leaves the labels' palettes to the base cell.
    if (!m_textColor.isValid())
        return;
    for (QLabel *label : {text, detailTextLabel()}) {
        if (!label)
            continue;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, m_textColor);
        label->setPalette(palette);
    }
}

void ZTSelectorCell::paintEvent(QPaintEvent *event)
{
    // The transparent default skips the fill.
    if (m_backgroundColor.alpha() > 0) {
        QPainter painter(this);
        painter.fillRect(rect(), m_backgroundColor);
    }
    KKTableViewCell::paintEvent(event);
}
