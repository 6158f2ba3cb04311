/*
 * Checks how device statuses turn into a look made of an image name and a spinning flag, both for
 * one server by its status code and for a list of servers combined by ofAll. Each table of cases
 * runs under SCOPED_TRACE, so a failing row names its status or its case. The helper builds device
 * models that carry nothing but a status, so ofAll can be fed a list without any network.
 */
#include "Device/ZTDeviceStatusLook.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each status becomes its own shared ZTDeviceModel, kept in the given order. An empty list gives
// an empty result, which the no-servers case relies on.
QList<ZTDeviceModelPtr> statusLookDevices(std::initializer_list<quint64> statuses)
{
    QList<ZTDeviceModelPtr> devices;
    for (const quint64 status : statuses) {
        auto device = std::make_shared<ZTDeviceModel>();
        device->setStatus(status);
        devices << device;
    }
    return devices;
}

} // namespace

TEST(ZTDeviceStatusLookTest, OneServerShowsItsLoginOrAFailureAndSpinsWithoutAPicture)
{
    const struct
    {
        quint64 status;
        ZTDeviceStatusLook look;
    } cases[] = {
        {0, {QString(), true}},
        {1, {QString(), true}},
        {2, {QStringLiteral("fax_local_login"), false}},
        {3, {QStringLiteral("fax_remote_login"), false}},
        {7, {QStringLiteral("fax_connect_failure"), false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // One row checks both entry points: the image name from imageNameForStatus must equal the
        // one in the look from ofDevice, so the two cannot drift apart.
        EXPECT_EQ(ZTDeviceStatusLook::ofDevice(c.status), c.look);
        EXPECT_EQ(ZTDeviceStatusLook::imageNameForStatus(c.status), c.look.imageName);
    }
}

TEST(ZTDeviceStatusLookTest, AllServersSpinWhileOneConnectsAndFailWhenOneIsDown)
{
    // A failing server outweighs a connecting one. {2,1,7} expects the failure image without
    // spinning, while {2,1} spins. An empty list and an all-connected list both show no image and
    // no spinning.
    const struct
    {
        const char *name;
        QList<ZTDeviceModelPtr> devices;
        ZTDeviceStatusLook look;
    } cases[] = {
        {"none", {}, {QString(), false}},
        {"all connected", statusLookDevices({2, 3}), {QString(), false}},
        {"one connecting", statusLookDevices({2, 1}), {QString(), true}},
        {"one down", statusLookDevices({2, 1, 7}), {QStringLiteral("fax_connect_failure"), false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZTDeviceStatusLook::ofAll(c.devices), c.look);
    }
}
