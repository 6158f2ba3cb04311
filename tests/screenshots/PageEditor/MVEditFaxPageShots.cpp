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

#include "ZTShotAccount.h"
#include "ZTShotLetters.h"
#include "ZTShotPageEditing.h"
#include "ZTShotSettle.h"

#include <QScrollBar>
#include <QSlider>

namespace {

// A shown editor on the letter page; an account with two stored seals lives
// as long as the editor.
MVEditFaxPageViewController *editFaxPageShotsMakeEditor(int tool)
{
    // Resets the shared font manager so the text picture starts from its default attributes,
    // whatever an earlier picture chose.
    ZTFontManager::manager().reset();
    auto *editor = KKMake<MVEditFaxPageViewController>();
    // The account and its database are deleted when the editor is destroyed.
    shotAccount(editor, {{QStringLiteral("User"), &ZTUserModel::initTable}}, ZTLoggedInAccount::NoManagers);
    shotStoreOnlySeal(shotStamp(QStringLiteral("PAID"), 34));
    const ZTShotLetter letter{.heading = QStringLiteral("Northwind Supplies Ltd."), .forEditing = true};
    // The page is set before the editor is sized and shown.
    editor->setFaxPage(ZTFaxPageConverter::faxPageWithResource(ZTImage(letter.render())));
    editor->resize(1100, 760);
    editor->show();
    editor->notifyDidAppear();
    // Waits until the darkness toolbar has finished redrawing before scrolling and choosing a
    // tool.
    shotSettle([editor] { return !editor->adjustDarknessToolbar()->isRedrawing(); });
    editor->scrollView()->verticalScrollBar()->setValue(0);
    editor->setEditType(tool);
    switch (tool) {
    case MVEditFaxPageViewController::Draw:
        shotDrawSignatureAndOval(editor->drawingGraffitiView(), QPointF(1050, 1090), QPointF(1560, 1260));
        break;
    case MVEditFaxPageViewController::Text: {
        // Copies the default attributes and dereferences their font, so the defaults are expected
        // to hold one; only the pixel size changes, to 56.
        ZTTextAttributes attributes = ZTFontManager::manager().defaultAttributes();
        QFont font = *attributes.font;
        font.setPixelSize(56);
        attributes.font = font;
        editor->addText(attributes);
        break;
    }
    case MVEditFaxPageViewController::Seal:
        editor->setEditType(MVEditFaxPageViewController::Seal);
        shotSettle([] { return false; }, 100);
        // With no stored seal the picture shows the seal tool without a stamp, instead of calling
        // first() on an empty list.
        if (!ZTSealModel::seals().isEmpty())
            editor->addSeal(ZTSealModel::seals().first());
        break;
    default:
        break;
    }
    // A last wait after the tool has acted, so the stroke, text or seal is drawn before the tour
    // grabs the window.
    shotSettle([] { return false; }, 100);
    return editor;
}

// All five pictures use 1100 by 760, the size the maker already gives the editor.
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
