#pragma once

#include <QList>
#include <QString>

// One contact read from an address-book file, before it becomes a stored
// record: always a single contact whose last name stays empty. A number's
// label becomes a custom tag; a number without one is a plain fax number.
struct ZTImportedContact
{
    struct Phone
    {
        QString number; // exactly as read, blanks included
        QString tagName; // "" when the file gives the number no label

        friend bool operator==(const Phone &, const Phone &) = default;
    };

    QString firstName;   // the whole formatted name; "" when the file has none
    QString companyName; // null when a card has no organisation
    QString remarks;     // null when a card has no note
    QList<Phone> phones;

    friend bool operator==(const ZTImportedContact &, const ZTImportedContact &) = default;
};
