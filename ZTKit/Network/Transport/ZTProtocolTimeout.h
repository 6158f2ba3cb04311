#pragma once

#include <chrono>

// Protocol time-outs are written in seconds as the protocol gives them; this
// turns them into timer intervals, applying the test-only time scale
// (ZTAppSettings::protocolTimeScale, never set in production).
namespace ZTProtocolTimeout {

// Milliseconds for a time-out of `seconds` (at least 1 ms for a positive value).
std::chrono::milliseconds scaled(double seconds);

} // namespace ZTProtocolTimeout
