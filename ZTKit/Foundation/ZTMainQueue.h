#pragma once

#include <functional>

class QObject;

// Hands work back to the main thread, where all shared state lives.
namespace ZTMainQueue {

bool isMainThread();
// Runs the block on the main thread at a later pass of its event loop (also
// when called from the main thread). Dropped when there is no application.
void async(std::function<void()> block);
// The same, dropped when the context is destroyed before the block runs.
void async(const QObject *context, std::function<void()> block);

} // namespace ZTMainQueue
