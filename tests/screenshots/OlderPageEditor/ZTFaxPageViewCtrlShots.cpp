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

#include "ZTShotAccount.h"
#include "ZTShotLetters.h"
#include "ZTShotPageEditing.h"
#include "ZTShotSettle.h"

#include <QPainter>
#include <QScrollBar>

namespace {

// The older editor's letter: a referral from a clinic.
QImage letterPicture()
{
    return ZTShotLetter{.heading = QStringLiteral("Harbour Street Clinic"),
                        .lines = {QStringLiteral("Referral for imaging"), QString(),
                                  QStringLiteral("Patient: J. Marsh, born 14 March 1961"),
                                  QStringLiteral("Please arrange a chest X-ray at your earliest"),
                                  QStringLiteral("convenience and send the report to this number."), QString(),
                                  QStringLiteral("Urgency: routine"), QStringLiteral("Insurance: on file")},
                        .forEditing = true}
        .render();
}

// A shown editor on the letter page; an account with a stored seal lives as
// long as the editor.
ZTFaxPageViewCtrl *makeEditor(int tool)
{
    // Resets the shared font manager before the editor exists, so font choices left by an earlier
    // picture do not carry into this one.
    ZTFontManager::manager().reset();
    auto *editor = KKMake<ZTFaxPageViewCtrl>();
    // shotAccount deletes its account and database when the editor is destroyed, so the stored
    // seal below lasts exactly as long as this picture's editor.
    shotAccount(editor, {{QStringLiteral("User"), &ZTUserModel::initTable}}, ZTLoggedInAccount::NoManagers);
    shotStoreOnlySeal(shotStamp(QStringLiteral("SEEN"), 30));
    // 900 by 700 is the size the registrars below give, so the tour's own resize changes nothing.
    editor->resize(900, 700);
    editor->show();
    editor->setOriginalFaxPage(ZTFaxPageConverter::faxPageWithResource(ZTImage(letterPicture())));
    editor->notifyDidAppear();
    // Waits until the editor has finished redrawing its thumbnails before a tool is chosen.
    shotSettle([editor] { return !editor->isRedrawingThumbnails(); });
    editor->setEditType(tool);
    // Adjust and Resize fall through to default: they only switch the tool and add nothing to the
    // page.
    switch (tool) {
    case ZTFaxPageViewCtrl::Graffiti:
        shotDrawSignatureAndOval(editor->graffitiFGView(), QPointF(120, 640), QPointF(1300, 780));
        break;
    case ZTFaxPageViewCtrl::Text:
        editor->textAddButtonClicked();
        break;
    case ZTFaxPageViewCtrl::Seal:
        // The seal list is read only after this wait; if it is still empty, the picture shows the
        // seal tool with no stamp placed rather than calling first() on an empty list.
        shotSettle([] { return false; }, 100);
        if (!ZTSealModel::seals().isEmpty())
            editor->addSeal(ZTSealModel::seals().first());
        break;
    default:
        break;
    }
    shotSettle([] { return false; }, 100);
    // Scrolls back to the top after the tool has acted, so every picture shows the head of the
    // letter.
    editor->contentScrollView()->verticalScrollBar()->setValue(0);
    return editor;
}

QImage browserPage(const QString &title)
{
    // Bar widths cycle through 1428, 1248, 1068 and 888 with i % 4; for example, i = 5 gives a bar
    // 1248 wide at y = 870, and the last bar (i = 13) sits at y = 1590.
    QImage page(1728, 2200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    shotLetterHead(painter, title, {150, 260}, 72, {150, 300, 1428, 6}, 40);
    for (int i = 0; i < 14; ++i)
        painter.fillRect(150, 420 + i * 90, 1428 - (i % 4) * 180, 26, QColor(60, 60, 60));
    return page;
}

// Each registrar at namespace scope adds its picture while statics are initialized, before main
// runs the tour.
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
// The two page titles differ, so the pages can be told apart in the picture.
ZTScreenshotRegistrar browser{"ZTPhotoBrowser", "two-pages", {840, 620}, [] {
                                  return ZTPhotoBrowser::showWithImages(
                                      {browserPage(QStringLiteral("Delivery note")),
                                       browserPage(QStringLiteral("Invoice 2291"))});
                              }};

} // namespace
