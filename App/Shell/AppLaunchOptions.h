#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the command line asks of a start. The window system's own options
// (-platform, -display, ...) are taken out by the application object first;
// only a request for help is answered before it, so that `--help` works
// without a display.
class AppLaunchOptions
{
public:
    // Reads the arguments (the program name first), the window system's own
    // options already taken out.
    static AppLaunchOptions parse(const QStringList &arguments);
    // Whether the raw arguments ask for help.
    static bool asksForHelp(const QStringList &arguments);

    // The text `--help` prints: the usage line and every option.
    static QString helpText();

    // True when the program should print `output()` and end with `exitCode()`
    // instead of starting (help asked for, or an option it does not know).
    bool exits() const { return m_exits; }
    int exitCode() const { return m_exitCode; }
    const QString &output() const { return m_output; }

    // The screen generation asked for, when one was: true for the older screens.
    std::optional<bool> olderScreens() const { return m_olderScreens; }

private:
    bool m_exits = false;
    int m_exitCode = 0;
    QString m_output;
    std::optional<bool> m_olderScreens;
};
