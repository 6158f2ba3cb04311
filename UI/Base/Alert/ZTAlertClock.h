#pragma once

#include <QObject>
#include <functional>

// The time the alerts read and the delays they wait for. The real clock is
// the wall clock and QTimer; tests install a manual clock and move it on, so
// a 10-second time-out or a 1.5-second end state runs without waiting.
namespace ZTAlertClock {

// Seconds since 1970.
double now();
// Runs `fn` after `ms` milliseconds while `context` lives.
void singleShot(int ms, QObject *context, std::function<void()> fn);

// Test clock: from here on time stands still until advance() moves it; due
// delays run inside advance(). useRealClock() goes back to the wall clock.
void useManualClock(double start = 1'000'000.0);
void advance(double seconds);
void useRealClock();
bool isManual();

} // namespace ZTAlertClock
