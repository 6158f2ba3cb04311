#pragma once

// How gtest prints Qt's text values in failure messages: as quoted UTF-8
// text, never as the bytes of the object ("2-byte object <61-00>"). Every
// test source gets this header first (tests/CMakeLists.txt), so each of them
// prints a QString the same way.
#include <QChar>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    if (text.isNull())
        *os << "null QString";
    else
        *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(list.at(i), os);
    }
    *os << '}';
}

inline void PrintTo(const QChar &c, std::ostream *os)
{
    *os << '\'' << QString(c).toStdString() << "' (U+" << std::hex << unsigned(c.unicode()) << std::dec << ')';
}
