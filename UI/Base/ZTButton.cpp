/*
 * A custom-painted button whose look depends on its state. Titles, title colours, images, borders
 * and fills are kept in maps keyed by state, and each lookup falls back to the normal state's
 * entry and then to a default. Mouse, space key and enable changes drive a small state machine
 * (normal, hover, pressed, selected, disabled) through pointerEntered, pointerExited, pressed and
 * released, which subclasses override. released runs the stored action and then emits clicked.
 * paintEvent lays out the image and title for the current state and draws the fill, border and
 * keyboard focus ring.
 */
#include "Base/ZTButton.h"

#include "Appearance/KKDisabledButtonColors.h"
#include "Base/ZTAttributedString.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Text/ZTTextValue.h"

#include <QEnterEvent>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

// Looks for the name under ":/images/", trying SVG before PNG: "close" tries ":/images/close.svg"
// and then ":/images/close.png". When neither exists, a null icon is returned.
QIcon ZTIconNamed(const QString &name)
{
    for (const char *suffix : {".svg", ".png"}) {
        const QString path = QStringLiteral(":/images/") + name + QLatin1String(suffix);
        if (QFile::exists(path))
            return QIcon(path);
    }
    return QIcon();
}

ZTButton::ZTButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Qt's hover events are off. The hover state comes from enterEvent and leaveEvent below.
    setAttribute(Qt::WA_Hover, false);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
    setText(QStringLiteral(""));
}

QString ZTButton::keyForState(ZTButtonState state)
{
    // Each map key is the state's number as text, so every map holds at most one entry per state.
    return ZTStringFromUnsignedInteger(unsigned(state));
}

namespace {

template <class T>
void store(QHash<QString, T> &map, ZTButtonState state, const T &value, bool remove)
{
    // A null or invalid value removes the state's entry, so lookups for that state fall back to
    // the normal state again.
    if (remove)
        map.remove(ZTButton::keyForState(state));
    else
        map.insert(ZTButton::keyForState(state), value);
}

} // namespace

void ZTButton::setTitle(const QString &title, ZTButtonState state)
{
    // Readers take a button's name from its plain text, which titles by state
    // leave empty: the normal title names the button unless the screen gave
    // it a name of its own.
    if (state == ZTButtonStateNormal && text().isEmpty() &&
        (accessibleName().isEmpty() || accessibleName() == m_titleMap.value(keyForState(state))))
        setAccessibleName(title);
    // Only a null title removes the entry. An empty, non-null title is stored and shows as
    // nothing.
    store(m_titleMap, state, title, title.isNull());
    updateView();
}

void ZTButton::setTitleColor(const QColor &color, ZTButtonState state)
{
    // An explicit disabled colour, or its removal, switches off the palette-derived disabled
    // title, so the map decides from then on.
    if (state == ZTButtonStateDisabled)
        m_paletteDisabledTitle = false;
    store(m_titleColorMap, state, color, !color.isValid());
    updateView();
}

void ZTButton::setImage(const QIcon &image, ZTButtonState state)
{
    store(m_imageMap, state, image, image.isNull());
    updateView();
}

void ZTButton::setPaletteDisabledTitleColor()
{
    m_titleColorMap.remove(keyForState(ZTButtonStateDisabled));
    m_paletteDisabledTitle = true;
    updateView();
}

void ZTButton::setBorderColor(const QColor &color, ZTButtonState state)
{
    store(m_borderColorMap, state, color, !color.isValid());
    updateView();
}

void ZTButton::setBackgroundColor(const QColor &color, ZTButtonState state)
{
    if (state == ZTButtonStateDisabled)
        m_paletteDisabledFill = false;
    store(m_bgColorMap, state, color, !color.isValid());
    updateView();
}

void ZTButton::setTitle(const QString &title)
{
    setText(title);
    updateView();
}

void ZTButton::addTarget(QObject *target, Action action)
{
    // One target and action only: a second call replaces both. sendAction runs the action only
    // while a target was given and m_target still tests non-null.
    m_target = target;
    m_hasTarget = target != nullptr;
    m_action = std::move(action);
}

