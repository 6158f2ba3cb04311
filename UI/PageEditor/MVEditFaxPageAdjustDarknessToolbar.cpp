/*
 * Keeps the slider, the binarisation-type thumbnails and the lock box in step with the page being
 * edited. Setting a page starts redraw, which renders every thumbnail in the background from a
 * copy of the page. Each callback stores its thumbnail unless that type was changed in the
 * meantime, in which case reloadDataWithContrastValue has already stored a fresher one from the
 * live page. Every manual change of the slider or the type first switches the lock off, and the
 * delegate hears of each change only after the page has been updated.
 */
#include "PageEditor/MVEditFaxPageAdjustDarknessToolbar.h"

#include "Base/Button/MVCheckBox.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTUserDefaults.h"
#include "Imaging/Binarization/ZTDarknessLock.h"
#include "PageEditor/MVEditFaxPageToolbarStyle.h"
#include "PageEditor/ZTAdjustThumbItem.h"
#include "PageEditor/ZTEditorCollectionView.h"

#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

MVEditFaxPageAdjustDarknessToolbar::MVEditFaxPageAdjustDarknessToolbar(
    MVEditFaxPageAdjustDarknessToolbarDelegate *delegate, QWidget *parent)
    : MVBaseView(parent), m_delegate(delegate)
{
}

MVEditFaxPageAdjustDarknessToolbar::~MVEditFaxPageAdjustDarknessToolbar()
{
    // A render that is still running is cancelled along with the toolbar.
    if (m_redrawOperation)
        m_redrawOperation->cancel();
}

void MVEditFaxPageAdjustDarknessToolbar::initSubviews()
{
    m_contrastLabel = MVEditFaxPageToolbarStyle::makeTitleLabel(this);
    m_contrastSlider = MVEditFaxPageToolbarStyle::makeSlider(0, kSliderSteps, this);
    // Reports only when released.
    m_contrastSlider->setTracking(false);
    m_binaryTypeLabel = MVEditFaxPageToolbarStyle::makeTitleLabel(this);

    m_collectionView = new ZTEditorCollectionView(this);
    m_collectionView->setItemSize(QSize(90, 130));
    m_collectionView->setSpacing(5);
    // There is one tile per binarisation type, and each shows a null thumbnail until it has been
    // rendered.
    m_collectionView->numberOfItems = [] { return ZTFaxPage::kBinaryTypeCount; };
    m_collectionView->itemForIndex = [this](int index) {
        auto *item = new ZTAdjustThumbItem;
        item->setThumbnail(m_thumbnails.value(index));
        item->setTitle(ZTFaxPage::stringFromBinaryType(quint64(index)));
        return item;
    };
    m_collectionView->shouldSelectItem = [this](int index) {
        cancelLockAdjustIfNeeded();
        selectBinaryType(index);
        return true;
    };

    m_lockButton = new MVCheckBox(this);
    m_lockButton->setCheckable(true);
    m_lockButton->setChecked(false);

    // With tracking off, this runs when a drag ends or when the value changes without a drag.
    connect(m_contrastSlider, &QSlider::valueChanged, this, [this] { sliderValueChanged(); });
    connect(m_lockButton, &QAbstractButton::clicked, this, [this] { lockButtonClick(); });
}

void MVEditFaxPageAdjustDarknessToolbar::initConstraints()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 15, 0, 10);
    layout->setSpacing(0);
    auto padded = [layout](QWidget *widget, int spacingAfter) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(10, 0, 10, 0);
        row->addWidget(widget);
        layout->addLayout(row);
        layout->addSpacing(spacingAfter);
    };
    padded(m_contrastLabel, 10);
    padded(m_contrastSlider, 20);
    padded(m_binaryTypeLabel, 10);
    layout->addWidget(m_collectionView, 1);
    layout->addSpacing(10);
    padded(m_lockButton, 0);
}

void MVEditFaxPageAdjustDarknessToolbar::updateLocalizableStrings()
{
    m_contrastLabel->setText(ZTLocalizedString(QStringLiteral("text_ink_concentration")));
    m_binaryTypeLabel->setText(ZTLocalizedString(QStringLiteral("text_binaryzation")));
    m_lockButton->setText(ZTLocalizedString(QStringLiteral("text_lock")));
    m_lockButton->setToolTip(ZTLocalizedString(QStringLiteral("text_lock_darkness_value")));
    // The titles of existing tiles are renewed in place, without reloading their thumbnails.
    for (int i = 0; i < m_collectionView->count(); ++i) {
        if (auto *item = qobject_cast<ZTAdjustThumbItem *>(m_collectionView->itemAt(i)))
            item->setTitle(ZTFaxPage::stringFromBinaryType(quint64(i)));
    }
}

void MVEditFaxPageAdjustDarknessToolbar::updateAppearance()
{
    MVBaseView::updateAppearance();
    MVEditFaxPageToolbarStyle::styleTitleLabel(m_contrastLabel);
    MVEditFaxPageToolbarStyle::styleTitleLabel(m_binaryTypeLabel);
}

double MVEditFaxPageAdjustDarknessToolbar::sliderValue() const
{
    // The slider's range of 0 to 1000 maps to 0 to 1; for example, 400 gives 0.4.
    return double(m_contrastSlider->value()) / kSliderSteps;
}

void MVEditFaxPageAdjustDarknessToolbar::setSliderValue(double value)
{
    // Blocking signals keeps a value set from code from looking like a user change, which would
    // unlock the settings and reset the contrast.
    const QSignalBlocker blocker(m_contrastSlider);
    // Rounds to the nearest step, so 0.4567 becomes 457.
    m_contrastSlider->setValue(int(std::lround(value * kSliderSteps)));
}

