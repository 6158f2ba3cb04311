/*
 * Tests how a fax cover's sender fields and logo are saved to the logged-in user's cover settings
 * file and restored on the next cover. Each test logs in a test account against ZTTestDAO. Saving
 * goes through ZTFaxPage::saveFaxCoverSetting or ZTFaxCoverSetting::save, and reading goes through
 * ZTFaxPage::faxCover or ZTFaxCoverSetting::load. The tests check the compact JSON layout and that
 * recipient fields are not stored. They also check that another user starts from the empty
 * template, that loading clears fields missing from the file, and that saving no units deletes the
 * file.
 */
#include "Imaging/Cover/ZTFaxCoverSetting.h"

#include "Imaging/Cover/ZTFaxCoverTag.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/User/ZTUserModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class ZTFaxCoverSettingTest : public ::testing::Test
{
protected:
    // account is optional so it is created only after the database is known to be ready. It is
    // dropped in TearDown before the database member itself goes away.
    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        account.emplace(db, 4242, ZTLoggedInAccount::NoManagers);
        user = account->user;
    }
    void TearDown() override { account.reset(); }

    QByteArray settingsFile() const
    {
        QFile file(user->getDefaultFaxCoverSettingFilePath());
        // An unreadable or missing file reads as an empty array rather than failing the fixture.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ZTTestDAO db;
    std::optional<ZTLoggedInAccount> account;
    ZTUserModelPtr user;
};

// The saved list is compared entry by entry in this order, so the file must list the sender fields
// in exactly this sequence.
const QList<std::pair<QString, QString>> kSender = {
    {ZTFaxCoverTag::Sender, QStringLiteral("Ann Lee")},
    {ZTFaxCoverTag::SenderCompany, QStringLiteral("Lee & Co")},
    {ZTFaxCoverTag::SenderPhone, QStringLiteral("+1 555 0100")},
    {ZTFaxCoverTag::SenderFax, QStringLiteral("+1 555 0101")},
    {ZTFaxCoverTag::SenderAddress, QStringLiteral("1 Main St")},
    {ZTFaxCoverTag::SenderEmail, QStringLiteral("ann@example.com")},
};

} // namespace

TEST_F(ZTFaxCoverSettingTest, TheSenderFieldsAndLogoCarryOverToTheNextCover)
{
    const ZTFaxPagePtr cover = ZTFaxPage::faxCover();
    ASSERT_TRUE(cover->isFaxCover());
    for (const auto &[tag, value] : kSender)
        cover->faxCoverUnitMap().value(tag)->setStringValue(value);
    QImage logo(60, 20, QImage::Format_ARGB32);
    logo.fill(Qt::black);
    cover->faxCoverUnitMap().value(ZTFaxCoverTag::Logo)->setImageValue(ZTImage(logo));
    // A recipient field is filled in too, to show that saving leaves it out.
    cover->faxCoverUnitMap().value(ZTFaxCoverTag::RecipientSubject)->setStringValue(QStringLiteral("Not kept"));
    ASSERT_TRUE(cover->saveFaxCoverSetting());

    const QByteArray saved = settingsFile();
    EXPECT_FALSE(saved.contains('\n')) << "compact JSON";
    const QJsonObject object = QJsonDocument::fromJson(saved).object();
    ASSERT_EQ(object.keys(), QStringList({QStringLiteral("FaxCover")}));
    const QJsonArray list = object.value("FaxCover").toArray();
    // Seven entries: the six sender fields plus the logo. The recipient subject is not stored.
    ASSERT_EQ(list.size(), 7);
    for (qsizetype i = 0; i < kSender.size(); ++i) {
        QJsonObject expected;
        expected.insert("Tag", kSender.at(i).first);
        expected.insert("ContentType", "Text");
        expected.insert("ContentValue", kSender.at(i).second);
        EXPECT_EQ(list.at(i).toObject(), expected);
    }
    EXPECT_EQ(list.at(6).toObject().value("Tag").toString(), ZTFaxCoverTag::Logo);
    EXPECT_EQ(list.at(6).toObject().value("ContentType").toString(), QStringLiteral("Picture"));

    // A new cover for the same user must come back with the saved sender values and a 60 by 20
    // logo.
    const ZTFaxPagePtr next = ZTFaxPage::faxCover();
    for (const auto &[tag, value] : kSender)
        EXPECT_EQ(next->faxCoverUnitMap().value(tag)->stringValue(), value);
    EXPECT_EQ(next->faxCoverUnitMap().value(ZTFaxCoverTag::Logo)->imageValue().realSize(), QSizeF(60, 20));
    EXPECT_TRUE(next->faxCoverUnitMap().value(ZTFaxCoverTag::RecipientSubject)->valueIsEmpty());

    // Another account starts from the template.
    auto other = std::make_shared<ZTUserModel>();
    other->setDBID(4343);
    // Once the DAO's current user is changed to another ID, faxCover no longer finds the first
    // user's settings and starts from the empty template.
    db.dao().setUser(other);
    EXPECT_TRUE(ZTFaxPage::faxCover()->faxCoverUnitMap().value(ZTFaxCoverTag::Sender)->valueIsEmpty());
}

TEST_F(ZTFaxCoverSettingTest, AFileWithoutSomeFieldsClearsThemAndNoUnitsRemoveIt)
{
    const QString path = user->getDefaultFaxCoverSettingFilePath();
    ZTFaxCoverUnitMap units = ZTFaxCoverUnit::units();
    units.value(ZTFaxCoverTag::SenderPhone)->setStringValue(QStringLiteral("template value"));
    // The file is written with the Sender unit only.
    ASSERT_TRUE(ZTFaxCoverSetting::save(
        {{ZTFaxCoverTag::Sender, ZTFaxCoverUnit::unitWithElement(QJsonObject{{"Tag", ZTFaxCoverTag::Sender},
                                                                              {"ContentValue", "Only me"}})}},
        path));
    // Loading replaces rather than merges. SenderPhone had a template value but is absent from the
    // file, so its content becomes invalid.
    ZTFaxCoverSetting::load(units, path);
    EXPECT_EQ(units.value(ZTFaxCoverTag::Sender)->stringValue(), QStringLiteral("Only me"));
    EXPECT_FALSE(units.value(ZTFaxCoverTag::SenderPhone)->contentValue().isValid());

    // Saving an empty unit map removes the settings file instead of writing an empty list.
    ASSERT_TRUE(ZTFaxCoverSetting::save({}, path));
    EXPECT_FALSE(QFile::exists(path));

    db.dao().setUser(nullptr);
    // With no current user there is no settings path, so saving reports failure.
    EXPECT_FALSE(ZTFaxPage::create()->saveFaxCoverSetting());
}
