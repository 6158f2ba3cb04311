// The five tools of the older page editor: what each tool bar's controls do
// to the working copy.
#include "PageEditor/ZTFaxPageViewCtrl.h"

#include "Base/Button/MVCheckBox.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Button/ZTStepper.h"
#include "Base/ZTSavePanel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTUserDefaults.h"
#include "Imaging/Binarization/ZTDarknessLock.h"
#include "PageEditor/MVEditFaxPageSealAddItem.h"
#include "PageEditor/Older/ZTFaxPageAdjustToolbar.h"
#include "PageEditor/Older/ZTFaxPageGraffitiToolbar.h"
#include "PageEditor/Older/ZTFaxPageResizeToolbar.h"
#include "PageEditor/Older/ZTFaxPageSealToolbar.h"
#include "PageEditor/Older/ZTFaxPageTextToolbar.h"
#include "PageEditor/Older/ZTGraffitiTypeItem.h"
#include "PageEditor/ZTAdjustThumbItem.h"
#include "PageEditor/ZTEditorCollectionView.h"
#include "PageEditor/ZTFaxPageDocumentView.h"
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"
#include "PageEditor/ZTFaxPageEditorGeometry.h"
#include "PageEditor/ZTFaxPageGraffitiView.h"
#include "PageEditor/ZTFaxPageImageView.h"
#include "PageEditor/ZTFaxPageMaskView.h"
#include "PageEditor/ZTFaxPagePictureFile.h"
#include "PageEditor/ZTFaxPageScrollView.h"
#include "PageEditor/ZTFaxPageTextView.h"
#include "PageEditor/ZTFontManager.h"
#include "PageEditor/ZTThumbnailItem.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cmath>

namespace {

// Bounds of the size slider when the focused layer is an image, whose slider value is the frame
// width; a text layer uses the text toolbar's font-size range instead (see updateResizeSlider).
constexpr int kResizeMinimumWidth = 50;
constexpr int kResizeMaximumWidth = 1728;

// Localisation keys for the drawing tools' tool tips, in the order of the tool strip; itemForIndex
// reads them modulo 5, so any index stays inside these five entries.
const char *const kGraffitiTitleKeys[] = {"text_line2", "text_straight_line", "text_rectanagle", "text_circle",
                                          "text_eraser"};

} // namespace

// --- Set-up of the tool controls

