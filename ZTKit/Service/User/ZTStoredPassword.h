#pragma once

#include <functional>

class ZTUserModel;

// What of an account's password reaches its row: a cloud account keeps its
// (encrypted) password in the row only while it remembers the password. The
// object keeps it for the running session either way.
namespace ZTStoredPassword {

// Runs a write of the account's row (update, insert or save) with the
// password the row may hold, then puts the object's password back.
bool write(ZTUserModel &user, const std::function<bool()> &write);

} // namespace ZTStoredPassword
