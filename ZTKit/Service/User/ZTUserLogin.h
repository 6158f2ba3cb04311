#pragma once

#include "Service/Cloud/ZTCloudService.h"

#include <QString>
#include <functional>
#include <memory>

class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// The login of an account typed into (or picked on) a login form: the cloud
// account service first, then, for a local account the service does not know
// or cannot be reached for, the local account table. A successful login
// starts the account's session before it reports.
//
// Result codes: 0 logged in (with the account whose session runs); 1 an
// unusable reply, a row that could not be stored or a session that could not
// start; 2 a cloud account without a reply; 1005 wrong password; 1006 no such
// account. Main thread only; the result comes once, unless the login is
// cancelled: by a newer login, or by a logout.
namespace ZTUserLogin {

using Result = std::function<void(quint64 code, const ZTUserModelPtr &user)>;

void login(const ZTUserModelPtr &model, Result result);
// Ends the login in flight, if any, without a result.
void cancel();
bool isRunning();

// The users/login parameters of a login model ("type", "number" or "email",
// "password").
ZTCloudService::Parameters loginParameters(const ZTUserModel &model);
// The account a local login names, when it may log in: 0 and the account,
// or the failure code (the model is handed back with 1005 and 1006 from the
// table, as the screens expect).
void localLogin(const ZTUserModelPtr &model, const Result &result);
// Whether a password is right for the stored form of a local account: the
// seeded digest or the cipher text of the password, or the password itself
// when the row keeps it in the clear. A typed password never matches a
// stored digest or cipher text by equality; a remembered one (the stored
// form the form carries) does.
bool localPasswordMatches(const QString &stored, const QString &password, bool typed);

} // namespace ZTUserLogin