void MVEditFaxPageAdjustDarknessToolbar::setEditingFaxPage(const ZTFaxPagePtr &page)
{
    m_editingFaxPage = page;
    // The redraw comes before the slider update. With a null page the thumbnails are cleared and
    // the slider keeps its value.
    redraw();
    if (page)
        setSliderValue(page->contrastValue());
}

void MVEditFaxPageAdjustDarknessToolbar::redraw()
{
    if (m_redrawOperation)
        m_redrawOperation->cancel();
    m_redrawOperation.reset();
    m_thumbnails.clear();
    // A new snapshot makes the earlier stale marks meaningless, so they are cleared with the
    // thumbnails.
    m_changedSinceSnapshot.clear();
    m_collectionView->reloadData();
    if (!m_editingFaxPage)
        return;
    m_collectionView->selectItem(int(m_editingFaxPage->binaryType()));
    QPointer<MVEditFaxPageAdjustDarknessToolbar> self(this);
    const ZTFaxPagePtr page = m_editingFaxPage;
    // The render works on a copy, so edits to the live page during rendering do not disturb it.
    const ZTFaxPagePtr snapshot = page->copy();
    m_redrawOperation =
        snapshot->redrawBinaryTypeThumbnails([self, page, snapshot](bool finished, qint32 index, qint32) {
            // Callbacks that arrive after the toolbar is destroyed, or after the page has been
            // replaced, are dropped.
            if (!self || self->m_editingFaxPage != page)
                return;
            // A type changed since the snapshot keeps the live-page thumbnail that
            // reloadDataWithContrastValue stored.
            if (!self->m_changedSinceSnapshot.contains(index))
                self->m_thumbnails.insert(index, snapshot->thumbnailMap().value(index).image());
            // Reloading a tile can lose the selection, so the selected index is saved first and
            // restored afterwards.
            const int selected = self->m_collectionView->selectedIndex();
            self->m_collectionView->reloadItem(index);
            self->m_collectionView->selectItem(selected);
            if (finished) {
                // On the last callback the operation is released, so isRedrawing turns false, and
                // the page's current type is selected again.
                self->m_redrawOperation.reset();
                self->m_collectionView->selectItem(int(page->binaryType()));
            }
        });
}

bool MVEditFaxPageAdjustDarknessToolbar::cancelLockAdjustIfNeeded()
{
    // Both the stored lock flag and the box count. If either is on, the stored flag is cleared and
    // the box unchecked.
    if (!ZTDarknessLock::isLocked() && !m_lockButton->isChecked())
        return false;
    ZTUserDefaults::setValue(kZTIsLockAdjust, false);
    m_lockButton->setChecked(false);
    return true;
}

void MVEditFaxPageAdjustDarknessToolbar::selectBinaryType(int type)
{
    // A missing page or an out-of-range type is ignored.
    if (!m_editingFaxPage || type < 0 || type >= ZTFaxPage::kBinaryTypeCount)
        return;
    m_editingFaxPage->setBinaryType(ZTBinaryType(type));
    // contrastValue is read after the type change, so the slider shows the value that belongs to
    // the new type.
    setSliderValue(m_editingFaxPage->contrastValue());
    if (m_delegate)
        m_delegate->editFaxPageAdjustDarknessToolbarDidSelectBinaryType(this, int(m_editingFaxPage->binaryType()));
    // The view is asked to select only when it shows another tile, as when the call comes from
    // code rather than a click.
    if (m_collectionView->selectedIndex() != type)
        m_collectionView->selectItem(type);
}

void MVEditFaxPageAdjustDarknessToolbar::sliderValueChanged()
{
    cancelLockAdjustIfNeeded();
    if (m_editingFaxPage)
        reloadDataWithContrastValue(sliderValue(), int(m_editingFaxPage->binaryType()));
}

void MVEditFaxPageAdjustDarknessToolbar::reloadDataWithContrastValue(double value, int type)
{
    // The page recomputes its contrast for this type, and its fresh thumbnail replaces the one
    // shown straight away.
    m_editingFaxPage->resetContrastValue(value, ZTBinaryType(type));
    if (m_delegate)
        m_delegate->editFaxPageAdjustDarknessToolbarDidChangeContrastValue(this, value);
    m_thumbnails.insert(type, m_editingFaxPage->thumbnailMap().value(type).image());
    // Marking the type keeps a later snapshot callback from overwriting this thumbnail.
    m_changedSinceSnapshot.insert(type);
    const int selected = m_collectionView->selectedIndex();
    m_collectionView->reloadItem(type);
    m_collectionView->selectItem(selected);
}

void MVEditFaxPageAdjustDarknessToolbar::lockButtonClick()
{
    const bool checked = m_lockButton->isChecked();
    // The stored flag follows the box both ways. Only switching it on while a page is set also
    // records the slider value and the type and asks the delegate to apply them to all pages.
    ZTUserDefaults::setValue(kZTIsLockAdjust, checked);
    if (!checked || !m_editingFaxPage)
        return;
    ZTUserDefaults::setValue(kZTLockDarknessValue, sliderValue());
    ZTUserDefaults::setValue(kZTLockBinaryzationType, int(m_editingFaxPage->binaryType()));
    if (m_delegate)
        m_delegate->editFaxPageAdjustDarknessToolbarApplyAdjustToAllPages(this, m_editingFaxPage);
}
