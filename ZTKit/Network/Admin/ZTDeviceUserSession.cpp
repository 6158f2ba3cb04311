/*
 * Handles a server's user accounts: listing names, listing users with their details, reading one
 * user, and adding, deleting or modifying one. Each public entry starts a session with its option
 * and stores the callback and any user it needs, and commandText turns the option into the
 * command. A detailed list is a chain on one connection. The list reply fills m_userList, then
 * GET_USER_INFO goes out for each entry in turn under UserListDetails, and the whole list is
 * delivered once the index passes the end.
 */
#include "Network/Admin/ZTDeviceUserSession.h"

#include "Expand/Text/ZTString.h"
#include "Model/Setting/ZTSettingBody.h"

ZTDeviceUserSession *ZTDeviceUserSession::getUserNamesFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                 UserNamesBlock success, FailureBlock failure)
{
    // The names and detailed-list entries differ only in option and callback. Both send the same
    // list command.
    return startSession<ZTDeviceUserSession>(device, UserNames, bool(success), std::move(failure),
                                             [&](ZTDeviceUserSession &s) { s.m_getUserNamesBlock = std::move(success); });
}

ZTDeviceUserSession *ZTDeviceUserSession::getUserListFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                UserListBlock success, FailureBlock failure)
{
    return startSession<ZTDeviceUserSession>(device, UserList, bool(success), std::move(failure),
                                             [&](ZTDeviceUserSession &s) { s.m_getUserListBlock = std::move(success); });
}

ZTDeviceUserSession *ZTDeviceUserSession::getUserInfoWithName(const QString &name,
                                                              const std::shared_ptr<ZTAdminDevice> &device,
                                                              UserInfoBlock success, FailureBlock failure)
{
    return startSession<ZTDeviceUserSession>(device, UserInfo, bool(success), std::move(failure),
                                             [&](ZTDeviceUserSession &s) {
                                                 // Only the name is known at this point; the accepted
                                                 // reply fills in the rest of the user.
                                                 s.m_user = ZTDeviceUserModel::userWithName(name);
                                                 s.m_getUserInfoBlock = std::move(success);
                                             });
}

// Shared by add, delete and update. The option chooses the command, and the success block takes no
// result.
ZTDeviceUserSession *ZTDeviceUserSession::change(Option option, const ZTDeviceUserModel &user,
                                                 const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                                                 FailureBlock failure)
{
    return startSession<ZTDeviceUserSession>(device, option, bool(success), std::move(failure),
                                             [&](ZTDeviceUserSession &s) {
                                                 s.m_user = user;
                                                 s.setSuccessBlock(std::move(success));
                                             });
}

ZTDeviceUserSession *ZTDeviceUserSession::addUser(const ZTDeviceUserModel &user,
                                                  const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                                                  FailureBlock failure)
{
    return change(AddUser, user, device, std::move(success), std::move(failure));
}

ZTDeviceUserSession *ZTDeviceUserSession::deleteUser(const ZTDeviceUserModel &user,
                                                     const std::shared_ptr<ZTAdminDevice> &device,
                                                     SuccessBlock success, FailureBlock failure)
{
    return change(DeleteUser, user, device, std::move(success), std::move(failure));
}

ZTDeviceUserSession *ZTDeviceUserSession::updateUser(const ZTDeviceUserModel &user,
                                                     const std::shared_ptr<ZTAdminDevice> &device,
                                                     SuccessBlock success, FailureBlock failure)
{
    return change(ModifyUser, user, device, std::move(success), std::move(failure));
}

QString ZTDeviceUserSession::userCommand(const QString &action, const QString &name)
{
    // The body holds the action plus a single USER_NAME field. It serves both the single user read
    // and each step of the detailed list.
    ZTSettingBody body(action);
    body.setText("USER_NAME", name);
    return body.string();
}

QString ZTDeviceUserSession::commandText(quint64 option) const
{
    switch (option) {
    // Both lists start with the same command. Only the handling of the reply tells them apart.
    case UserNames:
    case UserList:
        return QStringLiteral("<ACTION>GET_USER_LIST</ACTION>");
    case UserInfo:
        // Looks up the name stored by getUserInfoWithName.
        return userCommand(QStringLiteral("GET_USER_INFO"), m_user.name());
    case AddUser:
        // Add and modify send the whole user, while delete sends only its name.
        return m_user.stringWithCommand(ZTDeviceUserModel::Command::Add);
    case DeleteUser:
        return userCommand(QStringLiteral("DELETE_USER"), m_user.name());
    case ModifyUser:
        return m_user.stringWithCommand(ZTDeviceUserModel::Command::Modify);
    default:
        return {};
    }
}

bool ZTDeviceUserSession::isCommandTag(long tag) const
{
    // Detail reads go out under UserListDetails while the option stays UserList, so that tag is
    // accepted only during a detailed list.
    return tag == long(commandOptions()) || (commandOptions() == UserList && tag == long(UserListDetails));
}

void ZTDeviceUserSession::loginDeviceSuccessWithStatus(int status)
{
    // A login after a lost connection starts the detailed list afresh.
    m_userList.clear();
    m_userInfoIndex = 0;
    ZTAdminCommandSession::loginDeviceSuccessWithStatus(status);
}

void ZTDeviceUserSession::didReceiveReply(const QString &reply, long tag)
{
    const bool accepted = isAccepted(reply);
    if (tag == long(UserInfo)) {
        // An unknown account still answers success, without an account.
        m_user.updateWithString(reply);
        // An accepted reply gives the updated user, and a refused one gives nullopt to the same
        // callback. A user read therefore never reaches the failure callback, though m_user is
        // updated either way.
        deliver(m_getUserInfoBlock, accepted ? std::optional(m_user) : std::nullopt);
        close();
        return;
    }
    if (!accepted) {
        refuse();
        return;
    }
    // Read for each accepted reply, though only the two list tags use it. Empty parts are dropped,
    // so "a,,b" gives a and b, and an empty USER_LIST gives no names.
    const QStringList names =
        ZTString::valueForKey(reply, QStringLiteral("USER_LIST")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    switch (tag) {
    case UserNames: {
        deliver(m_getUserNamesBlock, names);
        close();
        return;
    }
    case UserList:
        // Rebuilt from the reply, with each user holding only its name until its details arrive.
        m_userList.clear();
        for (const QString &name : names)
            m_userList.append(ZTDeviceUserModel::userWithName(name));
        m_userInfoIndex = 0;
        // With no names, this delivers an empty list at once.
        readNextDetails();
        return;
    case UserListDetails:
        // The bounds check guards the update, and the index advances regardless, so the chain
        // always moves on.
        if (m_userInfoIndex < m_userList.size())
            m_userList[m_userInfoIndex].updateWithString(reply);
        ++m_userInfoIndex;
        readNextDetails();
        return;
    default:
        // AddUser, DeleteUser and ModifyUser land here, where an accepted reply means done.
        performSuccessBlock();
        close();
        return;
    }
}

void ZTDeviceUserSession::readNextDetails()
{
    // Example: for two names, reads go out at index 0 and then 1. The second reply raises the
    // index to 2, which reaches the size, so the list is delivered and the session closes.
    if (m_userInfoIndex >= m_userList.size()) {
        deliver(m_getUserListBlock, m_userList);
        close();
        return;
    }
    // Tagged UserListDetails so that its reply takes the details branch rather than the list
    // branch.
    sendCommand(userCommand(QStringLiteral("GET_USER_INFO"), m_userList.at(m_userInfoIndex).name()),
                long(UserListDetails));
}
