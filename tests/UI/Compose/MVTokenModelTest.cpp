/*
 * Checks how recipient tokens are parsed from and written back to text, and how the token field
 * widget built on them behaves. The model tests feed strings of the form "(id:N)name<number>"
 * through tokenWithString and tokensWithString and compare the recipient, the digits-only number
 * and the contact id. They then rebuild the full, editing and display strings from those fields.
 * The field tests drive a shown widget with key clicks, the clipboard and setText, checking when
 * typed text becomes committed tokens. They also check how flowFrames lays tokens and the typing
 * line in rows, that the height grows with the rows, and what the accessibility interface reports
 * for each recipient.
 */
#include "Compose/MVTokenField.h"
#include "Compose/MVTokenModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One input text and the fields its parse must give; a contactId of 0 means the token carries no
// contact link.
struct ParseCase
{
    const char *text;
    const char *recipient;
    const char *number;
    qint64 contactId;
};

TEST(MVTokenModelTest, ParsesNameNumberAndContactLink)
{
    // Worked cases: the number keeps only digits ("+1 2-3" gives "123"), and the recipient keeps a
    // trailing space. An id with no name, or a non-numeric id, gives contactId 0. Text with no
    // digit still makes a token, but an empty and invalid one.
    const ParseCase cases[] = {
        {"(id:12)Anna<+1 2-3>", "Anna", "123", 12},
        {"Anna <4 5 6>", "Anna ", "456", 0},
        {"45-6", "", "456", 0},
        {"<456>", "", "456", 0},
        {"(id:7)<456>", "", "456", 0},
        {"x<y<456>", "x", "456", 0},
        {"(id:abc)Bo<9>", "Bo", "9", 0},
        {"Anna", "", "", 0},
        {"", "", "", 0},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.text);
        const MVTokenModelPtr token = MVTokenModel::tokenWithString(QString::fromUtf8(c.text));
        ASSERT_TRUE(token);
        EXPECT_EQ(token->recipient, QString::fromUtf8(c.recipient));
        EXPECT_EQ(token->number, QString::fromUtf8(c.number));
        EXPECT_EQ(token->contactId, c.contactId);
        // Validity follows the number alone: a token is valid exactly when its expected number is
        // not empty.
        EXPECT_EQ(token->isValid(), *c.number != '\0');
        // A parsed text is given back whole.
        if (token->isValid())
            EXPECT_EQ(MVTokenModel::fullStringWithToken(token), QString::fromUtf8(c.text));
    }
}

TEST(MVTokenModelTest, RebuildsTextsOfTokensWithoutStoredText)
{
    // Each case fills the fields directly, so every string is built from recipient, number and
    // contactId only. The full form carries "(id:N)" only when both a name and an id are set. The
    // editing form never carries it, and the display form falls back to the number when there is
    // no name.
    struct Case
    {
        const char *recipient;
        const char *number;
        qint64 contactId;
        const char *full;
        const char *editing;
        const char *display;
    } cases[] = {
        {"", "456", 0, "456", "456", "456"},
        {"Anna", "456", 0, "Anna<456>", "Anna<456>", "Anna"},
        {"Anna", "456", 5, "(id:5)Anna<456>", "Anna<456>", "Anna"},
        {"", "456", 5, "456", "456", "456"},
        {"Anna", "", 0, "", "Anna<>", ""},
    };
    for (const Case &c : cases) {
        // A default-constructed token, so no parsed text is kept to give back.
        auto token = std::make_shared<MVTokenModel>();
        token->recipient = QString::fromUtf8(c.recipient);
        token->number = QString::fromUtf8(c.number);
        token->contactId = c.contactId;
        SCOPED_TRACE(c.full);
        EXPECT_EQ(MVTokenModel::fullStringWithToken(token), QString::fromUtf8(c.full));
        EXPECT_EQ(MVTokenModel::stringWithToken(token), QString::fromUtf8(c.editing));
        EXPECT_EQ(token->displayString(), QString::fromUtf8(c.display));
    }
}

