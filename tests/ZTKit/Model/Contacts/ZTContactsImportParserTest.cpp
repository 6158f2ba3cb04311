/*
 * Exercises the contact import parser through its public calls: vCard or CSV text goes in as bytes
 * with a language ID, and each test checks the result's error code and its list of imported
 * contacts (name, company, remarks, labelled phones). Small helpers wrap the two parse calls and
 * read fixture files from the test data directory. Parameterised suites lay out phone labelling,
 * name building and byte decoding as tables. Other tests cover how cards and rows are bounded,
 * header matching, the entry limit, the empty-input errors and formatName's ordering rule on its
 * own.
 */
#include "Model/Contacts/ZTContactsImportParser.h"
#include "support/ZTTestCaseName.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStringEncoder>

namespace {

// Language IDs passed through to the parser; the tests check only their effect on name order.
// kEnglish keeps given-before-family order with spaces, and kSimplifiedChinese puts the family
// name first with no separator.
constexpr quint64 kEnglish = 1;
constexpr quint64 kSimplifiedChinese = 2;

using Phone = ZTImportedContact::Phone;

// Encodes the text as UTF-8 before parsing, so tests going through these helpers only ever feed
// UTF-8. The encoding tests call the parser with raw bytes instead.
ZTContactsImportResult vCard(const QString &text, quint64 language = kEnglish)
{
    return ZTContactsImportParser::contactsFromVCard(text.toUtf8(), language);
}

ZTContactsImportResult csv(const QString &text, quint64 language = kEnglish)
{
    return ZTContactsImportParser::contactsFromCSV(text.toUtf8(), language);
}

// An unopened file gives an empty array rather than an error, so a missing fixture shows up as
// failed expectations in the test that uses it.
QByteArray fixture(const char *name)
{
    // The data directory is a build-time string macro, joined to the literal by adjacent
    // string-literal concatenation.
    QFile file(QStringLiteral(MEROVA_TEST_DATA_DIR "/Contacts/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The example card of RFC 6350, section 8.
const char *const kRfc6350Card =
    "BEGIN:VCARD\r\n"
    "VERSION:4.0\r\n"
    "FN:Simon Perreault\r\n"
    "N:Perreault;Simon;;;ing. jr,M.Sc.\r\n"
    "BDAY:--0203\r\n"
    "ANNIVERSARY:20090808T1430-0500\r\n"
    "GENDER:M\r\n"
    "LANG;PREF=1:fr\r\n"
    "LANG;PREF=2:en\r\n"
    "ORG;TYPE=work:Viagenie\r\n"
    "ADR;TYPE=work:;Suite D2-630;2875 Laurier;\r\n"
    " Quebec;QC;G1V 2M2;Canada\r\n"
    "TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-9254;ext=102\r\n"
    "TEL;VALUE=uri;TYPE=\"work,cell,voice,video,text\":tel:+1-418-262-6501\r\n"
    "EMAIL;TYPE=work:simon.perreault@viagenie.ca\r\n"
    "GEO;TYPE=work:geo:46.772673,-71.282945\r\n"
    "KEY;TYPE=work;VALUE=uri:\r\n"
    " http://www.viagenie.ca/simon.perreault/simon.asc\r\n"
    "TZ:-0500\r\n"
    "URL;TYPE=home:http://nomis80.org\r\n"
    "END:VCARD\r\n";

// The two example cards of RFC 2426, section 7 (no N property).
const char *const kRfc2426Cards =
    "BEGIN:vCard\r\n"
    "VERSION:3.0\r\n"
    "FN:Frank Dawson\r\n"
    "ORG:Lotus Development Corporation\r\n"
    "ADR;TYPE=WORK,POSTAL,PARCEL:;;6544 Battleford Drive\r\n"
    " ;Raleigh;NC;27613-3502;U.S.A.\r\n"
    "TEL;TYPE=VOICE,MSG,WORK:+1-919-676-9515\r\n"
    "TEL;TYPE=FAX,WORK:+1-919-676-9564\r\n"
    "EMAIL;TYPE=INTERNET,PREF:Frank_Dawson@Lotus.com\r\n"
    "EMAIL;TYPE=INTERNET:fdawson@earthlink.net\r\n"
    "URL:http://home.earthlink.net/~fdawson\r\n"
    "END:vCard\r\n"
    "\r\n"
    "BEGIN:vCard\r\n"
    "VERSION:3.0\r\n"
    "FN:Tim Howes\r\n"
    "ORG:Netscape Communications Corp.\r\n"
    "ADR;TYPE=WORK:;;501 E. Middlefield Rd.;Mountain View;\r\n"
    " CA; 94043;U.S.A.\r\n"
    "TEL;TYPE=VOICE,MSG,WORK:+1-415-937-3419\r\n"
    "TEL;TYPE=FAX,WORK:+1-415-528-4164\r\n"
    "EMAIL;TYPE=INTERNET:howes@netscape.com\r\n"
    "END:vCard\r\n";

TEST(ZTContactsImportParserVCardTest, ReadsTheRfc6350ExampleCard)
{
    // The card has CRLF line ends and folded lines, where a line starting with a space continues
    // the one before. Parsing it also checks that lines are unfolded before properties are read.
    const ZTContactsImportResult result = vCard(QString::fromUtf8(kRfc6350Card));
    ASSERT_TRUE(result.isSuccess());
    ASSERT_EQ(result.contacts.size(), 1);
    const ZTImportedContact &contact = result.contacts.first();
    // FN is the name as the card's owner wrote it.
    EXPECT_EQ(contact.firstName, "Simon Perreault");
    EXPECT_EQ(contact.companyName, "Viagenie");
    // There is no NOTE, so remarks stay a null string, which differs from an empty one.
    EXPECT_TRUE(contact.remarks.isNull());
    // The tel: URI's extension is no part of the number.
    EXPECT_EQ(contact.phones, (QList<Phone>{{"+1-418-656-9254", "work,voice ext. 102"},
                                            {"+1-418-262-6501", "work,cell,voice,video,text"}}));
}

// Two cards separated by a blank line. One contact must close at END and a new one open at the
// next BEGIN, with nothing carried across. The expected labels show TYPE lists kept as written,
// upper case included.
TEST(ZTContactsImportParserVCardTest, ReadsEachRfc2426ExampleCardAsItsOwnContact)
{
    const ZTContactsImportResult result = vCard(QString::fromUtf8(kRfc2426Cards));
    ASSERT_TRUE(result.isSuccess());
    ASSERT_EQ(result.contacts.size(), 2);
    // Aggregate order is name, company, remarks, phones. QString() expects null remarks because
    // neither card has a NOTE.
    EXPECT_EQ(result.contacts[0], (ZTImportedContact{"Frank Dawson", "Lotus Development Corporation", QString(),
                                                     {{"+1-919-676-9515", "VOICE,MSG,WORK"},
                                                      {"+1-919-676-9564", "FAX,WORK"}}}));
    EXPECT_EQ(result.contacts[1], (ZTImportedContact{"Tim Howes", "Netscape Communications Corp.", QString(),
                                                     {{"+1-415-937-3419", "VOICE,MSG,WORK"},
                                                      {"+1-415-528-4164", "FAX,WORK"}}}));
}

TEST(ZTContactsImportParserVCardTest, NameOrderFollowsTheLanguageAndOrganisationPartsAreJoined)
{
    // LF line ends work as well as CRLF. ORG's empty middle unit is dropped when units are joined
    // with a space. The colon inside the NOTE value shows that only the first colon splits name
    // from value.
    const QString card = "BEGIN:VCARD\nN:Smith;John;;;\nORG:Acme;;Sales\nNOTE:Call after 10:30\nEND:VCARD\n";
    const ZTContactsImportResult english = vCard(card, kEnglish);
    ASSERT_EQ(english.contacts.size(), 1);
    EXPECT_EQ(english.contacts[0].firstName, "John Smith");
    EXPECT_EQ(english.contacts[0].companyName, "Acme Sales");
    EXPECT_EQ(english.contacts[0].remarks, "Call after 10:30");

    // Same card in the other language: family then given name, concatenated without a space, so
    // Smith and John give SmithJohn.
    const ZTContactsImportResult chinese = vCard(card, kSimplifiedChinese);
    ASSERT_EQ(chinese.contacts.size(), 1);
    EXPECT_EQ(chinese.contacts[0].firstName, "SmithJohn");
}

// One TEL line and the phones the parser should make of it.
struct TelCase
{
    const char *line;
    QList<Phone> phones;
};

// Lets gtest name a failing case by its line instead of dumping the struct's bytes.
void PrintTo(const TelCase &c, std::ostream *os) { *os << c.line; }

class ZTContactsImportParserTelTest : public ::testing::TestWithParam<TelCase>
{
};

TEST_P(ZTContactsImportParserTelTest, LabelsNumbersByTheirType)
{
    // Wraps the line in a minimal card. The N:X; property keeps the card a contact even when the
    // TEL line yields no phone, so those cases compare against an empty list instead of failing on
    // NoContacts.
    const ZTContactsImportResult result =
        vCard(QStringLiteral("BEGIN:VCARD\r\nN:X;\r\n%1\r\nEND:VCARD\r\n").arg(QString::fromUtf8(GetParam().line)));
    ASSERT_EQ(result.contacts.size(), 1);
    EXPECT_EQ(result.contacts[0].phones, GetParam().phones) << GetParam().line;
}

// The label is the type values in written order, joined by commas. Bare and repeated type
// parameters merge, and a later TYPE repeating an earlier value case-insensitively adds nothing.
// PREF=1 is dropped, but a bare PREF is kept. tel: URIs lose the scheme and percent-escapes, with
// ext= moved into the label. item1. prefixes are stripped, spaces around numbers stay, and blank
// or missing values give no phone. TELEX is not TEL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZTContactsImportParserTelTest,
    ::testing::Values(TelCase{"TEL;type=WORK:+1 555 0100", {{"+1 555 0100", "WORK"}}},
                      // Every type is kept, so a fax number stays apart from a voice one.
                      TelCase{"TEL;type=CELL;type=VOICE:138", {{"138", "CELL,VOICE"}}},
                      TelCase{"TEL;WORK;FAX:+1 555 0199", {{"+1 555 0199", "WORK,FAX"}}},
                      TelCase{"TEL;TYPE=work,fax:+1 555 0199", {{"+1 555 0199", "work,fax"}}},
                      TelCase{"TEL;TYPE=\"work,fax\";TYPE=FAX:1", {{"1", "work,fax"}}},
                      TelCase{"TEL;PREF;HOME;VOICE:2", {{"2", "PREF,HOME,VOICE"}}},
                      TelCase{"TEL;CELL;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=2B86 138", {{"+86 138", "CELL"}}},
                      // Numbers without parameters are kept, unlabelled.
                      TelCase{"TEL:+1 555 0100", {{"+1 555 0100", ""}}},
                      TelCase{"item1.TEL:+1 555 0101", {{"+1 555 0101", ""}}},
                      TelCase{"TEL;VALUE=uri:tel:+1-555-0102", {{"+1-555-0102", ""}}},
                      TelCase{"TEL;VALUE=uri;TYPE=fax:tel:+1-555-0103;ext=12", {{"+1-555-0103", "fax ext. 12"}}},
                      TelCase{"TEL:tel:%2B1-555-0104;ext=7", {{"+1-555-0104", "ext. 7"}}},
                      TelCase{"TEL;HOME:   ", {}},
                      TelCase{"TEL;CELL:138", {{"138", "CELL"}}},
                      TelCase{"TEL;PREF=1;TYPE=fax:+86 755", {{"+86 755", "fax"}}},
                      TelCase{"item1.TEL;type=pref:+1 (555) 0100", {{"+1 (555) 0100", "pref"}}},
                      TelCase{"TEL;CELL: 138 0013 ", {{" 138 0013 ", "CELL"}}},
                      TelCase{"TEL;CELL:", {}},
                      TelCase{"TEL;CELL", {}},
                      TelCase{"TELEX;type=WORK:99", {}}),
                         ZTTestCaseName(&TelCase::line));

// Each property is read once per card: later N, ORG or NOTE lines neither append nor overwrite.
TEST(ZTContactsImportParserVCardTest, FirstValueOfEachCardWins)
{
    const ZTContactsImportResult result =
        vCard("BEGIN:VCARD\nN:One;\nN:Two;\nORG:A\nORG:B\nNOTE:x\nNOTE:y\nEND:VCARD\n");
    ASSERT_EQ(result.contacts.size(), 1);
    EXPECT_EQ(result.contacts[0].firstName, "One");
    EXPECT_EQ(result.contacts[0].companyName, "A");
    EXPECT_EQ(result.contacts[0].remarks, "x");
}

// Input ending mid-card, without END or a final newline, still yields the open card. The name is
// empty but not null without N or FN, while the missing ORG leaves company null.
TEST(ZTContactsImportParserVCardTest, CardWithoutEndStillGivesAContact)
{
    const ZTContactsImportResult result = vCard("BEGIN:VCARD\nNOTE:x");
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.contacts, (QList<ZTImportedContact>{{"", QString(), "x", {}}}));
}

TEST(ZTContactsImportParserVCardTest, LinesOutsideCardsAreIgnored)
{
    // The TEL and N lines between the first END and the next BEGIN belong to no card and reach
    // neither contact. The second card counts although its name is empty, because it has a phone.
    const ZTContactsImportResult result =
        vCard("BEGIN:VCARD\nN:A;\nEND:VCARD\nTEL;CELL:1\nN:Stray;\nBEGIN:VCARD\nTEL;CELL:2\nEND:VCARD\n");
    ASSERT_EQ(result.contacts.size(), 2);
    EXPECT_TRUE(result.contacts[0].phones.isEmpty());
    EXPECT_EQ(result.contacts[1].firstName, "");
    EXPECT_EQ(result.contacts[1].phones, (QList<Phone>{{"2", "CELL"}}));
}

TEST(ZTContactsImportParserVCardTest, RefusesTextThatDoesNotOpenWithACard)
{
    // The first line must be BEGIN:VCARD, so empty text, a leading blank line, CSV, and a property
    // before BEGIN are all refused. Every refusal also carries a non-empty message.
    for (const char *text : {"", "\r\nBEGIN:VCARD\r\nEND:VCARD", "Name,Company\r\n", "VERSION:3.0\nBEGIN:VCARD"}) {
        const ZTContactsImportResult result = vCard(QString::fromUtf8(text));
        EXPECT_EQ(result.error, ZTContactsImportError::NotVCard) << text;
        EXPECT_TRUE(result.contacts.isEmpty());
        EXPECT_FALSE(result.errorMessage().isEmpty());
    }
}

TEST(ZTContactsImportParserCSVTest, MapsColumnsByHeader)
{
    // Columns are found by header text, and each phone is labelled with its column's header. An
    // empty cell or one of only spaces gives no phone. A non-blank number keeps its surrounding
    // spaces, and empty company and remark cells give empty, not null, strings.
    const ZTContactsImportResult result = csv("Name,Company,Business Fax,Mobile Phone,Remark\r\n"
                                              "Li Lei,Acme,+86 755 1234,,Night fax\r\n"
                                              "Han Meimei,,  ,  138 0013 8000 ,\r\n");
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.contacts, (QList<ZTImportedContact>{
                                   {"Li Lei", "Acme", "Night fax", {{"+86 755 1234", "Business Fax"}}},
                                   {"Han Meimei", "", "", {{"  138 0013 8000 ", "Mobile Phone"}}},
                               }));
}

// Two fixtures with different bytes must parse to the same contacts, so decoding has to choose GB
// 18030 for the one that is not valid UTF-8. The expected values include a comma and quote marks
// inside cells.
TEST(ZTContactsImportParserCSVTest, Gb18030FileReadsTheSameAsItsUtf8Copy)
{
    const QByteArray utf8 = fixture("contacts-utf8.csv");
    const QByteArray gb18030 = fixture("contacts-gb18030.csv");
    ASSERT_FALSE(utf8.isEmpty());
    // Fails early if both fixtures are identical, which would make the comparison below prove
    // nothing.
    ASSERT_NE(utf8, gb18030);

    const ZTContactsImportResult fromUtf8 = ZTContactsImportParser::contactsFromCSV(utf8, kEnglish);
    const ZTContactsImportResult fromGb18030 = ZTContactsImportParser::contactsFromCSV(gb18030, kEnglish);
    ASSERT_TRUE(fromUtf8.isSuccess());
    EXPECT_EQ(fromGb18030.contacts, fromUtf8.contacts);
    EXPECT_EQ(fromUtf8.contacts, (QList<ZTImportedContact>{
                                     {u"王小明"_qs, u"深圳市蓝天科技有限公司, 研发部"_qs, u"常用传真 \"夜间\"可用"_qs,
                                      {{"0755-8888 1234", "Business Fax"}}},
                                     {u"李雷"_qs, u"韩梅梅贸易"_qs, "", {{"138 0013 8000", "Mobile Phone"}}},
                                 }));
}

TEST(ZTContactsImportParserCSVTest, FirstAndLastNameColumnsFollowTheLanguage)
{
    // Row one has an empty Name, so the name is built from First and Last Name in language order.
    // Row two's non-empty Name is used as written.
    const QString text = "First Name,Last Name,Name\r\nJohn,Smith,\r\nJohn,Smith,Johnny\r\n";
    EXPECT_EQ(csv(text, kEnglish).contacts[0].firstName, "John Smith");
    EXPECT_EQ(csv(text, kSimplifiedChinese).contacts[0].firstName, "SmithJohn");
    EXPECT_EQ(csv(text, kEnglish).contacts[1].firstName, "Johnny"); // a name column wins
}

TEST(ZTContactsImportParserCSVTest, HeadersMatchIgnoringCaseAndTheLaterDuplicateWins)
{
    // Worked through: NAME holds A and Name holds B, and B wins as the later match. FAX and fax
    // are different texts and give 1 and 2, while the third column repeats FAX exactly and adds
    // nothing.
    const ZTContactsImportResult result = csv("NAME,company,Name,FAX,fax,FAX\r\nA,Acme,B,1,2,3\r\n");
    ASSERT_EQ(result.contacts.size(), 1);
    EXPECT_EQ(result.contacts[0].firstName, "B");
    EXPECT_EQ(result.contacts[0].companyName, "Acme");
    // A repeated header text reads its first column once.
    EXPECT_EQ(result.contacts[0].phones, (QList<Phone>{{"1", "FAX"}, {"2", "fax"}}));
}

TEST(ZTContactsImportParserCSVTest, EmptyLinesAndEmptyRowsGiveNoContact)
{
    // Blank lines, rows of only separators and rows of only spaces are skipped, so the remaining
    // contacts keep file order with no gaps.
    const ZTContactsImportResult result = csv("Name,Mobile\r\nA,1\r\n\r\n,\r\n , \r\nB,2\r\n\r\n");
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.contacts, (QList<ZTImportedContact>{{"A", "", "", {{"1", "Mobile"}}},
                                                         {"B", "", "", {{"2", "Mobile"}}}}));
}