void ZTButton::setSelected(bool selected)
{
    // A disabled button ignores selection changes, and m_selected keeps its old value.
    if (!isEnabled())
        return;
    m_selected = selected;
    // Deselecting returns to normal even with the pointer inside, until the next entry sets hover.
    setCurrentState(selected ? ZTButtonStateSelected : ZTButtonStateNormal);
}

void ZTButton::setBorderWidth(double width)
{
    m_borderWidth = width;
    update();
}

void ZTButton::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void ZTButton::setMasksToBounds(bool masks)
{
    m_masksToBounds = masks;
    update();
}

void ZTButton::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    updateView();
}

void ZTButton::setImagePosition(ImagePosition position)
{
    m_imagePosition = position;
    // The position changes sizeHint (an image above or below adds its height), so layouts are told
    // to ask again.
    updateGeometry();
    updateView();
}

void ZTButton::setImageScaling(ImageScaling scaling)
{
    m_imageScaling = scaling;
    updateView();
}

void ZTButton::updateView()
{
    update();
}

// Tries the current state, then the normal state, and then returns a default-constructed value: a
// null icon or an invalid colour.
template <class T>
T ZTButton::lookup(const QHash<QString, T> &map) const
{
    auto found = map.constFind(keyForState(m_state));
    if (found != map.constEnd())
        return *found;
    found = map.constFind(keyForState(ZTButtonStateNormal));
    if (found != map.constEnd())
        return *found;
    return T();
}

QIcon ZTButton::getImage() const
{
    const QIcon image = lookup(m_imageMap);
    // Without a state image, the icon set through QAbstractButton is used.
    return image.isNull() ? icon() : image;
}

QString ZTButton::getTitle() const
{
    auto found = m_titleMap.constFind(keyForState(m_state));
    if (found == m_titleMap.constEnd())
        found = m_titleMap.constFind(keyForState(ZTButtonStateNormal));
    // With no title entry for the state or for normal, the plain text() is shown.
    return found != m_titleMap.constEnd() ? *found : text();
}

QColor ZTButton::getTitleColor() const
{
    // In palette mode the disabled title is taken from KKDisabledButtonColors, measured against
    // the ground it stands on.
    if (m_state == ZTButtonStateDisabled && m_paletteDisabledTitle) {
        // On the palette's fill, or on the window where the button has none.
        const QColor ground = m_paletteDisabledFill ? KKDisabledButtonColors::fill(palette())
                                                    : palette().color(QPalette::Window);
        return KKDisabledButtonColors::title(palette(), ground);
    }
    const QColor colour = lookup(m_titleColorMap);
    // Invalid colours default to black for titles, and to transparent for fills and borders, which
    // paintEvent then skips.
    return colour.isValid() ? colour : QColor(Qt::black);
}

QColor ZTButton::getBGColor() const
{
    if (m_state == ZTButtonStateDisabled && m_paletteDisabledFill)
        return KKDisabledButtonColors::fill(palette());
    const QColor colour = lookup(m_bgColorMap);
    return colour.isValid() ? colour : QColor(Qt::transparent);
}

QColor ZTButton::getBorderColor() const
{
    const QColor colour = lookup(m_borderColorMap);
    return colour.isValid() ? colour : QColor(Qt::transparent);
}

void ZTButton::setUpThemeStyle()
{
    setCornerRadius(3);
    setTitleColor(Qt::white, ZTButtonStateNormal);
    setBackgroundColor(ZTColorWithHex(ZTColor::kAccent), ZTButtonStateNormal);
    setBackgroundColor(ZTColorWithHex(ZTColor::kAccentHover), ZTButtonStateHover);
    setBackgroundColor(ZTColorWithHex(ZTColor::kAccentPressed), ZTButtonStatePressed);
    // Disabled: the palette's grey button with its disabled text (white on a
    // mid grey read 1.8:1); the accent's absence says it cannot be pressed.
    setTitleColor(QColor(), ZTButtonStateDisabled);
    setBackgroundColor(QColor(), ZTButtonStateDisabled);
    m_paletteDisabledTitle = true;
    m_paletteDisabledFill = true;
    updateView();
}

