#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target needs before its first input: a private home
// folder (the data folder, settings and the daily log go there, never into
// the user's), the offscreen platform, one application object and a session
// registry as a logged-in account's.
namespace ZTFuzzEnvironment {

// Idempotent; call from LLVMFuzzerInitialize.
void setUp();
// A folder inside the private home that lasts as long as the process.
QString scratchFolder();
// Replaces the file's content with the input; aborts when it cannot.
void writeFile(const QString &path, const std::uint8_t *data, std::size_t size);

} // namespace ZTFuzzEnvironment
