/*
 * Tests AppMainWindowRequests, which takes a main page's requests and turns them into windows
 * opened by identifier: dropped files, the profile and add-server windows, and the compose button.
 * The fixture hands it a shown page and six identifiers. The first three name windows that are not
 * plugged in here, and the last three are the ones opened in their place. ZTShellScreens records
 * each window, so the tests count windows by identifier and read what each was given.
 */
#include "Shell/AppMainWindowRequests.h"

#include "Base/Alert/ZTAlertCenter.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/User/ZTUserModel.h"
#include "ZTShellDoubles.h"
#include "support/Database/ZTTestDAO.h"

#include <gtest/gtest.h>
#include <QWidget>

namespace {

// A page of the older generation, whose own windows are not plugged in: the
// newer ones stand in, as the fallback names say.
class AppMainWindowRequestsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        page.resize(400, 300);
        page.show();
    }
    void TearDown() override
    {
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
    }

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ZTShellScreens screens;
    QWidget page;
    // Member order matters: screens and page exist before requests, which is built from the page.
    AppMainWindowRequests requests{
        &page,
        {QStringLiteral("ZTSendFaxWinCtrl"), QStringLiteral("ZTUserWinCtrl"), QStringLiteral("ZTAddDeviceWinCtrl"),
         QStringLiteral("MVSendFaxWindowController"), QStringLiteral("MVUserInfoWindowController"),
         QStringLiteral("MVAddDeviceWindowController")}};
};

TEST_F(AppMainWindowRequestsTest, TheFirstFileDecidesBetweenAnImportAndANewFax)
{
    struct DropCase
    {
        QStringList files;
        bool contacts;
    };
    // Only the first file decides. CSV or VCF in any letter case means contacts, while a PDF first
    // means a fax even with a CSV after it. A path whose last part is vcf without a dot is not a
    // contacts file, and an empty list is no import.
    const DropCase cases[] = {
        {{}, false},
        {{"/tmp/book.CSV", "/tmp/scan.pdf"}, true},
        {{"/tmp/people.Vcf"}, true},
        {{"/tmp/scan.pdf", "/tmp/book.csv"}, false},
        {{"/tmp/vcf"}, false},
    };
    for (const DropCase &c : cases) {
        EXPECT_EQ(AppMainWindowRequests::isContactsImport(c.files), c.contacts) << c.files.join(',').toStdString();
        EXPECT_EQ(AppMainWindowRequests::dropTitle(c.files),
                  ZTLocalizedString(c.contacts ? QStringLiteral("text_import_contact")
                                               : QStringLiteral("text_release_mouse_add_fax_pages")));
    }

    int contactsShown = 0;
    // Counts calls and returns no window, so only the call itself is observed.
    const auto showContacts = [&]() -> QWidget * {
        ++contactsShown;
        return nullptr;
    };
    // An empty drop does nothing: no contacts and no compose window, as the checks after the next
    // call show.
    requests.dropFiles({}, showContacts);
    requests.dropFiles({QStringLiteral("/tmp/people.vcf")}, showContacts);
    EXPECT_EQ(contactsShown, 1);
    EXPECT_TRUE(screens.named("MVSendFaxWindowController").isEmpty());
    // A PDF opens the fallback compose window, recorded with type 0 and the dropped paths.
    requests.dropFiles({QStringLiteral("/tmp/scan.pdf")}, showContacts);
    ASSERT_EQ(screens.named("MVSendFaxWindowController").size(), 1);
    EXPECT_EQ(screens.named("MVSendFaxWindowController").first()->type, 0u);
    EXPECT_EQ(screens.named("MVSendFaxWindowController").first()->filePaths,
              QStringList({QStringLiteral("/tmp/scan.pdf")}));
}

TEST_F(AppMainWindowRequestsTest, TheProfileAndAddServerWindowsOpenOnceAndComeBack)
{
    // Repeated requests reuse the open window, leaving one window of each kind recorded.
    requests.showProfileWindow();
    requests.showProfileWindow();
    requests.showAddDeviceWindow();
    requests.showAddDeviceWindow();
    ASSERT_EQ(screens.named("MVUserInfoWindowController").size(), 1);
    ASSERT_EQ(screens.named("MVAddDeviceWindowController").size(), 1);
    EXPECT_TRUE(screens.named("MVAddDeviceWindowController").first()->isVisible());

    // A window gone is made anew on the next request.
    delete screens.named("MVUserInfoWindowController").first();
    // After the deletion the request builds a new window, so three windows are recorded in total:
    // two profile windows and one add-server window.
    requests.showProfileWindow();
    EXPECT_EQ(screens.named("MVUserInfoWindowController").size(), 1);
    EXPECT_EQ(screens.opened.size(), 3);
}

TEST_F(AppMainWindowRequestsTest, WithoutAServerTheSendButtonAsksFirst)
{
    // Turns off the automatic answer so the alert stays stacked for the test to read and answer.
    ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
    // The test database holds no server, so compose asks before opening anything.
    requests.askToCompose();
    EXPECT_EQ(ZTAlertCenter::shared().topText(), ZTLocalizedString(QStringLiteral("tips_no_device_send_fax")));
    ZTAlertCenter::shared().answerTop(false);
    EXPECT_TRUE(screens.named("MVSendFaxWindowController").isEmpty());

    requests.askToCompose();
    // Yes opens the compose window empty, with type 0 and no files.
    ZTAlertCenter::shared().answerTop(true);
    ASSERT_EQ(screens.named("MVSendFaxWindowController").size(), 1);
    EXPECT_EQ(screens.named("MVSendFaxWindowController").first()->type, 0u);
    EXPECT_TRUE(screens.named("MVSendFaxWindowController").first()->filePaths.isEmpty());
}

} // namespace
