/*
 * Gathers what one server's row shows into a plain value and puts it on a row's labels, and holds
 * two helpers the rows share: the delete request and the round server picture. ofDevice reads the
 * model once, so a row can compare the new content with the old one before touching its labels.
 */
#include "Device/ZTDeviceRowContent.h"

#include "Base/ZTPlainToolTip.h"
#include "Device/MVDeviceNotifications.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

ZTDeviceRowContent ZTDeviceRowContent::ofDevice(const ZTDeviceModelPtr &device)
{
    ZTDeviceRowContent content;
    // Without a server the row gets empty texts and connected false, so showIn would leave the
    // reason label shown but empty.
    if (!device)
        return content;
    content.name = device->name();
    content.productID = device->productID();
    content.address = device->getAnyIPAddress();
    // A dotted IPv4 address has at most 15 characters and never gets a tip; an IPv6 address such
    // as "fe80::1c2d:3e4f:5a6b" (20 characters) does.
    if (content.address.size() >= 16)
        content.addressTip = content.address;
    content.user = userText(*device);
    content.reason = device->getStatusString();
    content.connected = device->isConnected();
    return content;
}

QString ZTDeviceRowContent::userText(const ZTDeviceModel &device)
{
    const QString type = device.getUserTypeString();
    // For example, user name "ops" with type "Admin" gives "ops(Admin)"; with an empty type, only
    // "ops".
    if (!type.isEmpty())
        return QStringLiteral("%1(%2)").arg(device.userName(), type);
    return device.userName();
}

void ZTDeviceRowContent::showIn(QLabel *nameLabel, QLabel *IDLabel, QLabel *IPLabel, QLabel *userLabel,
                                QLabel *reasonLabel) const
{
    nameLabel->setText(name);
    IDLabel->setText(productID);
    IPLabel->setText(address);
    // The address may be the cloud's record of the server: plain text only.
    IPLabel->setToolTip(ZTPlainToolTip::text(addressTip));
    userLabel->setText(user);
    reasonLabel->setText(reason);
    reasonLabel->setToolTip(reason);
    reasonLabel->setAccessibleName(reason);
    reasonLabel->setHidden(connected);
}

void ZTDeviceRowContent::askDelete(const ZTDeviceModelPtr &device)
{
    // The server travels as the notification's payload; a null server posts nothing.
    if (device)
        ZTObject::postNotificationName(kZTDeviceDeleteNotification, QVariant::fromValue(device));
}

QPixmap ZTDeviceRowContent::roundPicture(const QPixmap &picture, int side, qreal pixelRatio, const QColor &ring)
{
    // The buffer is in device pixels: side 40 at ratio 1.5 gives 60 by 60 pixels, still painted in
    // 40-point coordinates.
    QPixmap round(qRound(side * pixelRatio), qRound(side * pixelRatio));
    round.setDevicePixelRatio(pixelRatio);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(clip);
    painter.drawPixmap(QRect(0, 0, side, side), picture);
    // Clipping is turned off before the ring so the ring is not cut by the same ellipse.
    painter.setClipping(false);
    painter.setPen(QPen(ring, 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen centred on the half-pixel line, with the box one smaller, keeps the whole ring
    // inside the picture.
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    return round;
}
