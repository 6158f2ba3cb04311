/*
 * Shows the country-code button with two child widgets, a QLabel and a painted arrow, each with
 * its own opacity effect; the button paints nothing itself. layoutParts places both from the
 * label's size hint and imagePosition, and runs after any change to text, font, position or size.
 * Hovering shows the arrow and a left press dims both parts. On release, clicked is emitted only
 * if the pointer is still inside.
 */
#include "Base/TextField/MVNumberTextFieldControl.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace {

class ArrowView : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QSvgRenderer svg(QStringLiteral(":/images/base_arrow_down_bottom.svg"));
        // The SVG is loaded on every paint and drawn into a fixed 10×12 box, the same size
        // layoutParts gives the arrow.
        svg.render(&painter, QRectF(0, 0, 10, 12));
    }
};

} // namespace

MVNumberTextFieldControl::MVNumberTextFieldControl(QWidget *parent)
    : QAbstractButton(parent)
{
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both children ignore the mouse, so every press and hover lands on the button itself.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrow = new ArrowView(this);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // setOpacities casts graphicsEffect() to QGraphicsOpacityEffect without a check, so these
    // effects must stay installed.
    m_label->setGraphicsEffect(new QGraphicsOpacityEffect(m_label));
    m_arrow->setGraphicsEffect(new QGraphicsOpacityEffect(m_arrow));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Starts with the code fully shown and the arrow hidden.
    setOpacities(1, 0);
}

QString MVNumberTextFieldControl::stringValue() const
{
    return m_label->text();
}

void MVNumberTextFieldControl::setStringValue(const QString &value)
{
    m_label->setText(value);
    updateGeometry();
    layoutParts();
}

void MVNumberTextFieldControl::setLabelFont(const QFont &font)
{
    setFont(font);
    m_label->setFont(font);
    updateGeometry();
    layoutParts();
}

void MVNumberTextFieldControl::setImagePosition(int position)
{
    m_imagePosition = position;
    layoutParts();
}

QSize MVNumberTextFieldControl::sizeHint() const
{
    const QSize label = m_label->sizeHint();
    // The extra 11 makes room for the 10-pixel arrow plus a 1-pixel gap. For example, a label 40
    // wide gives a hint of 51, with the label at 0..40 and the arrow at 41..51.
    return {label.width() + 11, label.height()};
}

void MVNumberTextFieldControl::layoutParts()
{
    const QSize label = m_label->sizeHint();
    const int W = width();
    const int H = height();
    // Both parts are centred vertically. At height 20, a label 16 high sits at y 2 and the arrow
    // at y 4.
    if (m_imagePosition == 2) {
        m_label->setGeometry(W - label.width(), (H - label.height()) / 2, label.width(), label.height());
        m_arrow->setGeometry(0, (H - 12) / 2, 10, 12);
    } else {
        m_label->setGeometry(0, (H - label.height()) / 2, label.width(), label.height());
        m_arrow->setGeometry(W - 10, (H - 12) / 2, 10, 12);
    }
}

void MVNumberTextFieldControl::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    layoutParts();
}

void MVNumberTextFieldControl::setOpacities(double label, double arrow)
{
    m_labelOpacity = label;
    m_arrowOpacity = arrow;
    static_cast<QGraphicsOpacityEffect *>(m_label->graphicsEffect())->setOpacity(label);
    static_cast<QGraphicsOpacityEffect *>(m_arrow->graphicsEffect())->setOpacity(arrow);
}

void MVNumberTextFieldControl::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    // Hover changes only the arrow; the label keeps whatever opacity it has.
    setOpacities(m_labelOpacity, 1);
}

void MVNumberTextFieldControl::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    setOpacities(m_labelOpacity, 0);
}

void MVNumberTextFieldControl::mousePressEvent(QMouseEvent *event)
{
    // The base press handler is never called, so clicked comes only from the release handler
    // below.
    if (event->button() != Qt::LeftButton)
        return;
    setOpacities(0.7, 0.7);
    event->accept();
}

void MVNumberTextFieldControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A release outside restores the label but hides the arrow and sends nothing. A release inside
    // keeps the arrow, because the pointer is still over it.
    const bool inside = rect().contains(event->position().toPoint());
    setOpacities(1, inside ? 1 : 0);
    if (inside)
        emit clicked(false);
}