void ZTButton::setUpThemeTitleStyle()
{
    setTitleColor(ZTColorWithHex(ZTColor::kAccent), ZTButtonStateNormal);
    setTitleColor(ZTColorWithHex(ZTColor::kAccentHover), ZTButtonStateHover);
    setTitleColor(ZTColorWithHex(ZTColor::kAccentPressed), ZTButtonStatePressed);
    // Disabled: the palette's disabled text, 4.5:1 on the window it stands on.
    setTitleColor(QColor(), ZTButtonStateDisabled);
    m_paletteDisabledTitle = true;
    updateView();
}

void ZTButton::setUpDarkTitleStyle()
{
    setTitleColor(Qt::white, ZTButtonStateNormal);
    setTitleColor(Qt::white, ZTButtonStateHover);
    setTitleColor(Qt::white, ZTButtonStatePressed);
    // Disabled: the palette's disabled text, 4.5:1 on the window it stands on.
    setTitleColor(QColor(), ZTButtonStateDisabled);
    m_paletteDisabledTitle = true;
    updateView();
}

void ZTButton::setCurrentState(ZTButtonState state)
{
    m_state = state;
    updateView();
}

void ZTButton::sendAction()
{
    // The action needs all three: a callable action, a target given, and a target still present.
    if (m_action && m_hasTarget && m_target)
        m_action(this);
}

// Pointer and press handling: the transition table of the state machine.

void ZTButton::pointerEntered()
{
    m_mouseInside = true;
    // A selected button keeps its selected look while the pointer crosses it.
    if (isEnabled() && !m_selected)
        setCurrentState(ZTButtonStateHover);
}

void ZTButton::pointerExited()
{
    m_mouseInside = false;
    if (isEnabled() && !m_selected)
        setCurrentState(ZTButtonStateNormal);
}

void ZTButton::pressed()
{
    if (!isEnabled())
        return;
    // Pressing a selected button never changes its state. When repeated selection is allowed, it
    // only repaints.
    if (m_selected) {
        if (m_canRepeatedSelection)
            updateView();
        return;
    }
    setCurrentState(ZTButtonStatePressed);
}

void ZTButton::released(bool inside)
{
    m_mouseInside = inside;
    // A selected button ignores the release unless repeated selection is allowed, and then neither
    // the action nor clicked is sent.
    if (!isEnabled() || (m_selected && !m_canRepeatedSelection))
        return;
    // The state first: the action may disable, select or delete-later this button.
    if (!m_selected)
        m_state = m_mouseInside ? ZTButtonStateHover : ZTButtonStateNormal;
    updateView();
    if (m_mouseInside) {
        // clicked is emitted by hand with false, and only if the action left the button alive.
        QPointer<ZTButton> guard(this);
        sendAction();
        if (guard)
            emit clicked(false);
    }
}

void ZTButton::enterEvent(QEnterEvent *event)
{
    pointerEntered();
    event->accept();
}

void ZTButton::leaveEvent(QEvent *event)
{
    // While a press is held, leaving does not count as an exit here. mouseMoveEvent decides exit
    // and entry from the position instead.
    if (!m_tracking)
        pointerExited();
    event->accept();
}

void ZTButton::mousePressEvent(QMouseEvent *event)
{
    // Every mouse event is accepted, whatever the button, so none of them passes on to the parent
    // widget.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_tracking = true;
    // The inside flag is taken at the press, so the first move only acts when it crosses the edge.
    m_mouseInside = rect().contains(event->position().toPoint());
    pressed();
}

void ZTButton::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_tracking)
        return;
    // While the button is held, leaving and coming back count as exit and entry.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside == m_mouseInside)
        return;
    if (inside)
        pointerEntered();
    else
        pointerExited();
}

void ZTButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release with no left press of this button before it is ignored.
    if (event->button() != Qt::LeftButton || !m_tracking)
        return;
    m_tracking = false;
    released(rect().contains(event->position().toPoint()));
}

