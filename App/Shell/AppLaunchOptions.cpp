/*
 * Turns the command line into an AppLaunchOptions value. One option table, built by addOptions,
 * serves both the parser in parse and the help text, so the two always list the same options.
 * parse stops at the first reason to end the start (a parse error, a help request, or both
 * generation options at once) and records the text to print and the exit status. Otherwise it
 * fills in only the screen generation that was asked for. asksForHelp scans the raw arguments by
 * hand, without a parser, so it can be answered before the application object exists.
 */
#include "Shell/AppLaunchOptions.h"

#include <QCommandLineParser>

namespace {

const QString kOlderScreens = QStringLiteral("older-screens");
const QString kNewerScreens = QStringLiteral("newer-screens");

void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Merova, a desktop client for network fax servers."));
    parser.addHelpOption();
    parser.addOption(QCommandLineOption(
        kOlderScreens, QStringLiteral("Start with the older login and main windows, and keep doing so at every start.")));
    parser.addOption(QCommandLineOption(
        kNewerScreens, QStringLiteral("Start with the newer login and home windows again (the default).")));
}

} // namespace

QString AppLaunchOptions::helpText()
{
    QCommandLineParser parser;
    addOptions(parser);
    // The usage line names the program as it is installed, whatever path started it.
    QString text = parser.helpText();
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    // Everything before the first newline (the usage line the parser builds from the running
    // program's path) is replaced by the fixed one. With no newline at all, only the fixed usage
    // line is returned.
    return QStringLiteral("Usage: merova [options]") + (end < 0 ? QString() : text.mid(end));
}

bool AppLaunchOptions::asksForHelp(const QStringList &arguments)
{
    // Starts at 1 to skip the program name. A lone "--" ends the scan, so a "--help" after it is
    // an argument, not a request for help.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            return false;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h") || argument == QLatin1String("-?")
            || argument == QLatin1String("--help-all"))
            return true;
    }
    return false;
}

AppLaunchOptions AppLaunchOptions::parse(const QStringList &arguments)
{
    AppLaunchOptions options;
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments)) {
        options.m_exits = true;
        // Status 2 marks a usage error, here and for the conflicting pair below. Help keeps the
        // default status of 0.
        options.m_exitCode = 2;
        options.m_output = parser.errorText() + QStringLiteral("\n\n") + helpText();
        return options;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        options.m_exits = true;
        options.m_output = helpText();
        return options;
    }
    const bool older = parser.isSet(kOlderScreens);
    const bool newer = parser.isSet(kNewerScreens);
    if (older && newer) {
        options.m_exits = true;
        options.m_exitCode = 2;
        options.m_output = QStringLiteral("Choose either --older-screens or --newer-screens, not both.\n\n") + helpText();
        return options;
    }
    // With neither option the optional stays empty, so the stored choice is kept. For example,
    // --newer-screens alone gives false and --older-screens alone gives true.
    if (older || newer)
        options.m_olderScreens = older;
    return options;
}
