// Mutated vCard and CSV files must parse to a result or a clear refusal,
// never crash or hang. The mutations are deterministic, so a failure repeats.
#include "Model/Contacts/ZTContactsImportParser.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Each round mutates a fresh copy of the sample, so edits do not pile up across rounds.
constexpr int kRounds = 1500;

// Covers a quoted parameter holding a colon, repeated parameters and a folded line that continues
// with a leading space.
const QByteArray kCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;John;;;\r\nORG:Acme;Sales\r\n"
                         "TEL;type=WORK;type=\"a:b\":+1 555 0100\r\nTEL;CELL:138\r\n"
                         "NOTE;CHARSET=UTF-8:Night fax\r\n more\r\nEND:VCARD\r\n";
// Covers a quoted comma, doubled quotes, a line break inside quotes, non-ASCII bytes and a
// blank-only fax field.
const QByteArray kCSV = "Name,Company,Business Fax,Mobile Phone,Remark\r\n"
                        "\"Li, Lei\",Acme,+86 755,,\"say \"\"hi\"\"\r\nplease\"\r\n"
                        "\xE7\x8E\x8B,,  ,138,\r\n";

// Takes the data by value and applies 1 to 6 random edits to the copy.
QByteArray mutate(QByteArray data, std::mt19937 &random)
{
    static const char kInteresting[] = {',', '"', '\r', '\n', ':', ';', ' ', '=', '.', '\0', '\x80', '\xFF', '\xC0', '\xE6'};
    const int edits = 1 + int(random() % 6);
    for (int e = 0; e < edits; ++e) {
        // On empty data the position is 0, and the overwrite cases skip because there is no byte
        // to replace.
        const qsizetype at = data.isEmpty() ? 0 : qsizetype(random() % data.size());
        switch (random() % 6) {
        case 0:
            if (!data.isEmpty())
                data[at] = char(random());
            break;
        case 1:
            data.insert(at, kInteresting[random() % sizeof kInteresting]);
            break;
        case 2:
            // QByteArray::remove clips at the end, so a long count near the end just shortens the
            // data.
            data.remove(at, 1 + qsizetype(random() % 8));
            break;
        case 3:
            // Duplicates a chunk of up to 40 bytes from elsewhere (mid clips at the end), such as
            // part of a line.
            data.insert(at, data.mid(qsizetype(random() % (data.size() + 1)), 1 + qsizetype(random() % 40)));
            break;
        case 4:
            // Cuts the file short at a random point.
            data.truncate(at);
            break;
        default:
            if (!data.isEmpty())
                data[at] = kInteresting[random() % sizeof kInteresting];
            break;
        }
    }
    return data;
}

TEST(ZTContactsImportFuzzTest, MutatedCardsParseOrAreRefused)
{
    // A fixed seed makes every round repeat, and the hex dump in each message shows the failing
    // input.
    std::mt19937 random(20240613);
    for (int round = 0; round < kRounds; ++round) {
        const QByteArray data = mutate(kCard, random);
        const ZTContactsImportResult result = ZTContactsImportParser::contactsFromVCard(data, 1);
        // The only refusals accepted are NotVCard and NoContacts, and both must come with an empty
        // contact list.
        if (!result.isSuccess()) {
            EXPECT_TRUE(result.error == ZTContactsImportError::NotVCard
                        || result.error == ZTContactsImportError::NoContacts)
                << data.toHex().constData();
            EXPECT_TRUE(result.contacts.isEmpty());
            continue;
        }
        // On success there is at least one contact, each first name is non-null and no phone
        // number is empty.
        EXPECT_FALSE(result.contacts.isEmpty()) << data.toHex().constData();
        for (const ZTImportedContact &contact : result.contacts) {
            EXPECT_FALSE(contact.firstName.isNull());
            for (const ZTImportedContact::Phone &phone : contact.phones)
                EXPECT_FALSE(phone.number.isEmpty()) << data.toHex().constData();
        }
    }
}

TEST(ZTContactsImportFuzzTest, MutatedCsvFilesParse)
{
    std::mt19937 random(4180);
    for (int round = 0; round < kRounds; ++round) {
        const QByteArray data = mutate(kCSV, random);
        const ZTContactsImportResult result = ZTContactsImportParser::contactsFromCSV(data, 2);
        // A mutated header can leave no row with anything in it.
        ASSERT_TRUE(result.isSuccess() || result.error == ZTContactsImportError::NoContacts)
            << data.toHex().constData();
        // Success happens exactly when the list is non-empty.
        EXPECT_EQ(result.contacts.isEmpty(), !result.isSuccess()) << data.toHex().constData();
        // No more contacts than the text has rows after the header.
        EXPECT_LE(result.contacts.size(), data.count('\n') + 1) << data.toHex().constData();
        for (const ZTImportedContact &contact : result.contacts)
            for (const ZTImportedContact::Phone &phone : contact.phones)
                EXPECT_FALSE(phone.number.trimmed().isEmpty()) << data.toHex().constData();
    }
}

} // namespace