void ZTFaxPageViewCtrl::setUpToolControls()
{
    // Darkness: one thumbnail per binary type, always one selected.
    ZTEditorCollectionView *thumbs = m_adjustToolbar->adjustThumbView();
    // One tile per binary type, so a tile's index is the binary type value itself;
    // selectBinaryType and reloadAdjustThumbView rely on this one-to-one mapping.
    thumbs->numberOfItems = [] { return ZTFaxPage::kBinaryTypeCount; };
    // A thumbnail not yet rendered gives a null image from m_thumbnails.value, so the tile shows
    // only its title until the rendering callback in reloadAdjustThumbView stores the image and
    // reloads that tile.
    thumbs->itemForIndex = [this](int index) {
        auto *item = new ZTAdjustThumbItem;
        item->setSizeType(1);
        item->setThumbnail(m_thumbnails.value(index));
        item->setTitle(ZTFaxPage::stringFromBinaryType(quint64(index)));
        return item;
    };
    // Returning true lets the strip keep the clicked tile selected once selectBinaryType has
    // changed the working copy.
    thumbs->shouldSelectItem = [this](int index) {
        selectBinaryType(index);
        return true;
    };
    // Every slider step rewrites the contrast of the current binary type; see
    // adjustedContrastValue.
    connect(m_adjustToolbar->adjustContrastSlider(), &QSlider::valueChanged, this, [this] { adjustedContrastValue(); });
    connect(m_adjustToolbar->adjustLockButton(), &QAbstractButton::clicked, this, [this] { adjustLockButtonClicked(); });

    // Size: the layer strip, the size slider and the insert button.
    ZTEditorCollectionView *layerStrip = m_resizeToolbar->resizeSelector();
    // Layers are counted anew on each reload, contents first and then markup, so a strip index is
    // also an index into layers().
    layerStrip->numberOfItems = [this] { return int(layers().size()); };
    layerStrip->itemForIndex = [this](int index) {
        auto *item = new ZTThumbnailItem;
        if (const ZTFaxContentPtr layer = layers().value(index))
            item->setImage(layer->binaryImage().image());
        return item;
    };
    // Selecting a layer focuses it on the canvas and moves the size slider to that layer's width
    // or font size.
    layerStrip->shouldSelectItem = [this](int index) {
        selectLayer(index);
        return true;
    };
    // valueChanged resizes the frame live during a drag; sliderReleased calls the same handler
    // once more with the slider no longer down, which is when resizeSliderValueChanged resamples
    // image pixels.
    connect(m_resizeToolbar->resizeSlider(), &QSlider::valueChanged, this, [this] { resizeSliderValueChanged(); });
    connect(m_resizeToolbar->resizeSlider(), &QSlider::sliderReleased, this, [this] { resizeSliderValueChanged(); });
    connect(m_resizeToolbar->insertImageButton(), &QAbstractButton::clicked, m_canvas.get(),
            [this] { m_canvas->chooseImageToInsert(); });

    // Drawing: the five tools, undo and redo, the width.
    ZTEditorCollectionView *tools = m_graffitiToolbar->graffitiTypeSelector();
    // The tool count is a constant, so this strip is filled once, by the reloadData below.
    tools->numberOfItems = [] { return ZTFaxPageGraffitiToolbar::kToolCount; };
    tools->itemForIndex = [](int index) {
        auto *item = new ZTGraffitiTypeItem;
        item->setGraffitiType(index);
        item->setToolTip(ZTLocalizedString(QLatin1String(kGraffitiTitleKeys[index % 5])));
        return item;
    };
    tools->shouldSelectItem = [this](int index) {
        selectGraffitiType(index);
        return true;
    };
    tools->reloadData();
    // Segment 0 is undo and segment 1 redo, matching updateGraffitiActionControl.
    connect(m_graffitiToolbar->graffitiActionControl(), &ZTSegmentedControl::actionTriggered, this,
            [this](ZTSegmentedControl *control) { graffitiActionControlClicked(control->selectedSegment()); });
    connect(m_graffitiToolbar->graffitiSizeSlider(), &QSlider::valueChanged, this,
            [this] { graffitiSizeSliderValueChanaged(); });

    // Text.
    connect(m_textToolbar->textAddButton(), &QAbstractButton::clicked, this, [this] { textAddButtonClicked(); });
    // activated is emitted only for a choice made by the user, so the index changes made in
    // setUpTextFontButtonTitles and initTextAttributes do not reach textFontButtonClicked.
    connect(m_textToolbar->textFontButton(), &QComboBox::activated, this, [this] { textFontButtonClicked(); });
    connect(m_textToolbar->textFontSizeStepper(), &ZTStepper::valueChanged, this,
            [this] { textFontSizeStepperClicked(); });
    connect(m_textToolbar->textFontTraitSelector(), &ZTSegmentedControl::actionTriggered, this,
            [this] { textFontTraitSelectorClicked(); });
    connect(m_textToolbar->textAlignmentSelector(), &ZTSegmentedControl::actionTriggered, this,
            [this] { textAlignmentSelectorClicked(); });

    // Seals: the user's seals, then the add tile; no selection is kept, so
    // the same seal can go on the page again at once.
    ZTEditorCollectionView *seals = m_sealToolbar->sealSelector();
    // The extra last tile is the add tile; with no seals the strip still shows it, at index 0.
    seals->numberOfItems = [this] { return int(m_sealList.size()) + 1; };
    seals->itemForIndex = [this](int index) -> ZTEditorCollectionItem * {
        // Any index at or past the list's end is the add tile, which takes dropped files as new
        // seals.
        if (index >= m_sealList.size()) {
            auto *add = new MVEditFaxPageSealAddItem;
            add->dropFiles = [this](const QList<QUrl> &files) { addSealFromFiles(files); };
            return add;
        }
        auto *item = new ZTThumbnailItem;
        item->setImage(m_sealList.at(index)->image().image());
        // The menu asks the strip for the tile's position at click time, so it gets the tile's
        // current index rather than the one it had when made.
        item->setMoreHandler([this](ZTThumbnailItem *sender, QWidget *button) {
            QMenu *menu = sealMoreMenuForItem(m_sealToolbar->sealSelector()->indexOf(sender));
            if (menu)
                menu->popup(button->mapToGlobal(QPoint(0, button->height() + 6)));
        });
        return item;
    };
    // Clicking the add tile goes through the same handler, which then opens the seal picture
    // chooser.
    seals->shouldSelectItem = [this](int index) {
        sealSelectorClickedItem(index);
        return false;
    };
    // Loads the seals before first display so numberOfItems counts them.
    reloadSealList();
}