TEST(ZTContactsImportParserCSVTest, RefusesAFileWithTooManyEntries)
{
    // The header plus exactly kMaxEntries rows passes, so the header is not an entry. One row more
    // fails with TooManyEntries and returns no partial list.
    QString text = "Name\n";
    text += QString("x\n").repeated(ZTContactsImportParser::kMaxEntries);
    EXPECT_TRUE(csv(text).isSuccess());
    text += "y\n";
    const ZTContactsImportResult result = csv(text);
    EXPECT_EQ(result.error, ZTContactsImportError::TooManyEntries);
    EXPECT_TRUE(result.contacts.isEmpty());
}

TEST(ZTContactsImportParserVCardTest, NumbersCountTowardsTheEntryLimit)
{
    // Phones count as entries too, so one card holding kMaxEntries numbers is already refused.
    QString text = "BEGIN:VCARD\n";
    text += QString("TEL;CELL:1\n").repeated(ZTContactsImportParser::kMaxEntries);
    EXPECT_EQ(vCard(text).error, ZTContactsImportError::TooManyEntries);
}

// --- What address books, phones and spreadsheet programs write

TEST(ZTContactsImportParserVCardTest, PhoneExportInVCard21DecodesQuotedPrintableAndJoinsContinuedLines)
{
    // The expected remarks keep a CRLF inside the decoded value. A number written with no type
    // gets an empty label, and PREF stays among the listed types.
    const ZTContactsImportResult result = ZTContactsImportParser::contactsFromVCard(fixture("phone-export-2.1.vcf"),
                                                                                    kEnglish);
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.contacts,
              (QList<ZTImportedContact>{
                  {u"王小明"_qs, "Blue Sky Trading Export", "Fax at night\r\nAsk for ext. 12 please",
                   {{"+86 755 8888 1234", "WORK,FAX"}, {"138 0013 8000", "CELL,PREF"}, {"0755 2222 3333", ""}}},
                  // The third, empty card is no contact.
                  {"Jana Novak", QString(), "Prefers faxes to e-mail", {{"+420 2 1234 5678", "HOME,FAX"}}},
              }));
}

