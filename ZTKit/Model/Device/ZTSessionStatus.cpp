/*
 * Maps a session status to a localisation key and looks that key up. Several statuses share one
 * key. Any value without a case, among them Disconnected, ClosedByServer, NetworkUnreachable,
 * ConnectionFailed and AddressLookupFailed, gets the generic connection-failure key.
 */
#include "Model/Device/ZTSessionStatus.h"

#include "Expand/Language/ZTLocalizedString.h"

namespace ZTSessionStatus {

QString messageKey(int status)
{
    switch (status) {
    case ConnectedLocally:
    case ConnectedRemotely:
        return QStringLiteral("text_connected");
    case ServerNotFound:
        return QStringLiteral("tips_failed_to_find_device");
    case WrongServer:
        return QStringLiteral("tips_device_id_not_match");
    case UserNotFound:
    // UserNotFound and WrongPassword give one message, so the user is not told which of the two
    // was wrong.
    case WrongPassword:
        return QStringLiteral("text_account_or_pwd_is_incorrect");
    case RemoteLoginRefused:
        return QStringLiteral("tips_remote_login_refuse");
    case LoginRefused:
        return QStringLiteral("tips_device_permission_verify_failed");
    case FaxNotRemoved:
        return QStringLiteral("text_remove_fax_failed");
    case ServerAlreadyAdded:
        return QStringLiteral("tips_this_device_has_been_added");
    case CommandFailed:
        return QStringLiteral("tips_unknown_error");
    default:
        return QStringLiteral("tips_connect_device_failed");
    }
}

QString message(int status)
{
    // For example, message(WrongPassword) looks up "text_account_or_pwd_is_incorrect", while
    // message(5) looks up "tips_connect_device_failed".
    return ZTLocalizedString(messageKey(status));
}

} // namespace ZTSessionStatus
