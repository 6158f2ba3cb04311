#pragma once

#include <functional>

class QObject;

// Hands work back to the main thread, where all shared state lives.
namespace ZTMainQueue {

bool isMainThread();
// Runs the block on the main thread at a later pass of its event loop (also
// when called from the main thread). Dropped when there is no application.
void async(std::function<void()> block);
// Runs the block at a later pass of the context's thread (the main thread for
// the main thread's objects); dropped when the context is destroyed first.
void async(const QObject *context, std::function<void()> block);

} // namespace ZTMainQueue
