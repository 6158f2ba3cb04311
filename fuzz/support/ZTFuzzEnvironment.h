#pragma once

#include <QString>

// What every fuzz target needs before its first input: a private home
// folder (the data folder, settings and the daily log go there, never into
// the user's), the offscreen platform and one application object.
namespace ZTFuzzEnvironment {

// Idempotent; call from LLVMFuzzerInitialize.
void setUp();
// A folder inside the private home that lasts as long as the process.
QString scratchFolder();

} // namespace ZTFuzzEnvironment