TEST(MVTokenModelTest, ListFormsJoinWithCommas)
{
    // The four comma pieces give two tokens: "Bob" has no digit, and the empty piece after the
    // last comma makes nothing.
    const QList<MVTokenModelPtr> tokens = MVTokenModel::tokensWithString(QStringLiteral("(id:5)Anna<456>,789,Bob,"));
    ASSERT_EQ(tokens.size(), 2) << "text without a digit makes no token";
    // Copying leaves the contact links out; pasting that text gives the tokens back.
    EXPECT_EQ(MVTokenModel::stringWithTokens(tokens), QStringLiteral("Anna<456>,789"));
    // Parsing the copied text gives the same count, so dropping the links loses no recipient.
    EXPECT_EQ(MVTokenModel::tokensWithString(MVTokenModel::stringWithTokens(tokens)).size(), 2);
    EXPECT_EQ(MVTokenModel::fullStringWithTokens(tokens), QStringLiteral("(id:5)Anna<456>,789"));
    EXPECT_TRUE(MVTokenModel::tokensWithString(QStringLiteral("no digits")).isEmpty());
    EXPECT_TRUE(MVTokenModel::tokensWithString(QString()).isEmpty());

    const QList<MVTokenModelPtr> three = MVTokenModel::tokensWithString(QStringLiteral("1,Bo<2>,3"));
    // Deleting the middle token joins the remaining tokens in their editing form.
    EXPECT_EQ(MVTokenModel::stringByDeleteToken(three[1], three), QStringLiteral("1,3"));
}

TEST(MVTokenModelTest, PhoneListsBecomeLinkedTokens)
{
    // Builds a phone entry with a contact id, a number and a temporary contact name.
    auto phone = [](qint64 contact, const QString &number, const QString &name) {
        auto p = std::make_shared<ZTContactsPhoneModel>();
        p->setContactsID(contact);
        p->setNumber(number);
        p->setTempContactsName(name);
        return p;
    };
    const QList<ZTContactsPhoneModelPtr> phones{phone(5, QStringLiteral("111"), QStringLiteral("Anna")),
                                                phone(5, QStringLiteral("222"), QStringLiteral("Anna")),
                                                phone(0, QStringLiteral("333"), QString()),
                                                phone(0, QString(), QStringLiteral("Nobody"))};
    // Two numbers of contact 5 each become their own linked token. The entry with no number is
    // dropped, and the nameless entry with id 0 gets no "(id:...)" prefix.
    EXPECT_EQ(MVTokenModel::stringWithPhoneList(phones),
              QStringLiteral("(id:5)Anna<111>,(id:5)Anna<222>,<333>"));
    const QList<MVTokenModelPtr> tokens = MVTokenModel::tokensWithString(MVTokenModel::stringWithPhoneList(phones));
    ASSERT_EQ(tokens.size(), 3);
    EXPECT_EQ(tokens[0]->contactId, 5);
    EXPECT_EQ(tokens[2]->recipient, QString());
}

TEST(MVTokenFieldTest, FlowFramesWrapAndKeepRoomForTyping)
{
    // The hard-coded x offsets 104 and 204 take kSpacing to be 4, and each row after the first
    // starts kSpacing below the last.
    const int h = MVTokenField::kTokenHeight;
    const int line = h + MVTokenField::kSpacing;
    struct Case
    {
        QList<int> widths;
        int width;
        QList<QRect> frames;
    } cases[] = {
        {{}, 300, {QRect(0, 0, 300, h)}},
        {{100}, 300, {QRect(0, 0, 100, h), QRect(104, 0, 196, h)}},
        // The text line moves down when the rest of the line is too short.
        {{100, 150}, 300, {QRect(0, 0, 100, h), QRect(104, 0, 150, h), QRect(0, line, 300, h)}},
        {{200, 200}, 300, {QRect(0, 0, 200, h), QRect(0, line, 200, h), QRect(204, line, 96, h)}},
        // A token wider than the field is cut to it.
        {{500}, 300, {QRect(0, 0, 300, h), QRect(0, line, 300, h)}},
    };
    // flowFrames returns one frame per token width, plus a last frame for the line being typed.
    for (const Case &c : cases)
        EXPECT_EQ(MVTokenField::flowFrames(c.widths, c.width, MVTokenField::kMinimumEditWidth), c.frames);
}

