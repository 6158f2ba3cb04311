/*
 * Declares the session that lists, reads, adds, deletes and modifies a server's user accounts,
 * each operation named by an Option value that serves as its command tag. Each static factory
 * answers a new session or nullptr, and keeps its own kind of success callback in one of the three
 * block fields. The overridden commandText, isCommandTag, loginDeviceSuccessWithStatus and
 * didReceiveReply hooks then run the exchange with the server. m_user, m_userList and
 * m_userInfoIndex are state the session keeps between replies.
 */
#pragma once

#include "Model/Setting/ZTDeviceUserModel.h"
#include "Network/Admin/ZTAdminCommandSession.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// Lists, reads, adds, modifies and deletes the user accounts of a server: one
// session per operation (the detailed list reads one account after another).
class ZTDeviceUserSession : public ZTAdminCommandSession
{
    Q_OBJECT

public:
    // The values 7000 to 7006 are used as command tags. The other admin sessions shown use 7007
    // and 7008 (fax), 7009 and 7010 (SMTP), and 7011 and 7012 (network), so these numbers sit in a
    // range none of them uses.
    enum Option : quint64 {
        UserNames = 7000,
        UserList = 7001,
        UserListDetails = 7002,
        UserInfo = 7003,
        AddUser = 7004,
        DeleteUser = 7005,
        ModifyUser = 7006,
    };

    using UserNamesBlock = std::function<void(const QStringList &names)>;
    using UserListBlock = std::function<void(const QList<ZTDeviceUserModel> &users)>;
    // No account when the server does not know the name.
    using UserInfoBlock = std::function<void(const std::optional<ZTDeviceUserModel> &user)>;

    // Each does nothing without a success callback (and answers nullptr).
    static ZTDeviceUserSession *getUserNamesFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                       UserNamesBlock success, FailureBlock failure);
    static ZTDeviceUserSession *getUserListFromDevice(const std::shared_ptr<ZTAdminDevice> &device,
                                                      UserListBlock success, FailureBlock failure);
    static ZTDeviceUserSession *getUserInfoWithName(const QString &name, const std::shared_ptr<ZTAdminDevice> &device,
                                                    UserInfoBlock success, FailureBlock failure);
    static ZTDeviceUserSession *addUser(const ZTDeviceUserModel &user, const std::shared_ptr<ZTAdminDevice> &device,
                                        SuccessBlock success, FailureBlock failure);
    static ZTDeviceUserSession *deleteUser(const ZTDeviceUserModel &user,
                                           const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                                           FailureBlock failure);
    static ZTDeviceUserSession *updateUser(const ZTDeviceUserModel &user,
                                           const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                                           FailureBlock failure);

    // The command naming one account ("GET_USER_INFO", "DELETE_USER").
    static QString userCommand(const QString &action, const QString &name);

protected:
    QString commandText(quint64 option) const override;
    bool isCommandTag(long tag) const override;
    void loginDeviceSuccessWithStatus(int status) override;
    void didReceiveReply(const QString &reply, long tag) override;

private:
    static ZTDeviceUserSession *change(Option option, const ZTDeviceUserModel &user,
                                       const std::shared_ptr<ZTAdminDevice> &device, SuccessBlock success,
                                       FailureBlock failure);
    void readNextDetails();

    // Only the callback that matches the session's operation is set; add, delete and modify take a
    // SuccessBlock instead.
    UserNamesBlock m_getUserNamesBlock;
    UserListBlock m_getUserListBlock;
    UserInfoBlock m_getUserInfoBlock;
    ZTDeviceUserModel m_user;
    QList<ZTDeviceUserModel> m_userList;
    // Starts at 0 for every new session.
    qsizetype m_userInfoIndex = 0;
};