void ZTButton::keyPressEvent(QKeyEvent *event)
{
    // Space acts as a press with the pointer inside. Auto-repeat is skipped so holding the key
    // does not press again, and QAbstractButton's own space handling never sees the key.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_tracking = true;
        m_mouseInside = true;
        pressed();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ZTButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_tracking) {
        m_tracking = false;
        released(true);
        // released(true) left the hover state. When the pointer is elsewhere, it is taken back to
        // normal.
        if (!underMouse() && !m_selected && isEnabled())
            pointerExited();
        event->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

void ZTButton::focusInEvent(QFocusEvent *event)
{
    // The ring shows only for keyboard focus, not for a window's first control.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void ZTButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Any enable change ends a press in progress.
        m_tracking = false;
        // Re-enabling leaves disabled for selected, hover or normal, going by what is known about
        // the pointer.
        if (!isEnabled())
            setCurrentState(ZTButtonStateDisabled);
        else if (m_state == ZTButtonStateDisabled)
            setCurrentState(m_selected ? ZTButtonStateSelected
                                       : (m_mouseInside ? ZTButtonStateHover : ZTButtonStateNormal));
        else
            updateView();
    } else if (event->type() == QEvent::FontChange) {
        // The font sets the sizeHint's width and height, so the geometry is refreshed.
        updateGeometry();
        updateView();
    }
}

namespace {

// The gap in pixels between image and title, used both when painting and in sizeHint.
constexpr double kImageSpacing = 4;

QSizeF fittedImageSize(const QIcon &icon, const QSizeF &room, ZTButton::ImageScaling scaling)
{
    // The natural size is asked for within 256 x 256. An empty size means no image is drawn.
    QSizeF natural = icon.actualSize(QSize(256, 256));
    if (natural.isEmpty())
        return {};
    // Vector artwork reports the requested size; prefer what fits the room.
    switch (scaling) {
    case ZTButton::ScaleAxesIndependently:
        return room;
    case ZTButton::ScaleNone:
        // Each axis is bounded on its own, so the ratio may change: 30 x 10 in 20 x 20 gives 20 x
        // 10.
        return natural.boundedTo(room);
    case ZTButton::ScaleProportionallyUpOrDown:
        return natural.scaled(room, Qt::KeepAspectRatio);
    default:
        // The default only shrinks, keeping the ratio: 32 x 32 in a 16 x 40 room gives 16 x 16,
        // and 10 x 10 stays 10 x 10.
        return natural.width() > room.width() || natural.height() > room.height()
                   ? natural.scaled(room, Qt::KeepAspectRatio)
                   : natural;
    }
}

} // namespace

void ZTButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds(rect());
    // A missing "ztScale" property means 1. A value other than 1 and above 0 scales the whole
    // drawing about the centre, so 1.05 grows it by 5 % on every side of the middle.
    const double scale = property("ztScale").isValid() ? property("ztScale").toDouble() : 1.0;
    if (scale != 1.0 && scale > 0) {
        painter.translate(bounds.center());
        painter.scale(scale, scale);
        painter.translate(-bounds.center());
    }
    QPainterPath shape;
    shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    // The rounded shape clips when masking is on or the corners are rounded, so neither the fill
    // nor the image spills past the corners.
    if (m_masksToBounds || m_cornerRadius > 0)
        painter.setClipPath(shape);
    const QColor background = getBGColor();
    if (background.alpha() > 0)
        painter.fillPath(shape, background);

    const QIcon image = m_imagePosition == NoImage ? QIcon() : getImage();
    const ZTAttributedString title = ZTAttributedString::attrStringWithFont(
        m_imagePosition == ImageOnly ? QString() : getTitle(), font(), m_alignment, getTitleColor());
    // The content area is inset by the border width on every side.
    const QRectF content = bounds.adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    QRectF imageRect, titleRect = content;
    if (!image.isNull()) {
        QSizeF room = content.size();
        const QSizeF textSize = title.isEmpty() ? QSizeF() : title.size();
        if (!title.isEmpty()) {
            // A title beside or above the image takes its own size plus the gap from the image's
            // room, never leaving less than 0.
            if (m_imagePosition == ImageLeft || m_imagePosition == ImageRight)
                room.setWidth(std::max(0.0, content.width() - textSize.width() - kImageSpacing));
            else if (m_imagePosition == ImageAbove || m_imagePosition == ImageBelow)
                room.setHeight(std::max(0.0, content.height() - textSize.height() - kImageSpacing));
        }
        const QSizeF imageSize = fittedImageSize(image, room, m_imageScaling);
        imageRect = QRectF(QPointF(), imageSize);
        imageRect.moveCenter(content.center());
        if (!title.isEmpty()) {
            // The image, gap and title are centred together, with the title capped at the content
            // width. For a 100-wide content, a 16-wide image and a 60-wide title, the total is 80,
            // so the image starts at 10 and the title at 30.
            const double total = imageSize.width() + kImageSpacing + std::min(textSize.width(), content.width());
            const double totalHeight = imageSize.height() + kImageSpacing + textSize.height();
            switch (m_imagePosition) {
            case ImageLeft:
                imageRect.moveLeft(content.center().x() - total / 2);
                titleRect = QRectF(imageRect.right() + kImageSpacing, content.top(),
                                   content.right() - imageRect.right() - kImageSpacing, content.height());
                break;
            case ImageRight:
                // The title takes the left part of the centred group, and the image follows it
                // after the gap.
                titleRect = QRectF(content.center().x() - total / 2, content.top(),
                                   total - imageSize.width() - kImageSpacing, content.height());
                imageRect.moveLeft(titleRect.right() + kImageSpacing);
                break;
            case ImageAbove:
                // The pair is centred vertically: a 16-high image over a 14-high title in 60 of
                // height gives a total of 34, so the image starts at 13 and the title at 33.
                imageRect.moveTop(content.center().y() - totalHeight / 2);
                titleRect = QRectF(content.left(), imageRect.bottom() + kImageSpacing, content.width(),
                                   textSize.height());
                break;
            case ImageBelow:
                titleRect = QRectF(content.left(), content.center().y() - totalHeight / 2, content.width(),
                                   textSize.height());
                imageRect.moveTop(titleRect.bottom() + kImageSpacing);
                break;
            default:
                break;
            }
        }
        // The image is painted into the pixel-aligned rectangle of its fitted size.
        image.paint(&painter, imageRect.toAlignedRect(), Qt::AlignCenter, QIcon::Normal, QIcon::On);
    }
    title.draw(painter, titleRect);

    const QColor border = getBorderColor();
    if (m_borderWidth > 0 && border.alpha() > 0) {
        // The border and the ring are drawn without the clip so the rounded mask does not cut
        // them. Insetting by half the pen width keeps the stroke inside the bounds.
        painter.setClipping(false);
        painter.setPen(QPen(border, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        const double inset = m_borderWidth / 2;
        painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), m_cornerRadius, m_cornerRadius);
    }
    if (hasFocus() && m_keyboardFocus) {
        painter.setClipping(false);
        // The ring is the palette highlight at 60 % opacity, 2 pixels wide, following the button's
        // corners.
        QColor ring = palette().color(QPalette::Highlight);
        ring.setAlphaF(0.6);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), m_cornerRadius, m_cornerRadius);
    }
}

QSize ZTButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QString title = getTitle();
    // The hint uses iconSize, not the fitted image size. A title adds 24 of padding and the line
    // height adds 10. An image beside a title adds the gap, and an image alone adds 8. With a
    // 16-high font and a 16-wide icon only, this gives a width of 24 and a height of 26, and the
    // square below returns 26 x 26.
    int width = title.isEmpty() || m_imagePosition == ImageOnly ? 0 : metrics.horizontalAdvance(title) + 24;
    int height = metrics.height() + 10;
    const QIcon image = getImage();
    if (!image.isNull() && m_imagePosition != NoImage) {
        const QSize imageSize = iconSize();
        if (m_imagePosition == ImageAbove || m_imagePosition == ImageBelow)
            height += imageSize.height() + int(kImageSpacing);
        else
            width += imageSize.width() + (width > 0 ? int(kImageSpacing) : 8);
    }
    return QSize(std::max(width, height), height);
}