TEST(MVTokenFieldTest, TypingCommitsTokensWithDigitsOnly)
{
    auto *field = KKMake<MVTokenField>();
    field->resize(300, 30);
    field->show();
    QList<MVTokenModelPtr> editing;
    // Collects every token reported while it is still being typed.
    field->editingTokenChanged = [&](const MVTokenModelPtr &token) { editing.append(token); };
    QTest::keyClicks(field->lineEdit(), QStringLiteral("Anna<45"));
    ASSERT_FALSE(editing.isEmpty());
    EXPECT_TRUE(editing.last()->editing);
    EXPECT_EQ(editing.last()->number, QStringLiteral("45"));
    ASSERT_EQ(field->objectValue().size(), 1) << "the token being typed is part of the value";
    // The '>' completes "Anna<456>" and the comma commits it; the second comma drops "Bob" instead
    // of making a token.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("6>,Bob,"));
    ASSERT_EQ(field->tokens().size(), 1) << "Bob has no digit";
    EXPECT_EQ(field->tokens()[0]->recipient, QStringLiteral("Anna"));
    EXPECT_FALSE(field->tokens()[0]->editing);
    QTest::keyClicks(field->lineEdit(), QStringLiteral("789"));
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(field->tokens().size(), 2);

    // Backspace in an empty line selects the last token, a second press removes it.
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(field->tokens().size(), 2);
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(field->tokens().size(), 1);

    // Copying with nothing typed copies the tokens as text; pasting it back adds them.
    QTest::keyClick(field->lineEdit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Anna<456>"));
    field->lineEdit()->paste();
    // The paste only puts text in the line; commitEditing turns it into a token.
    field->commitEditing();
    EXPECT_EQ(field->tokens().size(), 2);

    // Editing a token in place gives its editing text, without the contact link.
    field->setText(QStringLiteral("(id:5)Anna<456>"));
    field->editToken(field->tokens().first());
    EXPECT_TRUE(field->tokens().isEmpty());
    EXPECT_EQ(field->typedText(), QStringLiteral("Anna<456>"));
    field->commitEditing();
    ASSERT_EQ(field->tokens().size(), 1);
    // The editing text had no link, so the recommitted token has lost its contact id.
    EXPECT_EQ(field->tokens()[0]->contactId, 0);
    delete field;
}

TEST(MVTokenFieldTest, GrowsWithItsLines)
{
    auto *field = KKMake<MVTokenField>();
    field->resize(200, 30);
    QSignalSpy grew(field, &MVTokenField::heightChanged);
    const int one = field->heightForWidth(200);
    // Three long recipients cannot share one 200-wide row, so the field needs more rows.
    field->setText(QStringLiteral("Alexandra<111>,Bartholomew<222>,Constantine<333>"));
    EXPECT_GT(field->heightForWidth(200), one);
    EXPECT_FALSE(grew.isEmpty());
    delete field;
}

} // namespace

TEST(MVTokenFieldTest, AReaderHearsEachRecipientByNameAndNumber)
{
    QPointer<MVTokenField> field = KKMake<MVTokenField>();
    field->resize(400, 60);
    field->setText(QStringLiteral("Anna<111>,<222>"));
    field->show();
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(field.data());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->role(), QAccessible::List);
    // One child per recipient token, then the typing line as the last child.
    ASSERT_GE(reader->childCount(), 2);
    QAccessibleInterface *first = reader->child(0);
    QAccessibleInterface *second = reader->child(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->role(), QAccessible::ListItem);
    // The name joins recipient and number with ", "; a token with no recipient reads as its number
    // only.
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Anna, 111"));
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("222"));
    EXPECT_EQ(reader->indexOfChild(second), 1);
    EXPECT_EQ(first->parent(), reader);
    // The item stands where its token is painted.
    const QRect frame = field->tokenFrame(0);
    // The child's rect is the token's painted frame, moved to global screen coordinates.
    EXPECT_EQ(first->rect(), QRect(field->mapToGlobal(frame.topLeft()), frame.size()));
    EXPECT_EQ(reader->childAt(first->rect().center().x(), first->rect().center().y()), first);
    // The line being typed follows the recipients.
    QAccessibleInterface *line = reader->child(2);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->role(), QAccessible::EditableText);

    field->setText(QStringLiteral("<333>"));
    EXPECT_EQ(reader->child(0)->text(QAccessible::Name), QStringLiteral("333"));
    // Replacing the tokens invalidates the interfaces handed out for the old ones.
    EXPECT_FALSE(second->isValid());
    delete field.data();
}
