#pragma once

#include <QString>

// One number for every session outcome and server connection state, shared by
// every session, failure callback and the device record's connection status.
namespace ZTSessionStatus {

enum : int {
    Disconnected = 0,        // the connection ended without an error
    ConnectedLocally = 2,
    ConnectedRemotely = 3,
    ClosedByServer = 4,
    NetworkUnreachable = 5,
    ServerNotFound = 6,      // address lookup asked for a server without ID
    ConnectionFailed = 7,    // any other connection failure, time-outs included
    WrongServer = 8,         // the greeting names another server (or none)
    UserNotFound = 9,        // also: no account or no stored password
    WrongPassword = 10,
    RemoteLoginRefused = 11,
    LoginRefused = 12,
    AddressLookupFailed = 13,
    FaxNotRemoved = 14,
    ServerAlreadyAdded = 15,
    Unassigned = 16,
    StatusPollBusy = 17,
    CommandFailed = 18,
};

// The localisation key of a status; "tips_connect_device_failed" outside 2..18.
QString messageKey(int status);
// The localised message of a status.
QString message(int status);

} // namespace ZTSessionStatus
