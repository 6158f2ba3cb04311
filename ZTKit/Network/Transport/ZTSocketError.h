#pragma once

#include <QAbstractSocket>
#include <QString>

// Why a connection ended. A connection that ended without an error (an orderly
// close of our own) carries no ZTSocketError at all (std::nullopt).
struct ZTSocketError
{
    QAbstractSocket::SocketError code = QAbstractSocket::UnknownSocketError;
    QString message;
};
