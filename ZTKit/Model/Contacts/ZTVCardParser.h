#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// The line syntax of vCard text: logical lines (ended by CR LF or by a lone LF;
// folded lines and quoted-printable soft line breaks joined) and the group,
// name, parameters and value of each, with the decoding of values (vCard 2.1
// quoted-printable in its charset, vCard 3.0 / 4.0 backslash escapes).
class ZTVCardParser
{
public:
    struct Property
    {
        QString line;           // the logical line as written
        QString name;           // upper-cased, without a group prefix ("item1.")
        QStringList parameters; // as written, split at ";" outside double quotes
        QString value;          // after the colon that ends the parameters; null without one
        QString group;          // the group prefix without its dot ("item1"); empty without one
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

    // True when a parameter marks the value quoted-printable (vCard 2.1
    // "ENCODING=QUOTED-PRINTABLE" or the bare "QUOTED-PRINTABLE").
    static bool isQuotedPrintable(const QStringList &parameters);
    // The value with its transfer encoding undone: quoted-printable bytes
    // decoded in the CHARSET parameter's charset (UTF-8, else GB 18030, when
    // none is named or the named one does not decode them). Backslash
    // escapes are left for unescapedComponents.
    static QString decodedValue(const Property &property);
    // The value cut at every separator that is not escaped by a backslash,
    // each piece with its escapes undone ("\n" and "\N" a line break, "\,",
    // "\;", "\:" and "\\" the character itself).
    static QStringList unescapedComponents(QStringView value, QChar separator = u';');
    // The whole value with its escapes undone.
    static QString unescaped(QStringView value);
};