void ZTFaxPageViewCtrl::setUpObserveNotifications()
{
    // A change to the font manager's display names refills the font menu, keeping the chosen row
    // when it still exists.
    ZTObject::observeNotification(this, kZTFontManagerUpdatedNotification,
                                  [this](const ZTNotification &) { setUpTextFontButtonTitles(); });
    ZTObject::observeNotification(this, kZTSealListDidChangeNotification, [this](const ZTNotification &) {
        // Later: the change may come from inside a tile's own menu.
        QMetaObject::invokeMethod(this, [this] { reloadSealList(); }, Qt::QueuedConnection);
    });
}

// --- Darkness and binarisation

void ZTFaxPageViewCtrl::reloadAdjustThumbView()
{
    // A rendering for an earlier page is cancelled before starting over; its callback also returns
    // early when the page differs, so stale thumbnails are not stored.
    if (m_thumbnailOperation)
        m_thumbnailOperation->cancel();
    m_thumbnailOperation.reset();
    // Types whose contrast changed after the snapshot are tracked here; the list is emptied
    // because the new snapshot includes every change so far.
    m_thumbnails.clear();
    m_changedSinceSnapshot.clear();
    ZTEditorCollectionView *thumbs = m_adjustToolbar->adjustThumbView();
    // Reloading before the page check empties the tiles' images even when there is no page.
    thumbs->reloadData();
    if (!faxPage())
        return;
    // The page's current type is selected before any thumbnail exists, so the strip shows the
    // choice at once.
    thumbs->selectItem(int(faxPage()->binaryType()));
    // The thumbnails are rendered from a snapshot, so the tools may go on
    // changing the working copy while they are made.
    const ZTFaxPagePtr page = faxPage();
    const ZTFaxPagePtr snapshot = page->copy();
    QPointer<ZTFaxPageViewCtrl> self(this);
    m_thumbnailOperation =
        snapshot->redrawBinaryTypeThumbnails([self, page, snapshot](bool last, qint32 index, qint32) {
            // The controller may be destroyed, or another page set, while the rendering runs;
            // either case drops the result.
            if (!self || self->faxPage() != page)
                return;
            // A type adjusted during the rendering already holds a fresh thumbnail from
            // adjustedContrastValue; the snapshot's, made from the old value, would overwrite it.
            if (!self->m_changedSinceSnapshot.contains(index))
                self->m_thumbnails.insert(index, snapshot->thumbnailMap().value(index).image());
            ZTEditorCollectionView *view = self->m_adjustToolbar->adjustThumbView();
            // The selection is saved and restored around reloadItem so the tile the user picked
            // stays selected.
            const int selected = view->selectedIndex();
            view->reloadItem(index);
            view->selectItem(selected);
            // The last callback clears the operation and selects the page's binary type, which may
            // have changed while rendering.
            if (last) {
                self->m_thumbnailOperation.reset();
                view->selectItem(int(page->binaryType()));
            }
        });
}

void ZTFaxPageViewCtrl::selectBinaryType(int type)
{
    // No page, or an index outside 0 to kBinaryTypeCount - 1, is ignored.
    if (!faxPage() || type < 0 || type >= ZTFaxPage::kBinaryTypeCount)
        return;
    faxPage()->setBinaryType(ZTBinaryType(type));
    // After the type change the slider is set to the contrast the page now reports.
    m_adjustToolbar->setContrastValue(faxPage()->contrastValue());
    m_canvas->reloadContentViews();
    // Only selects when the call came from elsewhere than the strip's own click, where the tile is
    // already selected.
    if (m_adjustToolbar->adjustThumbView()->selectedIndex() != type)
        m_adjustToolbar->adjustThumbView()->selectItem(type);
    // Any manual change of type ends a darkness lock, since the locked values no longer match the
    // page.
    releaseLockIfNeeded();
}

