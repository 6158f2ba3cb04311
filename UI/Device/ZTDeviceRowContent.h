#pragma once

#include "Model/Device/ZTDeviceModel.h"

#include <QColor>
#include <QPixmap>
#include <QString>

class QLabel;

// What a server's row says in both device lists (the newer list and the
// older device page): name, ID, address, the account with its role and,
// while the server is not connected, the reason; and the delete request of
// the row's menu. The rows keep their own look and status badge.
struct ZTDeviceRowContent
{
    QString name;
    QString productID;
    QString address;
    // The whole address where a row may cut it (IPv6); empty otherwise.
    QString addressTip;
    QString user;
    // The status text, shown while the server is not connected.
    QString reason;
    bool connected = false;

    static ZTDeviceRowContent ofDevice(const ZTDeviceModelPtr &device);
    // "name(type)" or the name alone.
    static QString userText(const ZTDeviceModel &device);

    // Fills a row's labels. The reason label gets the whole reason as its
    // text, tip and reading (a row that cuts it on screen keeps those whole)
    // and is hidden while connected.
    void showIn(QLabel *nameLabel, QLabel *IDLabel, QLabel *IPLabel, QLabel *userLabel, QLabel *reasonLabel) const;

    // Posts the delete request for the server (nothing without one).
    static void askDelete(const ZTDeviceModelPtr &device);

    // The server picture cut round to `side` points with a 1-point ring,
    // drawn at `pixelRatio`.
    static QPixmap roundPicture(const QPixmap &picture, int side, qreal pixelRatio, const QColor &ring);

    bool operator==(const ZTDeviceRowContent &) const = default;
};