TEST(ZTContactsImportParserVCardTest, AddressBookExportKeepsCustomLabelsEscapesAndTheFormattedName)
{
    // Custom labels come through as their text. Escaped separators in names, companies and notes
    // unescape to literal semicolons, commas and line breaks, and a card naming only its company
    // gets an empty name.
    const ZTContactsImportResult result = ZTContactsImportParser::contactsFromVCard(fixture("address-book-3.0.vcf"),
                                                                                    kEnglish);
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.contacts,
              (QList<ZTImportedContact>{
                  {"Dr. John Quincy Public Jr.", "Public, Adams & Co. Legal",
                   "First line\nSecond line; with a semicolon, and a comma",
                   {{"+1 (555) 010-0100", "Night fax"}, {"+1 555 010 0200", "HomeFax"}, {"+1 555 010 0300", "WORK,FAX"}}},
                  // A company's own card: its name is the company, not a person's too.
                  {"", "Acme Fax Services", QString(), {{"+1 555 010 0400", "WORK,FAX"}}},
                  {"Countess Ada Augusta Lovelace", QString(), QString(), {{"+44-20-7946-0958", "work,fax ext. 12"}}},
              }));
}

// A card body, the language to parse it with, and the expected name.
struct NameCase
{
    const char *card;
    quint64 language;
    QString name;
};

class ZTContactsImportParserNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ZTContactsImportParserNameTest, BuildsTheNameAsAddressBooksShowIt)
{
    const ZTContactsImportResult result =
        vCard(QStringLiteral("BEGIN:VCARD\r\n%1\r\nEND:VCARD\r\n").arg(QString::fromUtf8(GetParam().card)),
              GetParam().language);
    ASSERT_EQ(result.contacts.size(), 1) << GetParam().card;
    EXPECT_EQ(result.contacts[0].firstName, GetParam().name) << GetParam().card;
}

// With N alone, English joins prefix, given, middle, family and suffix with spaces, skipping empty
// parts. Simplified Chinese concatenates family, given and middle. Escaped semicolons and commas
// become literal. Backslash-u sequences are left undecoded. A non-blank FN wins over N whatever
// their order or the language, and a blank FN falls back to N.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZTContactsImportParserNameTest,
    ::testing::Values(NameCase{"N:Public;John;Quincy;Dr.;Jr.", kEnglish, "Dr. John Quincy Public Jr."},
                      NameCase{"N:Public;John;Quincy;;", kEnglish, "John Quincy Public"},
                      NameCase{"N:Public;John;Quincy;;", kSimplifiedChinese, "PublicJohnQuincy"},
                      NameCase{"N:\\u738B;\\u5C0F\\u660E;;;", kSimplifiedChinese, "\\u738B\\u5C0F\\u660E"},
                      NameCase{"N:O\\;Brien;Pat\\,Jr;;;", kEnglish, "Pat,Jr O;Brien"},
                      NameCase{"N:Smith;John;;;\r\nFN:Johnny Smith", kEnglish, "Johnny Smith"},
                      NameCase{"FN:Johnny Smith\r\nN:Smith;John;;;", kSimplifiedChinese, "Johnny Smith"},
                      NameCase{"FN:  \r\nN:Smith;John;;;", kEnglish, "John Smith"},
                      NameCase{"FN:A\\, B\r\nTEL:1", kEnglish, "A, B"}));

