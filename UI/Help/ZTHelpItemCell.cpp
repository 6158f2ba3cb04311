/*
 * Draws a help tile as a button holding an icon label and two text labels, which layoutForSize
 * places, with a 1-pixel frame painted over the button. The frame colour is kept in m_borderColor
 * and follows the pointer: entering sets the focused colour, pressing sets the highlighted colour,
 * and releasing or leaving falls back to focused or normal depending on m_isInside. The appearance
 * hooks change the text colours but refresh the normal frame only while the pointer is outside, so
 * a theme switch does not undo hover feedback. The subviews exist only after initSubviews, and
 * layoutParts checks for them before placing anything.
 */
#include "Help/ZTHelpItemCell.h"

#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"

#include <QEnterEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

ZTHelpItemCell::ZTHelpItemCell(QWidget *parent)
    : ZTViewButton(parent)
{
    // Asks Qt for hover events as the pointer enters and leaves the tile.
    setAttribute(Qt::WA_Hover, true);
}

ZTHelpItemCell::Layout ZTHelpItemCell::layoutForSize(QSizeF size)
{
    // Every frame scales with the height h. For a 250 x 90 tile the icon is a 63-pixel square at
    // 13.5, the title spans x 90 to 236.5 over y 13.5 to 49.5, and the detail lies below it from
    // 49.5 to 76.5.
    const double w = size.width();
    const double h = size.height();
    return {QRectF(0.15 * h, 0.15 * h, 0.7 * h, 0.7 * h), QRectF(h, 0.15 * h, w - 1.15 * h, 0.4 * h),
            QRectF(h, 0.55 * h, w - 1.15 * h, 0.3 * h)};
}

void ZTHelpItemCell::initSubviews()
{
    ZTViewButton::initSubviews();
    m_imageView = new QLabel(this);
    m_imageView->setAlignment(Qt::AlignCenter);
    // The labels ignore the mouse so that clicks and hover reach the button itself.
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_textLabel = new ZTLabel(this);
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont title = m_textLabel->font();
    title.setPixelSize(13);
    title.setWeight(QFont::Medium);
    m_textLabel->setFont(title);
    m_detailTextLabel = new ZTLabel(this);
    m_detailTextLabel->setWordWrap(true);
    m_detailTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_detailTextLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_detailTextLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont detail = m_detailTextLabel->font();
    detail.setPixelSize(12);
    m_detailTextLabel->setFont(detail);
    // normalBorderColor reads the current dark-mode state, so the first frame matches the theme.
    m_borderColor = normalBorderColor();
}

void ZTHelpItemCell::setImage(const QString &imageName)
{
    m_imageName = imageName;
    layoutParts();
}

QColor ZTHelpItemCell::normalBorderColor() const
{
    return ZTAppearance::appearance()->isDarkMode() ? ZTColorWithHex(0x3A3A3A) : ZTColor::white(0.95);
}

QColor ZTHelpItemCell::focusedBorderColor()
{
    return ZTColorWithHex(ZTColor::kOlderTint);
}

QColor ZTHelpItemCell::highlightedBorderColor()
{
    return ZTColorWithHex(0x1587FF);
}

void ZTHelpItemCell::setUpAppearanceLightMode()
{
    m_textLabel->setTextColor(ZTColorWithHex(0x333333));
    m_detailTextLabel->setTextColor(ZTColorWithHex(0x8A8A8E));
    if (!m_isInside)
        setBorderColor(normalBorderColor());
}

void ZTHelpItemCell::setUpAppearanceDarkMode()
{
    m_textLabel->setTextColor(ZTColorWithHex(0xEEEEEE));
    m_detailTextLabel->setTextColor(ZTColorWithHex(0x9A9A9E));
    if (!m_isInside)
        setBorderColor(normalBorderColor());
}

void ZTHelpItemCell::resizeEvent(QResizeEvent *event)
{
    ZTViewButton::resizeEvent(event);
    layoutParts();
}

void ZTHelpItemCell::layoutParts()
{
    if (!m_imageView)
        return;
    const Layout frames = layoutForSize(size());
    m_imageView->setGeometry(frames.icon.toRect());
    if (!m_imageName.isEmpty()) {
        // The icon is rendered at the frame's width, at least 1 pixel, and is rendered again on
        // every resize; with no image name the old pixmap stays.
        const int side = qMax(1, int(frames.icon.width()));
        m_imageView->setPixmap(QIcon(QStringLiteral(":/images/%1.svg").arg(m_imageName)).pixmap(side, side));
    }
    m_textLabel->setGeometry(frames.title.toRect());
    m_detailTextLabel->setGeometry(frames.detail.toRect());
}

void ZTHelpItemCell::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void ZTHelpItemCell::enterEvent(QEnterEvent *event)
{
    ZTViewButton::enterEvent(event);
    m_isInside = true;
    setBorderColor(focusedBorderColor());
}

void ZTHelpItemCell::leaveEvent(QEvent *event)
{
    ZTViewButton::leaveEvent(event);
    m_isInside = false;
    setBorderColor(normalBorderColor());
}

void ZTHelpItemCell::mousePressEvent(QMouseEvent *event)
{
    // The QPointer notices if the base press handler destroys the tile, and the frame is
    // recoloured only when the tile still exists.
    QPointer<ZTHelpItemCell> self(this);
    ZTViewButton::mousePressEvent(event);
    if (self)
        setBorderColor(highlightedBorderColor());
}

void ZTHelpItemCell::mouseReleaseEvent(QMouseEvent *event)
{
    ZTViewButton::mouseReleaseEvent(event);
    // Whether the pointer is inside is worked out again from the release point, since the pointer
    // may have left while the button was pressed.
    m_isInside = rect().contains(event->position().toPoint());
    setBorderColor(m_isInside ? focusedBorderColor() : normalBorderColor());
}

void ZTHelpItemCell::paintEvent(QPaintEvent *event)
{
    ZTViewButton::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(m_borderColor, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the 1-pixel pen fully inside the widget's edges.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
