#pragma once

#include <QString>
#include <functional>

// A start that cannot go on tells the user why before the program ends with a
// failure status. There is no window yet to hold a sheet, so the reason comes
// in a message box of its own (through the alert service, like every alert);
// the caller also writes it to standard error for a start from a terminal.
class AppStartFailure
{
public:
    // Shows `message`; `done` runs once, when the box is dismissed.
    static void show(const QString &message, std::function<void()> done);
    // False where nothing is shown on a screen (the offscreen and minimal
    // platforms): a box there could never be answered, so the program ends at once.
    static bool platformShowsWindows();
};
