// The page editor on a letter page, once per tool: darkness, size (the
// picture focused), draw (a few strokes), text (a text being edited) and
// seal (a stamp placed, the stored seals in the sidebar).
#include "ZTScreenshotRegistry.h"

#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Model/Seal/ZTSealModel.h"
#include "Model/User/ZTUserModel.h"
#include "PageEditor/MVEditFaxPageAdjustDarknessToolbar.h"
#include "PageEditor/MVEditFaxPageViewController.h"
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"
#include "PageEditor/ZTFaxPageScrollView.h"
#include "PageEditor/ZTFontManager.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <cmath>

namespace {

QImage editFaxPageShotsLetterPicture()
{
    QImage page(1728, 2200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(64);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(150, 260, QStringLiteral("Northwind Supplies Ltd."));
    painter.fillRect(150, 300, 1428, 6, Qt::black);
    font.setPixelSize(40);
    font.setBold(false);
    painter.setFont(font);
    const QStringList lines = {QStringLiteral("Dear customer,"), QString(),
                               QStringLiteral("please find the confirmation of your order below."),
                               QStringLiteral("Delivery is planned for the first week of next month."), QString(),
                               QStringLiteral("Item                     Qty     Price"),
                               QStringLiteral("Toner cartridge TN-241    4     196.00"),
                               QStringLiteral("Paper A4, 80 g, box       10     249.50"),
                               QStringLiteral("Fax line surge filter      2      38.90")};
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(150, 420 + i * 64, lines.at(i));
    // A grey photo-like block, where the binarisation styles differ.
    QLinearGradient gradient(150, 1100, 900, 1500);
    gradient.setColorAt(0, QColor(40, 40, 40));
    gradient.setColorAt(1, QColor(220, 220, 220));
    painter.fillRect(150, 1100, 750, 420, gradient);
    painter.drawRect(150, 1650, 1428, 300);
    painter.drawText(190, 1730, QStringLiteral("Signature:"));
    return page;
}

ZTImage editFaxPageShotsStampImage()
{
    QImage image(220, 220, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 9));
    painter.drawEllipse(QRectF(12, 12, 196, 196));
    painter.setPen(QPen(Qt::black, 4));
    painter.drawEllipse(QRectF(34, 34, 152, 152));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 220, 220), Qt::AlignCenter, QStringLiteral("PAID"));
    return ZTImage(image);
}

void editFaxPageShotsSettle(const std::function<bool()> &done, int milliseconds = 5000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
}

// A shown editor on the letter page; an account with two stored seals lives
// as long as the editor.
MVEditFaxPageViewController *editFaxPageShotsMakeEditor(int tool)
{
    ZTFontManager::manager().reset();
    auto *editor = KKMake<MVEditFaxPageViewController>();
    auto *db = new ZTTestDAO({{QStringLiteral("User"), &ZTUserModel::initTable}});
    auto *account = new ZTLoggedInAccount(*db, 7, ZTLoggedInAccount::NoManagers);
    QObject::connect(editor, &QObject::destroyed, [db, account] {
        delete account;
        delete db;
    });
    for (const ZTSealModelPtr &editFaxPageShotsSeal : ZTSealModel::seals())
        editFaxPageShotsSeal->remove();
    ZTSealModel(editFaxPageShotsStampImage()).saveWithSeal();
    editor->setFaxPage(ZTFaxPageConverter::faxPageWithResource(ZTImage(editFaxPageShotsLetterPicture())));
    editor->resize(1100, 760);
    editor->show();
    editor->notifyDidAppear();
    editFaxPageShotsSettle([editor] { return !editor->adjustDarknessToolbar()->isRedrawing(); });
    editor->scrollView()->verticalScrollBar()->setValue(0);
    editor->setEditType(tool);
    switch (tool) {
    case MVEditFaxPageViewController::Draw: {
        auto *drawing = editor->drawingGraffitiView();
        drawing->setLineWidth(6);
        drawing->setGraffitiType(ZTFaxContent::Freehand);
        drawing->beginStroke(QPointF(1100, 1750));
        for (int i = 1; i <= 30; ++i)
            drawing->continueStroke(QPointF(1100 + i * 12, 1750 + 40 * std::sin(i / 3.0)));
        drawing->endStroke(QPointF(1460, 1760));
        drawing->setGraffitiType(ZTFaxContent::Oval);
        drawing->beginStroke(QPointF(1050, 1090));
        drawing->endStroke(QPointF(1560, 1260));
        drawing->setGraffitiType(ZTFaxContent::Freehand);
        break;
    }
    case MVEditFaxPageViewController::Text: {
        ZTTextAttributes attributes = ZTFontManager::manager().defaultAttributes();
        QFont font = *attributes.font;
        font.setPixelSize(56);
        attributes.font = font;
        editor->addText(attributes);
        break;
    }
    case MVEditFaxPageViewController::Seal:
        editor->setEditType(MVEditFaxPageViewController::Seal);
        editFaxPageShotsSettle([] { return false; }, 100);
        if (!ZTSealModel::seals().isEmpty())
            editor->addSeal(ZTSealModel::seals().first());
        break;
    default:
        break;
    }
    editFaxPageShotsSettle([] { return false; }, 100);
    return editor;
}

ZTScreenshotRegistrar editFaxPageShotsDarkness{"MVEditFaxPageViewController", "darkness", {1100, 760}, [] {
                                                   return editFaxPageShotsMakeEditor(
                                                       MVEditFaxPageViewController::Darkness);
                                               }};
ZTScreenshotRegistrar editFaxPageShotsSize{"MVEditFaxPageViewController", "size", {1100, 760}, [] {
                                               return editFaxPageShotsMakeEditor(MVEditFaxPageViewController::Size);
                                           }};
ZTScreenshotRegistrar editFaxPageShotsDraw{"MVEditFaxPageViewController", "draw", {1100, 760}, [] {
                                               return editFaxPageShotsMakeEditor(MVEditFaxPageViewController::Draw);
                                           }};
ZTScreenshotRegistrar editFaxPageShotsText{"MVEditFaxPageViewController", "text", {1100, 760}, [] {
                                               return editFaxPageShotsMakeEditor(MVEditFaxPageViewController::Text);
                                           }};
ZTScreenshotRegistrar editFaxPageShotsSeal{"MVEditFaxPageViewController", "seal", {1100, 760}, [] {
                                               return editFaxPageShotsMakeEditor(MVEditFaxPageViewController::Seal);
                                           }};

} // namespace
