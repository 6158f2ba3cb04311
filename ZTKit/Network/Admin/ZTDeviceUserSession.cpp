#include "Network/Admin/ZTDeviceUserSession.h"

#include "Expand/Text/ZTString.h"
#include "Model/Setting/ZTSettingBody.h"

ZTDeviceUserSession *ZTDeviceUserSession::operation(const std::shared_ptr<ZTAdminDevice> &device, Option option,
                                                    const ZTDeviceUserModel &user, FailureBlock failure)
{
    auto *session = sessionForDevice<ZTDeviceUserSession>(device, option);
    session->m_user = user;
    session->setFailureBlock(std::move(failure));
    return session;
}

ZTDeviceUserSession *ZTDeviceUserSession::getUserNamesFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                 UserNamesBlock success, FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = operation(device, UserNames, {}, std::move(failure));
    session->m_getUserNamesBlock = std::move(success);
    session->start();
    return session;
}

ZTDeviceUserSession *ZTDeviceUserSession::getUserListFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                                UserListBlock success, FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = operation(device, UserList, {}, std::move(failure));
    session->m_getUserListBlock = std::move(success);
    session->start();
    return session;
}

ZTDeviceUserSession *ZTDeviceUserSession::getUserInfoWithName(const QString &name,
                                                              const std::shared_ptr<ZTAdminDevice> &device,
                                                              UserInfoBlock success, FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = operation(device, UserInfo, ZTDeviceUserModel::userWithName(name), std::move(failure));
    session->m_getUserInfoBlock = std::move(success);
    session->start();
    return session;
}

ZTDeviceUserSession *ZTDeviceUserSession::addUser(const ZTDeviceUserModel &user,
                                                  const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                                                  FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = operation(device, AddUser, user, std::move(failure));
    session->setSuccessBlock(std::move(success));
    session->start();
    return session;
}

ZTDeviceUserSession *ZTDeviceUserSession::deleteUser(const ZTDeviceUserModel &user,
                                                     const std::shared_ptr<ZTAdminDevice> &device,
                                                     SuccessBlock success, FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = operation(device, DeleteUser, user, std::move(failure));
    session->setSuccessBlock(std::move(success));
    session->start();
    return session;
}

ZTDeviceUserSession *ZTDeviceUserSession::updateUser(const ZTDeviceUserModel &user,
                                                     const std::shared_ptr<ZTAdminDevice> &device,
                                                     SuccessBlock success, FailureBlock failure)
{
    if (!success || !device)
        return nullptr;
    auto *session = operation(device, ModifyUser, user, std::move(failure));
    session->setSuccessBlock(std::move(success));
    session->start();
    return session;
}

QString ZTDeviceUserSession::userCommand(const QString &action, const QString &name)
{
    ZTSettingBody body(action);
    body.setText("USER_NAME", name);
    return body.string();
}

QString ZTDeviceUserSession::commandText(quint64 option) const
{
    switch (option) {
    case UserNames:
    case UserList:
        return QStringLiteral("<ACTION>GET_USER_LIST</ACTION>");
    case UserInfo:
        return userCommand(QStringLiteral("GET_USER_INFO"), m_user.name());
    case AddUser:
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
    return tag == long(commandOptions()) || (commandOptions() == UserList && tag == long(UserListDetails));
}

bool ZTDeviceUserSession::reassemblesReply(long tag) const
{
    return tag == long(UserNames) || tag == long(UserList) || tag == long(UserListDetails) || tag == long(ModifyUser);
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
        const UserInfoBlock success = std::exchange(m_getUserInfoBlock, nullptr);
        setFailureBlock(nullptr);
        success(accepted ? std::optional(m_user) : std::nullopt);
        close();
        return;
    }
    if (!accepted) {
        refuse();
        return;
    }
    const QStringList names =
        ZTString::valueForKey(reply, QStringLiteral("USER_LIST")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    switch (tag) {
    case UserNames: {
        const UserNamesBlock success = std::exchange(m_getUserNamesBlock, nullptr);
        setFailureBlock(nullptr);
        success(names);
        close();
        return;
    }
    case UserList:
        m_userList.clear();
        for (const QString &name : names)
            m_userList.append(ZTDeviceUserModel::userWithName(name));
        m_userInfoIndex = 0;
        readNextDetails();
        return;
    case UserListDetails:
        if (m_userInfoIndex < m_userList.size())
            m_userList[m_userInfoIndex].updateWithString(reply);
        ++m_userInfoIndex;
        readNextDetails();
        return;
    default:
        performSuccessBlock();
        close();
        return;
    }
}

void ZTDeviceUserSession::readNextDetails()
{
    if (m_userInfoIndex >= m_userList.size()) {
        const UserListBlock success = std::exchange(m_getUserListBlock, nullptr);
        setFailureBlock(nullptr);
        success(m_userList);
        close();
        return;
    }
    sendCommand(userCommand(QStringLiteral("GET_USER_INFO"), m_userList.at(m_userInfoIndex).name()),
                long(UserListDetails));
}