void ZTFaxPageViewCtrl::adjustedContrastValue()
{
    if (!faxPage())
        return;
    const ZTBinaryType type = faxPage()->binaryType();
    // The new contrast is applied to the page's current binary type only.
    faxPage()->resetContrastValue(m_adjustToolbar->contrastValue(), type);
    m_canvas->reloadContentViews();
    // A rendering under way started from the old value: its thumbnail of
    // this type is stale.
    m_thumbnails.insert(int(type), faxPage()->thumbnailMap().value(int(type)).image());
    // Marks the type so the running rendering's callback keeps the thumbnail stored just above.
    m_changedSinceSnapshot.insert(int(type));
    ZTEditorCollectionView *thumbs = m_adjustToolbar->adjustThumbView();
    const int selected = thumbs->selectedIndex();
    thumbs->reloadItem(int(type));
    thumbs->selectItem(selected);
    // Moving the contrast ends a darkness lock, as in selectBinaryType.
    releaseLockIfNeeded();
}

void ZTFaxPageViewCtrl::releaseLockIfNeeded()
{
    MVCheckBox *lock = m_adjustToolbar->adjustLockButton();
    // Returns early only when both the stored flag and the check box are off, so a mismatch
    // between the two is also cleared.
    if (!ZTUserDefaults::value(kZTIsLockAdjust).toBool() && !lock->isChecked())
        return;
    ZTUserDefaults::setValue(kZTIsLockAdjust, false);
    lock->setChecked(false);
}

void ZTFaxPageViewCtrl::adjustLockButtonClicked()
{
    // Unchecking only stores false; checking also stores the current contrast and binary type,
    // then may offer to apply them to all pages.
    const bool on = m_adjustToolbar->adjustLockButton()->isChecked();
    ZTUserDefaults::setValue(kZTIsLockAdjust, on);
    if (!on || !faxPage())
        return;
    ZTUserDefaults::setValue(kZTLockDarknessValue, m_adjustToolbar->contrastValue());
    ZTUserDefaults::setValue(kZTLockBinaryzationType, int(faxPage()->binaryType()));
    ZTFaxPageViewCtrlDelegate *receiver = delegate();
    if (!receiver)
        return;
    // Only the page count is passed; the delegate is fetched again on confirmation, and faxPage()
    // is read then, so the working copy is sent as it is at that moment.
    m_canvas->askToApplyToAllPages(receiver->allFaxPagesWithFaxPageViewCtrl(this).size(), [this] {
        if (auto *target = delegate())
            target->faxPageViewCtrlSyncFaxPageAdjust(this, faxPage());
    });
}

// --- Size

ZTFaxContentList ZTFaxPageViewCtrl::layers() const
{
    // Empty with no page, so the layer strip shows nothing and selectLayer focuses a null content.
    if (!faxPage())
        return {};
    // Contents come before markup: two contents and one markup give indexes 0 and 1 for the
    // contents and 2 for the markup.
    return faxPage()->contents() + faxPage()->markup();
}

void ZTFaxPageViewCtrl::reloadResizeSelectorAndSelectItemAtIndex(int index)
{
    ZTEditorCollectionView *strip = m_resizeToolbar->resizeSelector();
    // reloadData comes first, so the selection is set on the rebuilt tiles.
    strip->reloadData();
    strip->selectItem(index);
}

void ZTFaxPageViewCtrl::selectLayer(int index)
{
    // value(index) yields a null pointer for an index out of range.
    m_canvas->focusContent(layers().value(index));
    updateResizeSlider();
}