TEST(ZTContactsImportParserVCardTest, CardsWithNothingToShowAreNoContacts)
{
    // Each text opens with BEGIN:VCARD, so the error is NoContacts rather than NotVCard. It is
    // raised because no card has a non-blank name, company, number or note.
    for (const char *text : {"BEGIN:VCARD", "BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n",
                             "BEGIN:VCARD\r\nN:;;;;\r\nTEL;CELL:\r\nNOTE: \r\nEND:VCARD\r\nBEGIN:VCARD\r\nEND:VCARD"}) {
        const ZTContactsImportResult result = vCard(QString::fromUtf8(text));
        EXPECT_EQ(result.error, ZTContactsImportError::NoContacts) << text;
        EXPECT_TRUE(result.contacts.isEmpty());
        EXPECT_FALSE(result.errorMessage().isEmpty());
    }
}

TEST(ZTContactsImportParserCSVTest, SemicolonSeparatedFileIsReadByItsHeader)
{
    // Rows are split by the header's separator. The expected values keep a comma in a name and a
    // semicolon in a company, so quoted cells are honoured.
    const ZTContactsImportResult result =
        ZTContactsImportParser::contactsFromCSV(fixture("spreadsheet-semicolons.csv"), kEnglish);
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.contacts,
              (QList<ZTImportedContact>{
                  {u"Müller, Anna"_qs, u"Weber; Söhne GmbH"_qs, "Fax only, mornings",
                   {{"+49 30 1234 5678", "Business Fax"}}},
                  {"Rossi Marco", "Tipografia Rossi", "",
                   {{"+39 06 555 0101", "Business Fax"}, {"+39 333 555 0102", "Mobile Phone"}}},
              }));
}

