#pragma once

// The whole program as a user meets it: the real start-up of the application
// delegate (offscreen, in the test process's private home, so its own data
// folder and user defaults), the office on loopback (the test fax server
// found by discovery, the cloud-service double, the lookups), and the windows
// worked only through the controls a user sees, found by their names.

#include "AppScreens.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTHelper.h"
#include "Model/User/ZTUserModel.h"
#include "Service/User/ZTModelRegistry.h"
#include "Service/User/ZTUserLogin.h"
#include "Shell/AppDelegate.h"
#include "Shell/AppScreenGeneration.h"
#include "Shell/AppLaunchOptions.h"
#include "Home/MVHomeWindowController.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Compose/MVSendFaxPageCell.h"
#include "Compose/MVSendFaxPageView.h"
#include "Compose/MVSendFaxViewController.h"
#include "PageEditor/MVEditFaxPageViewController.h"
#include "PageEditor/ZTFaxPageMaskView.h"
#include "PageEditor/ZTFaxPageScrollView.h"
#include "Compose/Older/ZTFaxPageItem.h"
#include "FaxList/MVFaxOutboxCell.h"
#include "FaxList/ZTOutboxCell.h"
#include "Imaging/ZTTIFFImage.h"
#include "Compose/MVTokenField.h"
#include "Compose/MVTokenModel.h"
#include <QLabel>
#include "FaxViewer/ZTImageViewer.h"
#include "FaxViewer/ZTImageViewerCell.h"
#include "Base/Thumbnails/ZTThumbnailsView.h"

#include "support/FaxServer/ZTFaxTestOffice.h"
#include "support/Widgets/ZTWidgetFinder.h"
#include "support/ZTTestWait.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QGraphicsView>
#include <QPainter>
#include <QProcess>
#include "Foundation/ZTUserDefaults.h"
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

// Waits, bounded, for a control of that name to show; the failure message
// lists what the windows showed instead.
#define ZT_ROAD_WAIT_FOR(name, timeout)                                                                          \
    ASSERT_TRUE(ZTWaitUntil([&] { return ZTWidgetFinder::named(name) != nullptr; }, timeout))                  \
        << "no \"" << QString(name).toStdString() << "\" on screen; shown:\n"                                   \
        << ZTWidgetFinder::describe().toStdString()

#define ZT_ROAD_CLICK(name)                                                                                      \
    ASSERT_TRUE(ZTWidgetFinder::click(name)) << "cannot click \"" << QString(name).toStdString()               \
                                             << "\"; shown:\n"                                                  \
                                             << ZTWidgetFinder::describe().toStdString()

#define ZT_ROAD_TYPE(name, text)                                                                                 \
    ASSERT_TRUE(ZTWidgetFinder::type(name, text)) << "no field \"" << QString(name).toStdString()              \
                                                  << "\"; shown:\n"                                             \
                                                  << ZTWidgetFinder::describe().toStdString()

class ZTUserRoadFixture : public ::testing::Test
{
protected:
    static inline const QString kUserName = QStringLiteral("wren");
    static inline const QString kUserPassword = QStringLiteral("Road-2026");
    // Generous for a loaded two-core machine, yet bounded.
    static constexpr int kScreenWait = 10000;
    static constexpr int kNetworkWait = 30000;

    void SetUp() override
    {
        // The program's data folder, database and delegate live once per
        // process, as in the program itself: every road is a first start in a
        // process of its own (CTest runs each case alone).
        static int roads = 0;
        if (++roads > 1)
            GTEST_SKIP() << "a road needs a fresh process: run one case at a time (--gtest_filter)";
        if (isSecondStartRun()) {
            // The office runs in the test that started this process.
            m_serverID = qEnvironmentVariable("MEROVA_USER_ROAD_SERVER_ID");
            m_serverFaxCount = qEnvironmentVariableIntValue("MEROVA_USER_ROAD_SERVER_FAXES");
        } else {
            office = std::make_unique<ZTFaxTestOffice>();
            ASSERT_TRUE(office->isListening()) << "the loopback office could not listen";
            m_serverID = office->id();
        }
        // The loopback office is the network the program sees.
        ZTHelper::helper().networkStatusDidChange(2);
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
    }

