#pragma once

#include <QString>
#include <functional>

class QWidget;

// The notice after a server was added: a success mark with "added" over the
// page for 1.5 seconds; then the inbox comes forward and `done` runs (the
// add-device window closes).
namespace MVAddedDeviceNotice {

constexpr double kShowSeconds = 1.5;

void show(QWidget *page, std::function<void()> done);

} // namespace MVAddedDeviceNotice
