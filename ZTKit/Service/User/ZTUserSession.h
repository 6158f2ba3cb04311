#pragma once

#include <QString>
#include <memory>

class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// Posted without object as a session ends: "will" before anything closes,
// "did" once the account's row is written, before the managers close.
inline const QString kZTUserWillLogoutNotificaton = QStringLiteral("kZTUserWillLogoutNotificaton");
inline const QString kZTUserDidLogoutNotificaton = QStringLiteral("kZTUserDidLogoutNotificaton");

// Start and end of the logged-in account's session, on the main thread.
namespace ZTUserSession {

// Makes the account current on ZTDAO, loads its contacts, makes its fax and
// device managers (ZTSessionManagerFactory) and starts the device manager,
// then the fax manager. True at once when its session already runs; false
// without a DBID or when the managers cannot be made (nothing is left
// changed then). Another account's running session is logged out first, so
// its managers are closed before the new ones start.
bool start(const ZTUserModelPtr &user);

// Ends the account's session: will-logout, running cloud requests (and a
// login in flight) cancelled, auto-login off (and a cloud password the
// account does not remember emptied) in its row, did-logout, then the
// managers closed and the session's holders and address book cleared.
// The holders are only touched when this account's session is the current one.
void end(const ZTUserModelPtr &user);

} // namespace ZTUserSession
