#pragma once

#include "Model/Device/ZTAdminDevice.h"
#include "Network/Session/ZTDeviceSession.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/FaxServer/ZTFaxTestSessionFixture.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <memory>
#include <optional>

// A device record in miniature: keeps what the sessions store on it.
class ZTRecordingAdminDevice : public ZTAdminDevice
{
public:
    ZTDeviceEndpoint endpointValue;
    std::optional<ZTDeviceInformationModel> information;
    QMap<QString, ZTFaxSettingModel> faxSettingMap;
    QList<std::pair<QString, QAbstractSocket::NetworkLayerProtocol>> savedAddresses;
    int reconnects = 0;

    ZTDeviceEndpoint endpoint() const override { return endpointValue; }
    void setInformation(const ZTDeviceInformationModel &info) override { information = info; }
    void setFaxSetting(const QString &line, const ZTFaxSettingModel &setting) override
    {
        faxSettingMap.insert(line, setting);
    }
    void saveLocalAddress(const QString &address, QAbstractSocket::NetworkLayerProtocol family) override
    {
        savedAddresses.append({address, family});
        (family == QAbstractSocket::IPv6Protocol ? endpointValue.localIPv6Address : endpointValue.localIPv4Address) =
            address;
    }
    void reconnect() override { ++reconnects; }
    QVariant notificationObject() const override { return endpointValue.deviceID; }
};

// The shared session fixture's server answering the administration commands,
// a device that reaches it as "admin", and the notices posted.
class ZTAdminSessionTest : public ZTFaxTestSessionFixture
{
protected:
    void SetUp() override
    {
        // Reads wait 2 s, connects 500 ms: no test waits for a time-out, and none
        // fires by chance on a loaded machine.
        SetUpServer(0.1);
        device->endpointValue = endpoint;
        ZTObject::observeNotification(this, kZTDeviceInfoUpdatedNotification, [this](const ZTNotification &notice) {
            ++notices;
            noticeObject = notice.object;
        });
    }

    void TearDown() override
    {
        closeTrackedSessions();
        ZTObject::cancelObserveNotifications(this);
        ZTFaxTestSessionFixture::TearDown();
    }

    // The texts of the commands the server got for an action.
    QStringList commandTexts(const QString &action) const
    {
        QStringList texts;
        for (const auto &request : server.requests(action))
            texts.append(request.text);
        return texts;
    }

    QStringList actions() const
    {
        QStringList list;
        for (const auto &request : server.requests()) {
            if (request.step != ZTFaxTestServer::kLoginStep)
                list.append(request.action);
        }
        return list;
    }

    ZTFaxTestServerAdmin admin{server};
    std::shared_ptr<ZTRecordingAdminDevice> device = std::make_shared<ZTRecordingAdminDevice>();
    int notices = 0;
    QVariant noticeObject;
};
