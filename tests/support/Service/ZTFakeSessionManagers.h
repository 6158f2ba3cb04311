#pragma once

#include "Service/Manager/ZTDeviceManagerInterface.h"
#include "Service/Manager/ZTFaxManagerInterface.h"

// In-memory stand-ins for the session's managers: they count what they are asked.
class ZTFakeDeviceManager : public ZTDeviceManagerInterface
{
public:
    void start() override { ++startCount; }
    void close() override { ++closeCount; }
    bool remove() override
    {
        ++removeCount;
        return removeAnswer;
    }

    int startCount = 0;
    int closeCount = 0;
    int removeCount = 0;
    bool removeAnswer = true;
};

class ZTFakeFaxManager : public ZTFaxManagerInterface
{
public:
    void start() override { ++startCount; }
    void close() override { ++closeCount; }

    int startCount = 0;
    int closeCount = 0;
};
