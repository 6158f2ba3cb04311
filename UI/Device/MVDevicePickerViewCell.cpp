/*
 * Shows one server in the send-device picker. setDevice fills three labels and a small dot, and
 * updateStatus recolours the dot from the server's lines status. A notification observer repeats
 * updateStatus whenever this row's own server reports new information. The layout is recomputed
 * from the row's height on each resize.
 */
#include "Device/MVDevicePickerViewCell.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QLabel>
#include <QPointer>

namespace {

// Labels use plain text, so a server name or address is never read as markup.
QLabel *makeLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

MVDevicePickerViewCell::MVDevicePickerViewCell(QWidget *parent)
    : KKSimpleTableViewCell(parent)
{
}

void MVDevicePickerViewCell::initSubviews()
{
    m_nameLabel = makeLabel(this);
    m_idLabel = makeLabel(this);
    m_ipLabel = makeLabel(this);
    m_dotView = new QWidget(this);
    m_dotView->setFixedSize(4, 4);
}

void MVDevicePickerViewCell::initCallbacks()
{
    QPointer<MVDevicePickerViewCell> self(this);
    ZTObject::observeNotification(this, kZTDeviceInfoUpdatedNotification, [self](const ZTNotification &note) {
        // Only this row's own record, not an equal one.
        if (self && self->m_device && note.object.value<ZTDeviceModelPtr>() == self->m_device)
            self->updateStatus();
    });
}

void MVDevicePickerViewCell::updateAppearance()
{
    const bool light = KKIsLightAppearance();
    QColor text = light ? QColor(0x22, 0x22, 0x22) : QColor(0xEE, 0xEE, 0xEE);
    for (QLabel *label : {m_nameLabel, m_idLabel, m_ipLabel}) {
        QPalette palette = label->palette();
        // The name is at full strength; the ID and address use the same colour at alpha 190 of
        // 255, so they look slightly dimmed.
        palette.setColor(QPalette::WindowText, label == m_nameLabel ? text : QColor(text.red(), text.green(), text.blue(), 190));
        label->setPalette(palette);
    }
}

// Status 0 is red, 1 is yellow, and any other value is green.
QColor MVDevicePickerViewCell::dotColor(quint64 linesStatus)
{
    if (linesStatus == 0)
        return ZTColor::hexColor(0xFB403E);
    if (linesStatus == 1)
        return ZTColor::hexColor(0xFFCC00);
    return ZTColor::hexColor(0x34C759);
}

void MVDevicePickerViewCell::setDevice(const ZTDeviceModelPtr &device)
{
    m_device = device;
    m_nameLabel->setText(device ? device->getDeviceName() : QString());
    m_idLabel->setText(device ? device->productID() : QString());
    m_ipLabel->setText(device ? device->getAnyIPAddress() : QString());
    updateStatus();
    layoutParts();
}

void MVDevicePickerViewCell::updateStatus()
{
    // A null server is treated as status 0, so its dot turns red.
    m_dotColor = dotColor(m_device ? m_device->linesStatus() : 0);
    m_dotView->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 2px;").arg(m_dotColor.name()));
}

void MVDevicePickerViewCell::resizeEvent(QResizeEvent *event)
{
    KKSimpleTableViewCell::resizeEvent(event);
    layoutParts();
}

void MVDevicePickerViewCell::layoutParts()
{
    // The name sits above the vertical centre and the ID and address below it, with a 2 px gap on
    // each side. For example, height 50 and a name hint of 16 put the name at y 7..23, the dot at
    // y 13..17 (level with the name's middle) and the ID from y 27.
    const int centre = height() / 2;
    const int nameHeight = m_nameLabel->sizeHint().height();
    // The name's width leaves 60 px on the right for the dot and is clamped at 0 in narrow rows.
    m_nameLabel->setGeometry(20, centre - 2 - nameHeight, std::max(0, width() - 20 - 60), nameHeight);
    m_dotView->move(width() - 20 - 4, centre - 2 - nameHeight / 2 - 2);
    const int idHeight = m_idLabel->sizeHint().height();
    // The ID gets a fixed 95 px column from x 20; the address starts at x 120 (a 5 px gap) and
    // takes the rest, less a 20 px margin.
    m_idLabel->setGeometry(20, centre + 2, 95, idHeight);
    m_ipLabel->setGeometry(120, centre + 2, std::max(0, width() - 120 - 20), idHeight);
}
