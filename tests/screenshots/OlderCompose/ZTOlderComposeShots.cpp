// The older compose window: empty, with recipients and pages, the send
// options popover, and the preview of a cover page.
#include "ZTScreenshotRegistry.h"

#include "Base/Selector/ZTPopover.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTBubbleButton.h"
#include "Compose/Older/ZTFaxPagePreviewVC.h"
#include "Compose/Older/ZTSendFaxViewCtrl.h"
#include "Compose/Older/ZTSendFaxWinCtrl.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/Cover/ZTFaxCoverTag.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Recipient/ZTRecipientModel.h"
#include "Model/User/ZTUserModel.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPainter>

namespace {

void shotAccount(QObject *owner)
{
    auto *db = new ZTTestDAO({{QStringLiteral("User"), &ZTUserModel::initTable},
                              {QStringLiteral("Fax"), &ZTFaxModel::initTable}});
    auto *account = new ZTLoggedInAccount(*db, 7, ZTLoggedInAccount::BothManagers);
    account->user->initUserDirectorys();
    QObject::connect(owner, &QObject::destroyed, [db, account] {
        delete account;
        delete db;
    });
}

ZTFaxPagePtr olderComposeShotPage(int index)
{
    QImage letter(1240, 1754, QImage::Format_RGB32);
    letter.fill(Qt::white);
    QPainter painter(&letter);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(110, 190, index == 0 ? QStringLiteral("Northwind Clinic") : QStringLiteral("Page %1").arg(index + 1));
    painter.fillRect(110, 220, 1020, 5, Qt::black);
    font.setPixelSize(30);
    font.setBold(false);
    painter.setFont(font);
    for (int line = 0; line < 14; ++line)
        painter.drawText(110, 320 + line * 56, QStringLiteral("Referral %1 — appointment on ward %2.").arg(2300 + line).arg(index + 3));
    painter.drawRect(110, 1200, 1020, 360);
    painter.end();
    return ZTFaxPageConverter::faxPageWithResource(ZTImage(letter));
}

ZTFaxPagePtr shotCover()
{
    ZTFaxPagePtr cover = ZTFaxPage::faxCover();
    const ZTFaxCoverUnitMap units = cover->faxCoverUnitMap();
    units.value(ZTFaxCoverTag::Sender)->setStringValue(QStringLiteral("Dr. Mira Holt"));
    units.value(ZTFaxCoverTag::SenderCompany)->setStringValue(QStringLiteral("Northwind Clinic"));
    units.value(ZTFaxCoverTag::SenderPhone)->setStringValue(QStringLiteral("+1 415 555 0142"));
    units.value(ZTFaxCoverTag::RecipientSubject)->setStringValue(QStringLiteral("Referral letter"));
    cover->syncThreadBinary();
    return cover;
}

ZTSendFaxWinCtrl *composeWindow()
{
    auto *window = KKMake<ZTSendFaxWinCtrl>();
    shotAccount(window);
    window->resize(760, 560);
    return window;
}

ZTSendFaxWinCtrl *filledWindow()
{
    ZTSendFaxWinCtrl *window = composeWindow();
    ZTSendFaxViewCtrl *vc = window->sendFaxVC();
    QList<ZTRecipientModelPtr> &rows = vc->recipientList();
    rows.clear();
    const struct
    {
        const char *name, *number;
        bool code;
    } people[] = {{"Ava Lindqvist", "4155550101", true}, {"", "4155550188", false}, {"Bertram Okafor", "6505550123", false}};
    for (const auto &person : people) {
        auto row = std::make_shared<ZTRecipientModel>();
        row->setName(QString::fromUtf8(person.name));
        row->setFax(QString::fromUtf8(person.number));
        row->setCountryCode(ZTCountryCodeModel::countryCodes().value(0));
        row->setDisabledCountryCode(!person.code);
        rows << row;
    }
    vc->insertFaxPages({shotCover(), olderComposeShotPage(0), olderComposeShotPage(1), olderComposeShotPage(2),
                        olderComposeShotPage(3)},
                       0);
    vc->coverPageButton()->setChecked(true);
    vc->reloadRecipients();
    return window;
}

} // namespace

static ZTScreenshotRegistrar emptyShot{"ZTSendFaxWinCtrl", "empty", {760, 560}, [] {
    return static_cast<QWidget *>(composeWindow());
}};

static ZTScreenshotRegistrar filledShot{"ZTSendFaxWinCtrl", "recipients-and-pages", {760, 560}, [] {
    return static_cast<QWidget *>(filledWindow());
}};

static ZTScreenshotRegistrar previewShot{"ZTFaxPagePreviewVC", "cover-per-recipient", {760, 560}, [] {
    ZTSendFaxWinCtrl *window = filledWindow();
    window->show();
    window->sendFaxVC()->previewFaxPageAtIndex(0);
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
    return static_cast<QWidget *>(window);
}};

static ZTScreenshotRegistrar optionsShot{"ZTSendFaxWinCtrl", "options-popover", {760, 560}, [] {
    ZTSendFaxWinCtrl *window = filledWindow();
    window->show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    ZTSendFaxViewCtrl *vc = window->sendFaxVC();
    vc->settingButtonClicked();
    // The popover drawn inside the window, under the settings button, for the picture.
    if (auto *popover = window->findChild<ZTPopover *>()) {
        popover->setWindowFlags(Qt::Widget);
        popover->setParent(window);
        const QRect button(vc->settingButton()->mapTo(window, QPoint(0, 0)), vc->settingButton()->size());
        popover->move(ZTPopover::originFor(button, popover->size(), ZTPopover::BottomEdge, window->rect()));
        popover->show();
        popover->raise();
    }
    return static_cast<QWidget *>(window);
}};