TEST(ZTContactsImportParserCSVTest, WebAddressBookPairsTypeAndValueColumns)
{
    // Phones come from pairs of type and value columns, with the type cell as the label. The same
    // label can head more than one number.
    const ZTContactsImportResult result =
        ZTContactsImportParser::contactsFromCSV(fixture("web-address-book.csv"), kEnglish);
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.contacts,
              (QList<ZTImportedContact>{
                  {"Grace Hopper", "Navy Computing Lab", "",
                   {{"+1 202 555 0101", "Work Fax"}, {"+1 202 555 0102", "Work Fax"}, {"+1 202 555 0103", "Mobile"}}},
                  {"Alan Turing", "", "", {{"+44 161 555 0104", "Home Fax"}}},
              }));
}

TEST(ZTContactsImportParserCSVTest, NewerWebExportColumnsGiveNameCompanyAndLabels)
{
    const ZTContactsImportResult result =
        csv("First Name,Middle Name,Last Name,Organization Name,Phone 1 - Label,Phone 1 - Value\r\n"
            "John,Quincy,Public,Acme,Work Fax ::: Mobile,+1 555 0100 ::: +1 555 0101\r\n"
            "Jane,,Doe,,,+1 555 0102\r\n");
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.contacts,
              (QList<ZTImportedContact>{
                  {"John Quincy Public", "Acme", "", {{"+1 555 0100", "Work Fax"}, {"+1 555 0101", "Mobile"}}},
                  {"Jane Doe", "", "", {{"+1 555 0102", ""}}},
              }));
}

