#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// The line syntax of vCard text: logical lines (ended by CR LF or by a lone LF,
// folded lines joined) and the name, parameters and value of each. Values are
// not decoded (no quoted-printable, no backslash escapes).
class ZTVCardParser
{
public:
    struct Property
    {
        QString line;           // the logical line as written
        QString name;           // upper-cased, without a group prefix ("item1.")
        QStringList parameters; // as written, split at ";" outside double quotes
        QString value;          // after the colon that ends the parameters; null without one
    };

    // Answering false stops the scan.
    using PropertyHandler = std::function<bool(const Property &)>;

    static QStringList vCardLines(QStringView text);
    // Answers false when the handler stopped the scan.
    static bool scan(QStringView text, const PropertyHandler &handler);
    static Property property(const QString &line);

    // The value of the first line for the property key (ignoring case), or a
    // null QString when no line holds it.
    static QString vCardRows(const QStringList &lines, const QString &key);
};
