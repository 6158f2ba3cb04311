/*
 * Paints one drawing tool tile: a rounded plate with the tool's 24 px icon centred on it. When the
 * tile is selected, both the plate and the icon switch to their selected look. The tile repaints
 * when its type changes and when the application appearance changes. imageNameForType maps the
 * type number to the icon name.
 */
#include "PageEditor/Older/ZTGraffitiTypeItem.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"
#include "PageEditor/MVEditFaxPageSegmentIcons.h"

#include <QPainter>
#include <QPainterPath>

ZTGraffitiTypeItem::ZTGraffitiTypeItem(QWidget *parent)
    : ZTEditorCollectionItem(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Observing the appearance manager makes the plate's light or dark fill repaint on a theme
    // change.
    KKAppearanceManager::shared()->addObserver(this, [this] { update(); });
}

void ZTGraffitiTypeItem::setGraffitiType(int type)
{
    m_graffitiType = type;
    update();
}

QString ZTGraffitiTypeItem::imageNameForType(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("graffiti_line");
    case 2:
        return QStringLiteral("graffiti_rectangle");
    case 3:
        return QStringLiteral("graffiti_circle");
    case 4:
        return QStringLiteral("graffiti_eraser");
    default:
        // Type 0 and any value outside 1 to 4 show the brush.
        return QStringLiteral("graffiti_brush");
    }
}

void ZTGraffitiTypeItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px inset keeps the plate's antialiased edge inside the widget.
    const QRectF plate = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(plate, 6, 6);
    const bool light = KKIsLightAppearance();
    if (isSelected())
        painter.fillPath(path, QColor::fromRgb(ZTColor::kAccent));
    else
        painter.fillPath(path, light ? QColor(0, 0, 0, 14) : QColor(255, 255, 255, 20));
    const QString name = imageNameForType(m_graffitiType);
    // The selected icon variant is used on the accent plate.
    const QIcon icon = isSelected() ? MVEditFaxPageSegmentIcons::selectedIcon(name)
                                    : MVEditFaxPageSegmentIcons::normalIcon(name);
    const QSize iconSize(24, 24);
    QRect target(QPoint(0, 0), iconSize);
    target.moveCenter(rect().center());
    icon.paint(&painter, target);
}
