// The older page editor on a letter page, once per tool: darkness, size
// (the picture focused), drawing (a few strokes), text (a text placed) and
// seals (a stamp placed, the stored seals in the strip); and the photo
// browser on two pages.
#include "ZTScreenshotRegistry.h"

#include "FaxViewer/ZTPhotoBrowser.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Model/Seal/ZTSealModel.h"
#include "Model/User/ZTUserModel.h"
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"
#include "PageEditor/ZTFaxPageScrollView.h"
#include "PageEditor/ZTFaxPageViewCtrl.h"
#include "PageEditor/ZTFontManager.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {

QImage letterPicture()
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
    painter.drawText(150, 260, QStringLiteral("Harbour Street Clinic"));
    painter.fillRect(150, 300, 1428, 6, Qt::black);
    font.setPixelSize(40);
    font.setBold(false);
    painter.setFont(font);
    const QStringList lines = {QStringLiteral("Referral for imaging"), QString(),
                               QStringLiteral("Patient: J. Marsh, born 14 March 1961"),
                               QStringLiteral("Please arrange a chest X-ray at your earliest"),
                               QStringLiteral("convenience and send the report to this number."), QString(),
                               QStringLiteral("Urgency: routine"), QStringLiteral("Insurance: on file")};
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(150, 420 + i * 64, lines.at(i));
    QLinearGradient gradient(150, 1100, 900, 1500);
    gradient.setColorAt(0, QColor(40, 40, 40));
    gradient.setColorAt(1, QColor(220, 220, 220));
    painter.fillRect(150, 1100, 750, 420, gradient);
    painter.drawRect(150, 1650, 1428, 300);
    painter.drawText(190, 1730, QStringLiteral("Signature:"));
    return page;
}

ZTImage stampImage()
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
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 220, 220), Qt::AlignCenter, QStringLiteral("SEEN"));
    return ZTImage(image);
}

void settle(const std::function<bool()> &done, int milliseconds = 5000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
}

// A shown editor on the letter page; an account with a stored seal lives as
// long as the editor.
ZTFaxPageViewCtrl *makeEditor(int tool)
{
    ZTFontManager::manager().reset();
    auto *editor = KKMake<ZTFaxPageViewCtrl>();
    auto *db = new ZTTestDAO({{QStringLiteral("User"), &ZTUserModel::initTable}});
    auto *account = new ZTLoggedInAccount(*db, 7, ZTLoggedInAccount::NoManagers);
    QObject::connect(editor, &QObject::destroyed, [db, account] {
        delete account;
        delete db;
    });
    for (const ZTSealModelPtr &seal : ZTSealModel::seals())
        seal->remove();
    ZTSealModel(stampImage()).saveWithSeal();
    editor->resize(900, 700);
    editor->show();
    editor->setOriginalFaxPage(ZTFaxPageConverter::faxPageWithResource(ZTImage(letterPicture())));
    editor->notifyDidAppear();
    settle([editor] { return !editor->isRedrawingThumbnails(); });
    editor->setEditType(tool);
    switch (tool) {
    case ZTFaxPageViewCtrl::Graffiti: {
        auto *drawing = editor->graffitiFGView();
        drawing->setLineWidth(6);
        drawing->setGraffitiType(ZTFaxContent::Freehand);
        drawing->beginStroke(QPointF(1100, 1750));
        for (int i = 1; i <= 30; ++i)
            drawing->continueStroke(QPointF(1100 + i * 12, 1750 + 40 * std::sin(i / 3.0)));
        drawing->endStroke(QPointF(1460, 1760));
        drawing->setGraffitiType(ZTFaxContent::Oval);
        drawing->beginStroke(QPointF(120, 640));
        drawing->endStroke(QPointF(1300, 780));
        drawing->setGraffitiType(ZTFaxContent::Freehand);
        break;
    }
    case ZTFaxPageViewCtrl::Text:
        editor->textAddButtonClicked();
        break;
    case ZTFaxPageViewCtrl::Seal:
        settle([] { return false; }, 100);
        if (!ZTSealModel::seals().isEmpty())
            editor->addSeal(ZTSealModel::seals().first());
        break;
    default:
        break;
    }
    settle([] { return false; }, 100);
    editor->contentScrollView()->verticalScrollBar()->setValue(0);
    return editor;
}

QImage browserPage(const QString &title)
{
    QImage page(1728, 2200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(72);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(150, 260, title);
    painter.fillRect(150, 300, 1428, 6, Qt::black);
    font.setPixelSize(40);
    font.setBold(false);
    painter.setFont(font);
    for (int i = 0; i < 14; ++i)
        painter.fillRect(150, 420 + i * 90, 1428 - (i % 4) * 180, 26, QColor(60, 60, 60));
    return page;
}

ZTScreenshotRegistrar darkness{"ZTFaxPageViewCtrl", "darkness", {900, 700},
                               [] { return makeEditor(ZTFaxPageViewCtrl::Adjust); }};
ZTScreenshotRegistrar size{"ZTFaxPageViewCtrl", "size", {900, 700},
                           [] { return makeEditor(ZTFaxPageViewCtrl::Resize); }};
ZTScreenshotRegistrar draw{"ZTFaxPageViewCtrl", "drawing", {900, 700},
                           [] { return makeEditor(ZTFaxPageViewCtrl::Graffiti); }};
ZTScreenshotRegistrar text{"ZTFaxPageViewCtrl", "text", {900, 700},
                           [] { return makeEditor(ZTFaxPageViewCtrl::Text); }};
ZTScreenshotRegistrar seal{"ZTFaxPageViewCtrl", "seal", {900, 700},
                           [] { return makeEditor(ZTFaxPageViewCtrl::Seal); }};
ZTScreenshotRegistrar browser{"ZTPhotoBrowser", "two-pages", {840, 620}, [] {
                                  return ZTPhotoBrowser::showWithImages(
                                      {browserPage(QStringLiteral("Delivery note")),
                                       browserPage(QStringLiteral("Invoice 2291"))});
                              }};

} // namespace