void ZTFaxPageViewCtrl::updateResizeSlider()
{
    // With no focused view the slider keeps its range and value.
    ZTFaxPageContentViewProtocol *view = focusedView();
    if (!view)
        return;
    QSlider *slider = m_resizeToolbar->resizeSlider();
    // Blocks the slider's signals so setting range and value here does not call
    // resizeSliderValueChanged and resize the view.
    const QSignalBlocker blocker(slider);
    const ZTFaxContentPtr content = view->content();
    if (content && content->contentType() == ZTFaxContent::Text) {
        slider->setRange(ZTFaxPageTextToolbar::kMinimumFontSize, ZTFaxPageTextToolbar::kMaximumFontSize);
        auto *text = dynamic_cast<ZTFaxPageTextView *>(view);
        // Falls back to the minimum font size when the view is not a text view despite its text
        // content.
        slider->setValue(text ? int(std::lround(text->fontSize())) : ZTFaxPageTextToolbar::kMinimumFontSize);
    } else {
        slider->setRange(kResizeMinimumWidth, kResizeMaximumWidth);
        // setValue clamps to the range: a frame 2000 wide shows 1728, one 30 wide shows 50.
        slider->setValue(int(view->frame().width()));
    }
}

void ZTFaxPageViewCtrl::resizeSliderValueChanged()
{
    ZTFaxPageContentViewProtocol *view = focusedView();
    if (!view)
        return;
    QSlider *slider = m_resizeToolbar->resizeSlider();
    const int value = slider->value();
    // The centre is taken before any change so the layer grows or shrinks around it.
    const QPointF centre = view->frame().center();
    if (auto *text = dynamic_cast<ZTFaxPageTextView *>(view)) {
        // Compares the rounded font size to skip needless work: a size of 24.4 and a slider value
        // of 24 leave the text as it is.
        if (std::lround(text->fontSize()) != value) {
            text->setFontSize(value);
            // The new font size changes the frame's size, so the frame is placed again around the
            // saved centre.
            view->setFrame(ZTFaxPageEditorGeometry::frameCenteredAt(view->frame(), centre));
        }
        m_canvas->updateFocusFrame();
        return;
    }
    auto *image = dynamic_cast<ZTFaxPageImageView *>(view);
    if (!image)
        return;
    // Height follows width through the aspect ratio, rounded up: width 300 at ratio 1.5 gives 300
    // by 450; ratio 0.333 gives ceil(99.9) = 100.
    const QSizeF size(value, std::ceil(value * image->aspectRatio()));
    if (view->frame().size() != size)
        view->setFrame(QRectF(QPointF(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size));
    // The pixels are resampled once the drag ends.
    if (!slider->isSliderDown()) {
        // Skipped while the content's frame is a default-constructed size; the view takes the
        // content again only when resize reports success.
        if (const ZTFaxContentPtr content = view->content(); content && content->frame().size() != QSizeF()) {
            if (content->resize(content->frame().size()))
                view->setContent(content);
        }
    }
    // Reached for image views, after the frame and possibly the pixels changed.
    m_canvas->updateFocusFrame();
}

// --- Drawing

void ZTFaxPageViewCtrl::selectGraffitiType(int type)
{
    // A type outside the tool count is ignored.
    if (type < 0 || type >= ZTFaxPageGraffitiToolbar::kToolCount)
        return;
    // Without a drawing view the type is still saved as the last used one.
    if (auto *pen = graffitiFGView())
        pen->setGraffitiType(quint64(type));
    // Saved before the strip is updated, in both the click and the programmatic path.
    ZTFaxContent::saveGraffitiLastUsedType(quint64(type));
    if (m_graffitiToolbar->graffitiTypeSelector()->selectedIndex() != type)
        m_graffitiToolbar->graffitiTypeSelector()->selectItem(type);
}

void ZTFaxPageViewCtrl::graffitiSizeSliderValueChanaged()
{
    // Width is saved per tool; with no drawing view the selected tile gives the tool, and no
    // selection (-1) becomes tool 0.
    const double width = m_graffitiToolbar->graffitiSizeSlider()->value();
    ZTFaxPageDrawGraffitoView *pen = graffitiFGView();
    const quint64 tool =
        pen ? pen->graffitiType() : quint64(std::max(0, m_graffitiToolbar->graffitiTypeSelector()->selectedIndex()));
    if (pen)
        pen->setLineWidth(width);
    ZTFaxContent::saveGraffitiLineWidth(width, tool);
}

void ZTFaxPageViewCtrl::updateGraffitiActionControl()
{
    // Both actions are disabled without a page; otherwise they follow the page's undo and redo
    // history.
    m_graffitiToolbar->setActionEnabled(0, faxPage() && faxPage()->allowUndo());
    m_graffitiToolbar->setActionEnabled(1, faxPage() && faxPage()->allowRedo());
}

void ZTFaxPageViewCtrl::graffitiActionControlClicked(int segment)
{
    if (!faxPage())
        return;
    // Any other segment changes nothing but still refreshes the drawing and the controls.
    if (segment == 0)
        faxPage()->undoGraffiti();
    else if (segment == 1)
        faxPage()->redoGraffiti();
    // The drawing is refreshed first, then the undo and redo controls follow the page's new
    // history.
    m_canvas->refreshGraffiti();
    updateGraffitiActionControl();
}

// --- Text

void ZTFaxPageViewCtrl::setUpTextFontButtonTitles()
{
    QComboBox *menu = m_textToolbar->textFontButton();
    const int selected = menu->currentIndex();
    // Blocks the menu's signals so clearing and refilling it does not report index changes.
    const QSignalBlocker blocker(menu);
    menu->clear();
    menu->addItems(ZTFontManager::manager().displayFontNames());
    if (selected >= 0 && selected < menu->count())
        menu->setCurrentIndex(selected);
}

void ZTFaxPageViewCtrl::initTextAttributes()
{
    const ZTFontManager &manager = ZTFontManager::manager();
    {
        QComboBox *menu = m_textToolbar->textFontButton();
        const QSignalBlocker blocker(menu);
        // fontIndex gives 0 when the current family is not listed, so the first entry shows.
        menu->setCurrentIndex(manager.fontIndex());
    }
    const int size = int(std::lround(manager.fontSize()));
    {
        ZTStepper *stepper = m_textToolbar->textFontSizeStepper();
        const QSignalBlocker blocker(stepper);
        stepper->setValue(size);
    }
    // The field is filled from what the stepper holds, so both controls show the same number.
    m_textToolbar->textFontSizeTextField()->setText(QString::number(m_textToolbar->textFontSizeStepper()->value()));
    ZTSegmentedControl *traits = m_textToolbar->textFontTraitSelector();
    // Segments 0, 1 and 2 are bold, italic and underline; updateTextAttributes and
    // textFontTraitSelectorClicked read them in the same order.
    traits->setSelected(manager.isBold(), 0);
    traits->setSelected(manager.isItalic(), 1);
    traits->setSelected(manager.hasUnderline(), 2);
    // Center maps to segment 1, Right to 2, and Left or any other value to 0; alignmentOfSegment
    // is the reverse mapping.
    int segment = 0;
    if (manager.textAlignment() == ZTTextAttributes::Center)
        segment = 1;
    else if (manager.textAlignment() == ZTTextAttributes::Right)
        segment = 2;
    m_textToolbar->textAlignmentSelector()->setSelectedSegment(segment);
}

namespace {

// Segment 1 gives Center, 2 gives Right, and any other value, e.g. -1 with nothing selected, gives
// Left.
int alignmentOfSegment(int segment)
{
    switch (segment) {
    case 1:
        return ZTTextAttributes::Center;
    case 2:
        return ZTTextAttributes::Right;
    default:
        return ZTTextAttributes::Left;
    }
}

} // namespace

void ZTFaxPageViewCtrl::updateTextAttributes()
{
    ZTFontManager &manager = ZTFontManager::manager();
    const QStringList &families = manager.fontFamilies();
    const int index = m_textToolbar->textFontButton()->currentIndex();
    // An index of -1, or one past the list, falls back to the manager's current family.
    const QString family = families.value(index, manager.fontFamilyName());
    ZTSegmentedControl *traits = m_textToolbar->textFontTraitSelector();
    // The size comes from the text field, so a typed value is used; text that is not a number
    // converts to 0, which setAttributes raises to 10.
    manager.setAttributes(family, m_textToolbar->textFontSizeTextField()->text().toDouble(),
                          traits->isSelectedForSegment(0), traits->isSelectedForSegment(1),
                          traits->isSelectedForSegment(2),
                          alignmentOfSegment(m_textToolbar->textAlignmentSelector()->selectedSegment()));
}

void ZTFaxPageViewCtrl::textAddButtonClicked()
{
    // The manager is brought in line with every control first, so the new text takes what the tool
    // bar shows.
    updateTextAttributes();
    m_canvas->addText(ZTFontManager::manager().defaultAttributes());
}

void ZTFaxPageViewCtrl::setAttributesToFocusedTextView()
{
    // Each handler below changes one attribute in the manager, then applies the full default
    // attributes to the focused text.
    m_canvas->applyTextStyle(ZTFontManager::manager().defaultAttributes());
}

void ZTFaxPageViewCtrl::textFontButtonClicked()
{
    ZTFontManager &manager = ZTFontManager::manager();
    // value() of index -1 gives an empty name, which is ignored.
    const QString family = manager.fontFamilies().value(m_textToolbar->textFontButton()->currentIndex());
    if (!family.isEmpty())
        manager.setFontFamilyName(family);
    setAttributesToFocusedTextView();
}

void ZTFaxPageViewCtrl::textFontSizeStepperClicked()
{
    const int value = m_textToolbar->textFontSizeStepper()->value();
    // The field is kept in step so updateTextAttributes later reads the same number.
    m_textToolbar->textFontSizeTextField()->setText(QString::number(value));
    ZTFontManager::manager().setFontSize(value);
    setAttributesToFocusedTextView();
}

void ZTFaxPageViewCtrl::textFontTraitSelectorClicked()
{
    ZTFontManager &manager = ZTFontManager::manager();
    ZTSegmentedControl *traits = m_textToolbar->textFontTraitSelector();
    manager.setIsBold(traits->isSelectedForSegment(0));
    manager.setIsItalic(traits->isSelectedForSegment(1));
    manager.setHasUnderline(traits->isSelectedForSegment(2));
    setAttributesToFocusedTextView();
}

void ZTFaxPageViewCtrl::textAlignmentSelectorClicked()
{
    ZTFontManager::manager().setTextAlignment(
        alignmentOfSegment(m_textToolbar->textAlignmentSelector()->selectedSegment()));
    setAttributesToFocusedTextView();
}

// --- Seals

void ZTFaxPageViewCtrl::reloadSealList()
{
    // The strip counts m_sealList plus the add tile, so it is rebuilt from the new list.
    m_sealList = ZTSealModel::seals();
    m_sealToolbar->sealSelector()->reloadData();
}

void ZTFaxPageViewCtrl::sealSelectorClickedItem(int index)
{
    // Negative indexes are ignored; an index equal to the list's size is the add tile.
    if (index < 0)
        return;
    if (index < m_sealList.size()) {
        addSeal(m_sealList.at(index));
        return;
    }
    m_canvas->chooseSealPicture();
}

QMenu *ZTFaxPageViewCtrl::sealMoreMenuForItem(int index)
{
    // The add tile and indexes out of range get no menu; the caller checks for null.
    if (index < 0 || index >= m_sealList.size())
        return nullptr;
    // Remembered for removeSeal, which runs later from the menu's action.
    m_selectedItemIndex = index;
    m_selectedSeal = m_sealList.at(index);
    auto *menu = new QMenu(this);
    // Each popup deletes itself on closing, so opening the menu again does not pile up menus.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *remove = menu->addAction(ZTLocalizedString(QStringLiteral("action_delete")));
    connect(remove, &QAction::triggered, this, [this] { removeSeal(); });
    return menu;
}

void ZTFaxPageViewCtrl::removeSeal()
{
    // Seal elements already on the page stay.
    // The strip is made anew on each change: the seal is known by its file.
    if (m_selectedSeal) {
        // If no seal in the current list has that file, nothing is removed, but the selection is
        // still cleared.
        for (const ZTSealModelPtr &seal : std::as_const(m_sealList)) {
            if (seal->imagePath() == m_selectedSeal->imagePath()) {
                seal->remove();
                break;
            }
        }
    }
    // Cleared on every path, so a later removal needs a new menu.
    m_selectedItemIndex = -1;
    m_selectedSeal.reset();
}