TEST(ZTContactsImportParserCSVTest, FilesWithoutUsableRowsReportNoContacts)
{
    // Empty text, a header with or without a final newline, and a header followed by blank or
    // whitespace rows all give NoContacts. CSV has no opening check like vCard's NotVCard.
    for (const char *text : {"", "Name,Company\r\n", "Name,Company", "Name,Fax\r\n\r\n,\r\n  ,  \r\n"}) {
        const ZTContactsImportResult result = csv(QString::fromUtf8(text));
        EXPECT_EQ(result.error, ZTContactsImportError::NoContacts) << text;
        EXPECT_TRUE(result.contacts.isEmpty()) << text;
    }
}

struct DecodeCase
{
    const char *what;
    QByteArray data;
    QString text;
};

void PrintTo(const DecodeCase &c, std::ostream *os) { *os << c.what; }

class ZTContactsImportParserDecodeTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(ZTContactsImportParserDecodeTest, DecodesUtf8ThenGb18030ThenUtf16)
{
    // Decoding tries UTF-8, which drops a byte-order mark, then GB 18030, then UTF-16 by its mark.
    // Both the undecodable case and the empty case give an empty string.
    EXPECT_EQ(ZTContactsImportParser::decodeText(GetParam().data), GetParam().text) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZTContactsImportParserDecodeTest,
    ::testing::Values(
        DecodeCase{"UTF-8", QByteArray("Name,\xE6\x9D\x8E"), u"Name,李"_qs},
        DecodeCase{"UTF-8 with byte-order mark", QByteArray("\xEF\xBB\xBFName"), "Name"},
        DecodeCase{"GB 18030", QByteArray("Name,\xC0\xEE"), u"Name,李"_qs},
        DecodeCase{"UTF-16LE with byte-order mark", QByteArray("\xFF\xFEN\0a\0m\0e\0", 10), "Name"},
        DecodeCase{"UTF-16BE with byte-order mark", QByteArray("\xFE\xFF\0N\0a\0m\0e", 10), "Name"},
        DecodeCase{"UTF-16LE with byte-order mark, Chinese", QByteArray("\xFF\xFE\x4E\x67", 4), u"李"_qs},
        DecodeCase{"nothing decodes", QByteArray("\0\xFF", 2), ""},
        DecodeCase{"empty", QByteArray(), ""}),
                         ZTTestCaseName(&DecodeCase::what));

// Empty parts are skipped, so the parts here give John Smith with IDs 1, 6 and 7 and SmithJohn
// with 0 and 4. All-empty parts give an empty string.
TEST(ZTContactsImportParserTest, FormatNameKeepsOrderInWesternLanguagesAndReversesOtherwise)
{
    const QStringList parts{"", "John", "", "Smith"};
    EXPECT_EQ(ZTContactsImportParser::formatName(parts, 1), "John Smith");
    EXPECT_EQ(ZTContactsImportParser::formatName(parts, 6), "John Smith");
    EXPECT_EQ(ZTContactsImportParser::formatName(parts, 7), "John Smith");
    EXPECT_EQ(ZTContactsImportParser::formatName(parts, 0), "SmithJohn");
    EXPECT_EQ(ZTContactsImportParser::formatName(parts, 4), "SmithJohn");
    EXPECT_EQ(ZTContactsImportParser::formatName({"", ""}, 1), "");
    // With no parts at all the result is empty but never null.
    EXPECT_FALSE(ZTContactsImportParser::formatName({}, 2).isNull());
}

} // namespace
