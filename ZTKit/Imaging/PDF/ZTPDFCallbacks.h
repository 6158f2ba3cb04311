#pragma once

#include <functional>

// Callbacks of the PDF and export operations, delivered on the main thread.
using ZTProgressCallback = std::function<void(double percent)>;
using ZTResultCallback = std::function<void(bool success)>;
