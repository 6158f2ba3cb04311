#pragma once

#include "Model/Contacts/ZTContactsImportResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// Turns the bytes of an address-book file into the contacts it describes:
// every card of a vCard file, every data row of a CSV file. Pure functions,
// safe on any thread.
//
// alikeLanguage is the resolved interface language; it decides the order of
// name parts (see formatName).
class ZTContactsImportParser
{
public:
    // A file describing more contacts plus numbers than this is refused, so a
    // hostile file cannot make the import hold or store millions of records.
    static constexpr qsizetype kMaxEntries = 200000;

    // The encoding a byte-order mark names (UTF-8, UTF-16LE, UTF-16BE);
    // without one UTF-8, else GB 18030, else UTF-16 little-endian (empty when
    // that fails too). The mark itself is dropped.
    static QString decodeText(const QByteArray &data);

    // NotVCard when the first line does not open a card; one contact per card
    // that holds a name, company, note or number; NoContacts when none does.
    static ZTContactsImportResult contactsFromVCard(const QByteArray &data, quint64 alikeLanguage);
    // The first row names the columns and decides the separator ("," or
    // ";"); one contact per later row that holds a name, company, remark or
    // number; NoContacts when none does.
    static ZTContactsImportResult contactsFromCSV(const QByteArray &data, quint64 alikeLanguage);

    // English, Russian and Spanish (1, 6, 7): the non-empty parts in the given
    // order, joined by single blanks. Every other language: the parts in
    // reverse order, the non-empty ones run together.
    static QString formatName(const QStringList &parts, quint64 alikeLanguage);

private:
    static ZTContactsImportResult contactsFromVCardText(QStringView text, quint64 alikeLanguage);
    static ZTContactsImportResult contactsFromCSVText(QStringView text, quint64 alikeLanguage);
};
