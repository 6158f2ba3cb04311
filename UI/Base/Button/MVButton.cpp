/*
 * Lays out and paints a borderless button whose title and optional icon are arranged by an image
 * position, and the same fittedSize rule gives its size hint. Title colours come from the
 * appearance unless the owner has set one. They are recomputed on each appearance change through
 * the observer registered at construction. sizeHint and the paint both read imageSize and
 * titleSize, so a font, padding or position change calls updateGeometry to keep the layout in
 * step.
 */
#include "Base/Button/MVButton.h"

#include "Appearance/KKAppearanceManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

MVButton::MVButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
    // The observer calls the virtual updateAppearance, so subclasses are reached on later changes;
    // the direct call below runs only this class's version, since the object is still being built.
    KKAppearanceManager::shared()->addObserver(this, [this] { updateAppearance(); });
    updateAppearance();
}

void MVButton::setPadding(const QMarginsF &padding)
{
    m_padding = padding;
    updateGeometry();
    update();
}

void MVButton::setImagePosition(int position)
{
    m_imagePosition = position;
    updateGeometry();
    update();
}

void MVButton::setTitleFont(const QFont &font)
{
    setFont(font);
    updateGeometry();
}

void MVButton::updateAppearance()
{
    const bool light = KKIsLightAppearance();
    m_titleColor = light ? QColor(0x25, 0x23, 0x24) : QColor(0xE6, 0xE6, 0xE6);
    // An owner's colour wins over the appearance ink; the pressed colour is always the resulting
    // title colour at half alpha.
    if (m_ownTitleColor.isValid())
        m_titleColor = m_ownTitleColor;
    m_highlightTitleColor = m_titleColor;
    m_highlightTitleColor.setAlpha(128);
    update();
}

void MVButton::setTitleColor(const QColor &color)
{
    m_ownTitleColor = color;
    updateAppearance();
}

QColor MVButton::currentTitleColor() const
{
    return isDown() ? m_highlightTitleColor : m_titleColor;
}

void MVButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

QSizeF MVButton::fittedSize(QSizeF title, QSizeF image, int position, const QMarginsF &padding)
{
    QSizeF size;
    switch (position) {
    case ImageBelow:
    case ImageAbove:
        size = QSizeF(std::max(title.width(), image.width()), title.height() + image.height() + 5);
        break;
    case ImageOnly:
    case ImageOverlaps:
        size = QSizeF(std::max(title.width(), image.width()), std::max(title.height(), image.height()));
        break;
    default:
        // Side by side, the 5-pixel gap is added even when the image is empty: a 40×15 title alone
        // gives 45×15, and with a 16×16 image 61×16, before padding.
        size = QSizeF(title.width() + image.width() + 5, std::max(title.height(), image.height()));
        break;
    }
    return size + QSizeF(padding.left() + padding.right(), padding.top() + padding.bottom());
}

QSize MVButton::imageSize() const
{
    // An invalid size stands for no image, which sizeHint and paintEvent both test with isValid.
    return icon().isNull() || m_imagePosition == NoImage ? QSize() : iconSize();
}

QSizeF MVButton::titleSize() const
{
    if (text().isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(font());
    return {std::ceil(metrics.horizontalAdvance(text())), std::ceil(metrics.height())};
}

QSize MVButton::sizeHint() const
{
    const QSize image = imageSize();
    return fittedSize(titleSize(), image.isValid() ? QSizeF(image) : QSizeF(0, 0), m_imagePosition, m_padding)
        .toSize();
}

void MVButton::mousePressEvent(QMouseEvent *event)
{
    // Commit whatever field is being edited before the action runs.
    if (QWidget *focus = QApplication::focusWidget(); focus && focus != this && window()->isAncestorOf(focus))
        focus->clearFocus();
    QAbstractButton::mousePressEvent(event);
}

void MVButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF content = QRectF(rect()).marginsRemoved(m_padding);
    const QSize image = imageSize();
    const QSizeF title = titleSize();
    QRectF imageRect;
    QRectF titleRect = content;
    if (image.isValid()) {
        // Centres title plus gap plus image in the content; only the ImageRight branch uses this
        // start.
        const double total = title.width() > 0 ? image.width() + 5 + title.width() : image.width();
        double x = content.left() + (content.width() - total) / 2;
        if (m_imagePosition == ImageLeft) {
            // ImageLeft pins the image to the content's left edge and gives the title the rest,
            // drawn left-aligned.
            imageRect = QRectF(content.left(), content.center().y() - image.height() / 2.0, image.width(),
                               image.height());
            titleRect = QRectF(imageRect.right() + 5, content.top(), content.right() - imageRect.right() - 5,
                               content.height());
        } else if (m_imagePosition == ImageRight) {
            titleRect = QRectF(x, content.top(), title.width(), content.height());
            imageRect = QRectF(titleRect.right() + 5, content.center().y() - image.height() / 2.0, image.width(),
                               image.height());
        } else {
            // Only, Below, Above and Overlaps all centre the image on the content, with the title
            // rect left as the whole content.
            imageRect = QRectF(content.center().x() - image.width() / 2.0, content.center().y() - image.height() / 2.0,
                               image.width(), image.height());
        }
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        icon().paint(&painter, imageRect.toRect(), Qt::AlignCenter, mode, isChecked() ? QIcon::On : QIcon::Off);
    }
    if (!text().isEmpty() && m_imagePosition != ImageOnly) {
        // A disabled title takes the half-alpha colour, the same as a pressed one.
        painter.setPen(isEnabled() ? currentTitleColor() : m_highlightTitleColor);
        const Qt::Alignment align = m_imagePosition == ImageLeft ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        painter.drawText(titleRect, int(align), text());
    }
}
