/*
 * Matches contacts and their numbers against a keyword with ZTString::containsText. A contact
 * matches on its company, first name or remarks, and a number matches on its text or, only when it
 * has a custom tag, on the tag name. matchingPhones lists each number of a contact whose fields
 * match, otherwise only the numbers that match themselves.
 */
#include "Contacts/MVContactsFilter.h"

#include "Expand/Text/ZTString.h"

bool MVContactsFilter::contactFieldsMatch(const ZTContactsModel &contact, const QString &keyword)
{
    return ZTString::containsText(contact.companyName(), keyword)
        || ZTString::containsText(contact.firstName(), keyword) || ZTString::containsText(contact.remarks(), keyword);
}

bool MVContactsFilter::phoneMatches(const ZTContactsPhoneModel &phone, const QString &keyword)
{
    if (ZTString::containsText(phone.number(), keyword))
        return true;
    return phone.isCustomTag() && ZTString::containsText(phone.tagName(), keyword);
}

bool MVContactsFilter::contactMatches(const ZTContactsModel &contact, const QString &keyword)
{
    if (contactFieldsMatch(contact, keyword))
        return true;
    for (const ZTContactsPhoneModelPtr &phone : contact.phoneList()) {
        if (phone && phoneMatches(*phone, keyword))
            return true;
    }
    return false;
}

QList<ZTContactsPhoneModelPtr> MVContactsFilter::matchingPhones(const QList<ZTContactsModelPtr> &contacts,
                                                                const QString &keyword)
{
    QList<ZTContactsPhoneModelPtr> phones;
    // An empty keyword gives an empty list before any contact is looked at.
    if (keyword.isEmpty())
        return phones;
    for (const ZTContactsModelPtr &contact : contacts) {
        if (!contact)
            continue;
        // Tested once per contact; when it holds, its numbers are added without being tested.
        const bool all = contactFieldsMatch(*contact, keyword);
        for (const ZTContactsPhoneModelPtr &phone : contact->phoneList()) {
            if (phone && (all || phoneMatches(*phone, keyword)))
                phones.append(phone);
        }
    }
    return phones;
}
