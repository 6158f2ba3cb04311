#pragma once

#include "Network/Admin/ZTAdminCommandSession.h"

#include <QList>

// Refreshes, without callbacks, a server's information and then the fax
// settings of each of its lines, one command at a time. However it ends, it
// posts kZTDeviceInfoUpdatedNotification once, as it closes.
class ZTDeviceUpdateInfoSession : public ZTAdminCommandSession
{
    Q_OBJECT

public:
    static constexpr quint64 kGetInformation = 7013;
    static constexpr quint64 kGetFaxSetting = 7007;

    static ZTDeviceUpdateInfoSession *updateDevice(const std::shared_ptr<ZTAdminDevice> &device);

    // The lines whose settings are still to be read.
    const QList<ZTDeviceLineModel> &lineList() const { return m_lineList; }

    void close() override;

protected:
    QString commandText(quint64 option) const override;
    void loginDeviceSuccessWithStatus(int status) override;
    bool isCommandTag(long tag) const override { return tag == long(kGetInformation) || tag == long(kGetFaxSetting); }
    void didReceiveReply(const QString &reply, long tag) override;

private:
    void readNextLine();

    QList<ZTDeviceLineModel> m_lineList;
};
