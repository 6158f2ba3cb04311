#pragma once

// The layers below the session start work up here only through links tables
// (ZTDeviceRecordLinks, ZTUserRecordLinks). This installs their real entries
// as the defaults: the sessions of a server, the cloud account and the user
// session. ZTModelRegistry::registerWithDAO calls it; test and tool mains call
// it at start.
namespace ZTSessionLinks {

void installDefaults();

} // namespace ZTSessionLinks