    void TearDown() override
    {
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        // As the program ends: the account stays signed in for the next start.
        if (ZTDAO::DAO().user())
            AppDelegate::sharedAppDelegate()->applicationWillTerminate();
        quitProgram();
        drain();
        AppScreenGeneration::setUsesOlderScreens(false);
    }

    // What the program's main does after making the application object,
    // with these options on its command line.
    void startProgram(const QStringList &options = {})
    {
        const AppLaunchOptions launch = AppLaunchOptions::parse(QStringList{QStringLiteral("merova")} + options);
        ASSERT_FALSE(launch.exits()) << launch.output().toStdString();
        if (launch.olderScreens())
            AppScreenGeneration::setUsesOlderScreens(*launch.olderScreens());
        AppScreens::installDefaults();
        ZTModelRegistry::registerWithDAO();
        AppDelegate::sharedAppDelegate()->applicationDidFinishLaunching();
    }

    // Closes every window as the end of the program does.
    static void quitProgram()
    {
        AppDelegate *delegate = AppDelegate::sharedAppDelegate();
        const auto registered = delegate->windowControllers();
        for (const QPointer<ZTWindowController> &window : registered) {
            if (window)
                window->closeController();
        }
        delegate->setMainWindowController(nullptr);
        drain();
    }

    static void drain()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Road 1: the first start's login window, a new local account, signed in.
    void createLocalAccountAndSignIn(bool automatically = false)
    {
        ZT_ROAD_WAIT_FOR(QStringLiteral("Create local account"), kScreenWait);
        ZT_ROAD_CLICK(QStringLiteral("Create local account"));
        ZT_ROAD_WAIT_FOR(QStringLiteral("Password again"), kScreenWait);
        // The creation page may slide over the login page: its own fields.
        QWidget *page = ZTWidgetFinder::named(QStringLiteral("Password again"))->parentWidget()->parentWidget();
        ASSERT_TRUE(ZTWidgetFinder::type(QStringLiteral("Account name"), kUserName, page));
        ASSERT_TRUE(ZTWidgetFinder::type(QStringLiteral("Password"), kUserPassword, page));
        ASSERT_TRUE(ZTWidgetFinder::type(QStringLiteral("Password again"), kUserPassword, page));
        ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("OK"), page)) << ZTWidgetFinder::describe(page).toStdString();
        // Back at the login page with the new account's name filled in.
        ASSERT_TRUE(ZTWaitUntil([] { return ZTWidgetFinder::textOf(QStringLiteral("Phone or e-mail")) == kUserName; },
                                kScreenWait))
            << ZTWidgetFinder::describe().toStdString();
        ZT_ROAD_TYPE(QStringLiteral("Password"), kUserPassword);
        if (automatically) {
            ZT_ROAD_CLICK(QStringLiteral("Remember password"));
            ZT_ROAD_CLICK(QStringLiteral("Sign in automatically"));
        }
        ZT_ROAD_CLICK(QStringLiteral("Sign In"));
        ASSERT_TRUE(ZTWaitUntil(
            [] { return mainWindow<MVHomeWindowController>() != nullptr || mainWindow<ZTKernelWinCtrl>() != nullptr; },
            kNetworkWait))
            << "no main window; shown:\n"
            << ZTWidgetFinder::describe().toStdString();
        drain();
    }

    // Road 2: "Add Fax Server", the office's server found on the network,
    // its account typed in (first with a wrong password when asked), and the
    // inbox showing its faxes.
    void addTheOfficeServer(bool wrongPasswordFirst, const QString &entry = QStringLiteral("Add Fax Server"))
    {
        ZT_ROAD_CLICK(entry);
        ZT_ROAD_WAIT_FOR(ZTFaxTestOffice::kServerName, kNetworkWait);
        QWidget *row = ZTWidgetFinder::named(ZTFaxTestOffice::kServerName)->parentWidget();
        ASSERT_NE(ZTWidgetFinder::named(m_serverID, row), nullptr) << ZTWidgetFinder::describe(row).toStdString();
        ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("Add"), row)) << ZTWidgetFinder::describe(row).toStdString();
        ZT_ROAD_WAIT_FOR(QStringLiteral("Server account"), kScreenWait);
        QPointer<QWidget> panel = ZTWidgetFinder::named(QStringLiteral("Server account"))->parentWidget()->parentWidget();
        ZT_ROAD_TYPE(QStringLiteral("Server account"), ZTFaxTestOffice::kAccount);
        if (wrongPasswordFirst) {
            ASSERT_TRUE(ZTWidgetFinder::type(QStringLiteral("Password"), QStringLiteral("wrong"), panel));
            ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("OK"), panel)) << ZTWidgetFinder::describe(panel).toStdString();
            const QString refused = QStringLiteral("The account or password is incorrect.");
            ZT_ROAD_WAIT_FOR(refused, kNetworkWait);
            // The message shows under the fields, or as a sheet of its own
            // that the user closes and then asks again.
            QWidget *message = ZTWidgetFinder::named(refused)->window();
            if (message != panel->window())
                ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("OK"), message));
            drain();
            if (!panel || !panel->isVisible()) {
                ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("Add"), row)) << ZTWidgetFinder::describe().toStdString();
                ZT_ROAD_WAIT_FOR(QStringLiteral("Server account"), kScreenWait);
                panel = ZTWidgetFinder::named(QStringLiteral("Server account"))->parentWidget()->parentWidget();
                ZT_ROAD_TYPE(QStringLiteral("Server account"), ZTFaxTestOffice::kAccount);
            }
        }
        ASSERT_TRUE(ZTWidgetFinder::type(QStringLiteral("Password"), ZTFaxTestOffice::kPassword, panel));
        ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("OK"), panel)) << ZTWidgetFinder::describe(panel).toStdString();
        // The window tells the server was added and goes; the inbox shows the
        // server's newest fax.
        ASSERT_TRUE(ZTWaitUntil([] { return !windowTitled(QStringLiteral("Add Fax Server")); }, kNetworkWait))
            << ZTWidgetFinder::describe().toStdString();
        ZT_ROAD_WAIT_FOR(QStringLiteral("Sender %1").arg(m_serverFaxCount), kNetworkWait);
    }

    // Road 3: a click on the sender's inbox row opens the viewer on its
    // pages; its reply opens the compose window addressed to the sender with
    // the pages in it; Send, and the outbox shows the fax sent.
    static void replyFromTheViewerAndSend(const QString &sender, int pages)
    {
        ASSERT_NO_FATAL_FAILURE(expectInboxRowWithThumbnails(sender, pages));
        ASSERT_TRUE(ZTWidgetFinder::click(ZTWidgetFinder::named(sender)));
        ASSERT_NO_FATAL_FAILURE(expectViewerShowsPages(pages));
        ZT_ROAD_CLICK(QStringLiteral("Reply"));
        ZT_ROAD_WAIT_FOR(QStringLiteral("Send"), kScreenWait);
        QWidget *compose = ZTWidgetFinder::named(QStringLiteral("Send"))->window();
        EXPECT_EQ(recipientsShown(compose), QStringList{sender});
        ASSERT_NO_FATAL_FAILURE(waitForComposePages(compose, pages));
        ZT_ROAD_CLICK(QStringLiteral("Send"));
        ASSERT_NO_FATAL_FAILURE(expectOutboxGoesFromSendingToSent());
    }

    void addReceivedFaxes(int count, int pages)
    {
        office->addReceivedFaxes(count, pages);
        m_serverFaxCount = office->inbox.faxes().size();
    }

    // The inbox row of a sender shows that many page thumbnails.
    static void expectInboxRowWithThumbnails(const QString &sender, int pages)
    {
        ZT_ROAD_WAIT_FOR(sender, kNetworkWait);
        QWidget *row = ZTWidgetFinder::named(sender)->parentWidget();
        ZTThumbnailsView *thumbnails = row->findChild<ZTThumbnailsView *>();
        ASSERT_NE(thumbnails, nullptr) << ZTWidgetFinder::describe(row).toStdString();
        EXPECT_TRUE(ZTWaitUntil([&] { return thumbnails->images().size() == pages; }, kNetworkWait))
            << sender.toStdString() << " shows " << thumbnails->images().size() << " thumbnails";
    }

    // A fax viewer on screen holds that many pages and shows the first.
    static void expectViewerShowsPages(int pages)
    {
        ZTImageViewer *viewer = nullptr;
        ASSERT_TRUE(ZTWaitUntil(
            [&] {
                viewer = firstShown<ZTImageViewer>();
                return viewer && viewer->cellForIndex(0) && !viewer->cellForIndex(0)->image().isNull();
            },
            kNetworkWait))
            << "no fax page on screen; shown:\n"
            << ZTWidgetFinder::describe().toStdString();
        EXPECT_EQ(viewer->imageCount(), pages);
        EXPECT_NE(ZTWidgetFinder::named(QStringLiteral("1 / %1").arg(pages)), nullptr);
    }

    // The recipients the compose window shows, as their tokens read.
    static QStringList recipientsShown(QWidget *compose)
    {
        QStringList shown;
        if (auto *field = compose->findChild<MVTokenField *>()) {
            for (const MVTokenModelPtr &token : field->tokens())
                shown << token->displayString();
        }
        return shown;
    }

    // The compose window's page strip shows that many page pictures.
    static void waitForComposePages(QWidget *compose, int pages)
    {
        const auto shownPages = [compose] {
            int count = 0;
            // The newer window's cells, or the older one's items.
            for (QWidget *cell : compose->findChildren<QWidget *>()) {
                if (!qobject_cast<MVSendFaxPageCell *>(cell) && !qobject_cast<ZTFaxPageItem *>(cell))
                    continue;
                const QList<QLabel *> pictures = cell->findChildren<QLabel *>();
                if (cell->isVisible() && !pictures.isEmpty() && !pictures.first()->pixmap().isNull())
                    ++count;
            }
            return count;
        };
        EXPECT_TRUE(ZTWaitUntil([&] { return shownPages() == pages; }, kNetworkWait))
            << "the compose window shows " << shownPages() << " pages, not " << pages;
    }

    // A stamp as a user would scan one: a thick black square ring touching
    // the picture's edges, white inside (the inner half of each side).
    static QString writeStampPicture(const QString &folder)
    {
        QImage stamp(QSize(240, 240), QImage::Format_RGB32);
        stamp.fill(Qt::black);
        QPainter painter(&stamp);
        painter.fillRect(QRect(60, 60, 120, 120), Qt::white);
        painter.end();
        const QString path = QDir(folder).filePath(QStringLiteral("company-stamp.png"));
        return stamp.save(path) ? path : QString();
    }

    // Road 4's page edit: the compose window's first page clicked into its
    // preview, Edit from the page's menu there, a stamp made from the picture
    // in the seal tool and placed (then moved up and left), a text added and
    // typed, Done, and back to the compose window.
    static void stampAndTextTheFirstPage(QWidget *compose, const QString &stampPicture, const QString &text)
    {
        QWidget *firstPage = nullptr;
        for (QWidget *cell : ZTWidgetFinder::allMatching(
                 [](QWidget *widget) { return qobject_cast<MVSendFaxPageCell *>(widget) != nullptr; }, compose)) {
            if (!firstPage || cell->mapTo(compose, QPoint()).x() < firstPage->mapTo(compose, QPoint()).x())
                firstPage = cell;
        }
        ASSERT_NE(firstPage, nullptr) << ZTWidgetFinder::describe(compose).toStdString();
        ASSERT_TRUE(ZTWidgetFinder::click(firstPage));

        // The preview shows the page; its menu there offers Edit.
        ZTImageViewer *preview = nullptr;
        ASSERT_TRUE(ZTWaitUntil(
            [&] {
                preview = firstShown<ZTImageViewer>(compose);
                return preview && preview->cellForIndex(0) && !preview->cellForIndex(0)->image().isNull();
            },
            kScreenWait))
            << "no preview; shown:\n"
            << ZTWidgetFinder::describe(compose).toStdString();
        QWidget *viewport = preview->scrollView()->viewport();
        const QPoint onPage = preview->scrollView()->mapFromScene(preview->cellForIndex(0)->frame().center());
        // What a right click (or the menu key) on the page sends.
        QContextMenuEvent menuClick(QContextMenuEvent::Mouse, onPage, viewport->mapToGlobal(onPage));
        QApplication::sendEvent(viewport, &menuClick);
        ASSERT_TRUE(ZTWaitUntil([] { return ZTWidgetFinder::chooseMenuItem(QStringLiteral("Edit")); }, kScreenWait))
            << "no Edit in the page's menu";

        MVEditFaxPageViewController *pageEditor = nullptr;
        ASSERT_TRUE(ZTWaitUntil([&] { return (pageEditor = firstShown<MVEditFaxPageViewController>(compose)) != nullptr; },
                                kScreenWait))
            << "no page editor; shown:\n"
            << ZTWidgetFinder::describe(compose).toStdString();
        QWidget *editor = pageEditor;

        // The seal tool: a new seal from the picture, then placed.
        ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("Seal"), editor)) << ZTWidgetFinder::describe(editor).toStdString();
        ZT_ROAD_WAIT_FOR(QStringLiteral("Add Seal"), kScreenWait);
        ZT_ROAD_CLICK(QStringLiteral("Add Seal"));
        ASSERT_TRUE(ZTWaitUntil([&] { return ZTWidgetFinder::chooseFile(stampPicture); }, kScreenWait))
            << "no file dialog; shown:\n"
            << ZTWidgetFinder::describe().toStdString();
        ZT_ROAD_WAIT_FOR(QStringLiteral("Seal 1"), kScreenWait);
        ZT_ROAD_CLICK(QStringLiteral("Seal 1"));
        ASSERT_TRUE(ZTWaitUntil([&] { return pageEditor->faxPageMarkupViewList().size() == 1; }, kScreenWait))
            << "the seal was not placed";
        // Dragged by its frame, up and to the left, out of the new text's way.
        ZTFaxPageMaskView *mask = pageEditor->actionMaskView();
        QWidget *pageArea = pageEditor->scrollView()->viewport();
        const QPoint from = mask->focusedViewCenter().toPoint();
        QWidget *grip = pageArea->childAt(from);
        ASSERT_TRUE(grip && (grip == mask || mask->isAncestorOf(grip))) << "the placed seal shows no frame to drag";
        const QPoint to = from - QPoint(150, 150);
        QTest::mousePress(grip, Qt::LeftButton, {}, grip->mapFrom(pageArea, from));
        QTest::mouseMove(grip, grip->mapFrom(pageArea, (from + to) / 2));
        QTest::mouseMove(grip, grip->mapFrom(pageArea, to));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFrom(pageArea, to));

        // The text tool: a text in the middle of the page area, typed over.
        ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("Text"), editor)) << ZTWidgetFinder::describe(editor).toStdString();
        ZT_ROAD_WAIT_FOR(QStringLiteral("Add Text"), kScreenWait);
        ZT_ROAD_CLICK(QStringLiteral("Add Text"));
        ASSERT_TRUE(ZTWaitUntil([&] { return pageEditor->faxPageMarkupViewList().size() == 2; }, kScreenWait))
            << "the text was not placed";
        pageArea->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(pageArea, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pageArea, text);

        ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("Done"), editor)) << ZTWidgetFinder::describe(editor).toStdString();
        // Back in the preview, then in the compose window.
        const QPointer<QWidget> editorShown(editor);
        ASSERT_TRUE(ZTWaitUntil([&] { return !editorShown || !editorShown->isVisible(); }, kNetworkWait))
            << "the editor stayed; shown:\n"
            << ZTWidgetFinder::describe().toStdString();
        ZT_ROAD_WAIT_FOR(QStringLiteral("Back"), kScreenWait);
        ZT_ROAD_CLICK(QStringLiteral("Back"));
        ZT_ROAD_WAIT_FOR(QStringLiteral("Send"), kScreenWait);
    }

    // The share of black pixels of a fax page within a rectangle given in
    // the composed page's pixels (1728 x 2200).
    static double blackShare(const QImage &faxPage, const QRectF &onComposedPage)
    {
        const double sx = faxPage.width() / 1728.0, sy = faxPage.height() / 2200.0;
        const QRect area = QRectF(onComposedPage.x() * sx, onComposedPage.y() * sy, onComposedPage.width() * sx,
                                  onComposedPage.height() * sy)
                               .toAlignedRect()
                               .intersected(faxPage.rect());
        if (area.isEmpty())
            return 0;
        qint64 black = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                black += qGray(faxPage.pixel(x, y)) < 128 ? 1 : 0;
        }
        return double(black) / (qint64(area.width()) * area.height());
    }

    // The sent page has the stamp's ring black where the stamp was placed
    // (its white middle stays mostly white) and the text's ink in its frame.
    static void expectStampAndTextOnFaxPage(const QByteArray &tiff, const QRectF &stamp, const QRectF &text)
    {
        const QList<ZTTIFFImage> pages = ZTTIFFImage::imagesWithData(tiff, 1);
        ASSERT_FALSE(pages.isEmpty()) << "the server's file holds no page";
        const QImage page = pages.first().image();
        // A part of the stamp, in fractions of its frame.
        const auto part = [&stamp](double left, double top, double right, double bottom) {
            return QRectF(stamp.x() + stamp.width() * left, stamp.y() + stamp.height() * top,
                          stamp.width() * (right - left), stamp.height() * (bottom - top));
        };
        // The ring is the outer quarter of each side: a band well inside it
        // on every side.
        const QList<QRectF> ring{part(0.05, 0.05, 0.95, 0.2), part(0.05, 0.8, 0.95, 0.95), part(0.05, 0.2, 0.2, 0.8),
                                 part(0.8, 0.2, 0.95, 0.8)};
        for (const QRectF &band : ring)
            EXPECT_GT(blackShare(page, band), 0.9) << "the stamp's ring is not black at " << band.x() << "," << band.y();
        EXPECT_LT(blackShare(page, part(0.35, 0.35, 0.65, 0.65)), 0.25) << "the stamp's white middle came out black";
        EXPECT_GT(blackShare(page, text), 0.02) << "no ink of the text in its frame";
    }

    static bool isInOutboxRow(QWidget *widget)
    {
        for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (qobject_cast<MVFaxOutboxCell *>(up) || qobject_cast<ZTOutboxCell *>(up))
                return true;
        }
        return false;
    }

    // The server got one fax of that many pages for the number, and the
    // replied fax's remark it was told is the English word, not a key.
    void expectTheServerGotTheReply(const QString &number, int pages)
    {
        ASSERT_EQ(office->outbox.uploads().size(), 1);
        const ZTFaxTestOutbox::Upload upload = office->outbox.uploads().first();
        EXPECT_TRUE(upload.complete);
        EXPECT_EQ(ZTTIFFImage::pageCountWithTIFFData(upload.file), pages);
        ASSERT_EQ(office->outbox.faxes().size(), 1);
        EXPECT_EQ(office->outbox.faxes().first().phoneNumber, number);
        QStringList remarks;
        for (const ZTFaxTestServerRequest &request : office->server.requests(QStringLiteral("MODIFY_FAX")))
            remarks << request.value(QStringLiteral("REMARK"));
        ASSERT_FALSE(remarks.isEmpty()) << "the server heard of no reply";
        for (const QString &remark : remarks) {
            EXPECT_TRUE(remark.contains(QStringLiteral("Replied"))) << remark.toStdString();
            EXPECT_FALSE(remark.contains(QStringLiteral("text_"))) << remark.toStdString();
        }
    }

    // The outbox page shows the fax first as being sent, then as sent.
    static void expectOutboxGoesFromSendingToSent()
    {
        ZT_ROAD_WAIT_FOR(QStringLiteral("Outbox"), kScreenWait);
        ZT_ROAD_CLICK(QStringLiteral("Outbox"));
        bool sawSending = false;
        // A row's status line (not the section titles).
        const auto startsWith = [](const QString &prefix) {
            return !ZTWidgetFinder::allMatching([&prefix](QWidget *widget) {
                        return qobject_cast<QLabel *>(widget) && isInOutboxRow(widget) &&
                               ZTWidgetFinder::nameOf(widget).startsWith(prefix);
                    }).isEmpty();
        };
        const bool sent = ZTWaitUntil(
            [&] {
                sawSending = sawSending || startsWith(QStringLiteral("Sending"));
                return startsWith(QStringLiteral("Fax sent"));
            },
            kNetworkWait);
        EXPECT_TRUE(sawSending) << "the outbox never showed the fax being sent";
        EXPECT_TRUE(sent) << "the outbox never showed the fax sent; shown:\n" << ZTWidgetFinder::describe().toStdString();
    }

    // An address book of the test data imported on the contacts page through
    // its add menu and the program's file dialog; `count` people come in.
    static void importAddressBook(const QString &book, int count)
    {
        ZT_ROAD_CLICK(QStringLiteral("Contacts"));
        ZT_ROAD_WAIT_FOR(QStringLiteral("New Contact"), kScreenWait);
        ZT_ROAD_CLICK(QStringLiteral("New Contact"));
        ASSERT_TRUE(ZTWaitUntil([] { return ZTWidgetFinder::chooseMenuItem(QStringLiteral("Import from File…")); }, kScreenWait))
            << "no import in the add menu";
        ASSERT_TRUE(ZTWaitUntil(
            [&] { return ZTWidgetFinder::chooseFile(QStringLiteral(MEROVA_TEST_DATA_DIR "/Contacts/") + book); },
            kScreenWait))
            << "no file dialog; shown:\n"
            << ZTWidgetFinder::describe().toStdString();
        const QString imported = QStringLiteral("Contacts imported: %1").arg(count);
        ZT_ROAD_WAIT_FOR(imported, kScreenWait);
        ASSERT_TRUE(ZTWidgetFinder::click(QStringLiteral("OK"), ZTWidgetFinder::named(imported)->window()));
        drain();
    }

    // Whether a page shows its busy sign (a progress panel over it).
    static bool busySignShown()
    {
        return !ZTWidgetFinder::allMatching([](QWidget *widget) { return widget->inherits("KKProgressHUD"); }).isEmpty();
    }

    // Whether a window with that title shows.
    static bool windowTitled(const QString &title)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowTitle() == title)
                return true;
        }
        return false;
    }

    // No text key reaches the screen in place of its text.
    static void expectNoRawKeysShown()
    {
        static const QRegularExpression key(QStringLiteral("^(text|tips|action|title)_[a-z0-9_]+$"));
        const QList<QWidget *> raw = ZTWidgetFinder::allMatching([](QWidget *widget) {
            return key.match(ZTWidgetFinder::nameOf(widget)).hasMatch();
        });
        for (QWidget *widget : raw)
            ADD_FAILURE() << "raw key shown: " << ZTWidgetFinder::nameOf(widget).toStdString() << " in "
                          << widget->metaObject()->className();
    }

    // The first shown widget of that class, within `root` or every window.
    template <class T> static T *firstShown(QWidget *root = nullptr)
    {
        const QList<QWidget *> shown =
            ZTWidgetFinder::allMatching([](QWidget *widget) { return qobject_cast<T *>(widget) != nullptr; }, root);
        return shown.isEmpty() ? nullptr : static_cast<T *>(shown.first());
    }

    template <class T> static T *mainWindow()
    {
        return qobject_cast<T *>(AppDelegate::sharedAppDelegate()->mainWindowController());
    }

    // A process started by a test for one program start of several (the
    // office lives in that test).
    static bool isSecondStartRun() { return !qEnvironmentVariableIsEmpty("MEROVA_TEST_SHARED_HOME"); }

    // Runs the disabled case `name` of this program in a process of its own
    // that shares this one's home folder (data folder and user defaults) and
    // reaches this process's office: a later start of the program.
    bool runProgramStart(const QString &name)
    {
        ZTUserDefaults::synchronize();
        QProcess start;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MEROVA_TEST_SHARED_HOME"), QDir::homePath());
        environment.insert(QStringLiteral("MEROVA_USER_ROAD_SERVER_ID"), m_serverID);
        environment.insert(QStringLiteral("MEROVA_USER_ROAD_SERVER_FAXES"), QString::number(m_serverFaxCount));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        start.setProcessEnvironment(environment);
        start.setProcessChannelMode(QProcess::MergedChannels);
        start.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=UserRoad.DISABLED_") + name});
        // The office answers while the other start runs.
        const bool finished = ZTWaitUntil([&] { return start.state() == QProcess::NotRunning; }, 120000);
        if (!finished)
            start.kill();
        start.waitForFinished(5000);
        const QString output = QString::fromLocal8Bit(start.readAll());
        const bool passed = finished && start.exitStatus() == QProcess::NormalExit && start.exitCode() == 0 &&
                            output.contains(QStringLiteral("[  PASSED  ] 1 test"));
        if (!passed)
            ADD_FAILURE() << name.toStdString() << " failed:\n" << output.toStdString();
        return passed;
    }

    std::unique_ptr<ZTFaxTestOffice> office;
    QString m_serverID;
    qsizetype m_serverFaxCount = 0;
};
