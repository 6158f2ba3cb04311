/*
 * Draws one settings row: a title on the left, a detail label, and optionally a control, a busy
 * indicator and a chevron on the right. layoutParts places everything from the right edge inward
 * and reruns whenever the style, accessory, control, busy view or size changes. When an action is
 * set, the row acts as a button: it shows a hover tint and a pressed tint, and it runs the action
 * on a left-button release inside the row.
 */
#include "Settings/ZTSettingRowView.h"

#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"

#include <QEnterEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The margin applies on both sides of the row, and the chevron slot is 12 pixels wide.
constexpr int kSettingRowViewMargin = 16;
constexpr int kChevron = 12;

} // namespace

ZTSettingRowView::ZTSettingRowView(QWidget *parent)
    : ZTView(parent)
{
    // Hover must be enabled so that the enter and leave events that drive the hover tint are
    // delivered.
    setAttribute(Qt::WA_Hover, true);
}

void ZTSettingRowView::initSubviews()
{
    ZTView::initSubviews();
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    QFont font = m_label->font();
    font.setPixelSize(14);
    m_label->setFont(font);
    m_detailLabel = new QLabel(this);
    m_detailLabel->setTextFormat(Qt::PlainText);
    QFont detail = m_detailLabel->font();
    detail.setPixelSize(13);
    m_detailLabel->setFont(detail);
    for (QLabel *label : {m_label, m_detailLabel})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZTSettingRowView::setStyle(unsigned style)
{
    m_style = style;
    layoutParts();
}

void ZTSettingRowView::setAccessory(unsigned accessory)
{
    m_accessory = accessory;
    layoutParts();
    update();
}

void ZTSettingRowView::setSeparator(unsigned separator)
{
    m_separator = separator;
    update();
}

void ZTSettingRowView::setControl(QWidget *control)
{
    m_control = control;
    if (control)
        control->setParent(this);
    // Readers name the control after the row's title.
    if (m_label)
        m_label->setBuddy(control);
    layoutParts();
}

void ZTSettingRowView::setBusyView(QWidget *busy)
{
    m_busy = busy;
    if (busy)
        busy->setParent(this);
    layoutParts();
}

void ZTSettingRowView::setAction(std::function<void()> action)
{
    m_action = std::move(action);
    // The pointing-hand cursor marks the rows that respond to a click.
    setCursor(m_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ZTSettingRowView::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    layoutParts();
}

void ZTSettingRowView::layoutParts()
{
    // Layout calls made before initSubviews has created the labels do nothing.
    if (!m_label)
        return;
    const int h = height();
    int right = width() - kSettingRowViewMargin;
    // The chevron reserves its 12-pixel width plus an 8-pixel gap.
    if (m_accessory == 1)
        right -= kChevron + 8;
    if (m_control) {
        const QSize size = m_control->sizeHint();
        m_control->setGeometry(right - size.width(), (h - size.height()) / 2, size.width(), size.height());
        right -= size.width() + 8;
    }
    // For example, at width 400 with a chevron and a 60-wide control: right starts at 384 and
    // becomes 364 after the chevron. The control sits at 304 to 364, and right becomes 296. The
    // label then gets at most 280 pixels, starting at x 16.
    const int labelWidth = qMin(m_label->sizeHint().width(), qMax(0, right - kSettingRowViewMargin));
    m_label->setGeometry(kSettingRowViewMargin, 0, labelWidth, h);
    const int detailLeft = kSettingRowViewMargin + labelWidth + 12;
    int detailRight = right;
    // Style 1 places the detail at its natural width, right-aligned against the control or
    // chevron, and the busy view sits just to its left. Other styles let the detail fill the space
    // after the label, left-aligned.
    if (m_style == 1) {
        const int detailWidth = qMin(m_detailLabel->sizeHint().width(), qMax(0, detailRight - detailLeft));
        m_detailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_detailLabel->setGeometry(detailRight - detailWidth, 0, detailWidth, h);
        detailRight -= detailWidth + 6;
    } else {
        m_detailLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_detailLabel->setGeometry(detailLeft, 0, qMax(0, detailRight - detailLeft), h);
    }
    if (m_busy) {
        // The busy view is capped at 20 by 20 pixels and centred vertically.
        const QSize size = m_busy->sizeHint().boundedTo(QSize(20, 20));
        m_busy->setGeometry(detailRight - size.width(), (h - size.height()) / 2, size.width(), size.height());
    }
}

void ZTSettingRowView::setUpAppearanceLightMode()
{
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, ZTColorWithHex(0x333333));
    m_label->setPalette(palette);
    palette.setColor(QPalette::WindowText, ZTColorWithHex(0x8A8A8E));
    m_detailLabel->setPalette(palette);
    update();
}

void ZTSettingRowView::setUpAppearanceDarkMode()
{
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, ZTColorWithHex(0xEEEEEE));
    m_label->setPalette(palette);
    palette.setColor(QPalette::WindowText, ZTColorWithHex(0x9A9A9E));
    m_detailLabel->setPalette(palette);
    update();
}

void ZTSettingRowView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_action) {
        m_pressed = true;
        update();
    }
    event->accept();
}

void ZTSettingRowView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    // The action runs only if the press began on this row while it had an action and the release
    // is still inside the row, so dragging off the row cancels the click.
    if (wasPressed && rect().contains(event->position().toPoint()) && m_action) {
        // The function is copied first so the call still runs even if the action replaces or
        // clears m_action.
        const auto action = m_action;
        action();
    }
}

void ZTSettingRowView::enterEvent(QEnterEvent *event)
{
    ZTView::enterEvent(event);
    m_hover = true;
    update();
}

void ZTSettingRowView::leaveEvent(QEvent *event)
{
    ZTView::leaveEvent(event);
    m_hover = false;
    update();
}

void ZTSettingRowView::paintEvent(QPaintEvent *event)
{
    ZTView::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = ZTAppearance::appearance()->isDarkMode();
    if (m_action && (m_pressed || m_hover)) {
        QColor fill = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
        // The pressed tint is 8 percent opacity and the hover tint 4 percent, in white on dark and
        // black on light.
        fill.setAlphaF(m_pressed ? 0.08 : 0.04);
        painter.fillRect(rect(), fill);
    }
    if (m_accessory == 1) {
        // A thin chevron, drawn so that it follows the text colours.
        const double x = width() - kSettingRowViewMargin - kChevron / 2.0;
        const double y = height() / 2.0;
        painter.setPen(QPen(dark ? ZTColorWithHex(0x8E8E93) : ZTColorWithHex(0xA0A0A5), 1.6, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(x - 2.5, y - 5), QPointF(x + 2.5, y), QPointF(x - 2.5, y + 5)}));
    }
    if (m_separator == 1) {
        // Antialiasing is turned off so the one-pixel line on the bottom pixel row stays sharp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(dark ? ZTColorWithHex(0x333333) : ZTColorWithHex(0xD6D6D6));
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
}
