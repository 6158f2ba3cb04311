#pragma once

#include <QString>

// Why a request to an outside service failed. The message is for the log and
// the developer; it never carries the request body.
struct ZTHTTPError
{
    enum class Kind {
        Transport,   // no connection, TLS refused, connection dropped, reply too large
        TimedOut,    // no data for the request's time-out
        HTTPStatus,  // a status outside 200..299
        InvalidJSON, // a JSON reply was expected and the body is not a JSON object
    };

    Kind kind = Kind::Transport;
    int httpStatus = 0; // the reply's status when one arrived, else 0
    QString message;
};
