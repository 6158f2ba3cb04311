/*
 * Builds the picker page: a toolbar title and count, a list painted by a private row delegate, an
 * error line and Cancel and OK buttons, all placed by hand in layoutPage.
 * setAllowsMultipleSelection fills the list and stores the completion handler; each selection
 * change updates OK's enabled state and the count. OK calls the handler with the selected rows and
 * a reply; a generation counter lets only the first reply to the latest request count, and
 * m_closed stops all further answers once the sheet is cancelled or done.
 */
#include "Base/Sheet/MVPickerViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Appearance/KKIndicatorOutline.h"
#include "Base/Alert/ZTAlertClock.h"
#include "Base/Sheet/MVSheetParts.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTTextHelpers.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

namespace {

// A row: a check box (multiple choice) or radio mark (single) and the text.
class MVPickerRowDelegate : public QStyledItemDelegate
{
public:
    // The flag is read through a pointer at each paint, so switching between check boxes and radio
    // marks needs no new delegate.
    MVPickerRowDelegate(QListWidget *list, bool *multiple)
        : QStyledItemDelegate(list), m_list(list), m_multiple(multiple)
    {
    }
    // Public so updateAppearance can recolour rows; these are the light defaults.
    QColor text = QColor(0x33, 0x33, 0x33);
    QColor off = KKIndicatorOutline::color();
    QColor selectedBackground = QColor(0xDE, 0xDE, 0xDE);
    QColor separator = QColor(0xEB, 0xEB, 0xEB);

    // Every row is 40 tall, so the list's 300-point height shows seven and a half rows.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return QSize(300, 40); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect;
        // Selection comes from the list item, so the marks follow the list's own selection.
        const bool selected = m_list->item(index.row()) && m_list->item(index.row())->isSelected();
        if (selected)
            painter->fillRect(r, selectedBackground);
        const QColor accent = ZTColorWithHex(ZTColor::kAccent);
        // On half pixels, so the edge covers whole pixels and keeps its
        // outline's contrast instead of smearing it over two.
        const QRectF mark(20.5, r.center().y() - 8 + 0.5, 15, 15);
        if (*m_multiple) {
            painter->setPen(QPen(selected ? accent : off, 1.2));
            painter->setBrush(selected ? accent : Qt::transparent);
            painter->drawRoundedRect(mark, 3, 3);
            if (selected) {
                painter->setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                const QPointF c = mark.center();
                const QPointF points[] = {c + QPointF(-4, 0), c + QPointF(-1, 3), c + QPointF(4, -3)};
                painter->drawPolyline(points, 3);
            }
        } else {
            painter->setPen(QPen(selected ? accent : off, 1.2));
            painter->setBrush(Qt::transparent);
            painter->drawEllipse(mark);
            if (selected) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(accent);
                painter->drawEllipse(mark.center(), 4.5, 4.5);
            }
        }
        painter->setPen(text);
        painter->setFont(option.font);
        // Text starts after the mark at x 60 and stops 20 short of the right edge: a 300-wide row
        // leaves 220, with longer text elided.
        const QRect textRect(60, r.y(), r.width() - 80, r.height());
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                          option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
        painter->setPen(QPen(separator, 1));
        // The separator runs under the text only, from x 60 to 20 before the right edge, on a
        // half-pixel line.
        painter->drawLine(QPointF(60, r.bottom() + 0.5), QPointF(r.right() - 20, r.bottom() + 0.5));
        painter->restore();
    }

private:
    QListWidget *m_list;
    bool *m_multiple;
};

constexpr int kWidth = 300;
constexpr int kBaseHeight = 400;

} // namespace

MVPickerViewController::MVPickerViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

void MVPickerViewController::initSubviews()
{
    // The 40-tall toolbar sets the list's top and the count label's vertical centring in
    // layoutPage.
    initToolbarAndConstraintsWithParentView(this, 40);
    toolbarTitleLabel()->setMaximumWidth(250);
    m_countLabel = new QLabel(toolbar());
    m_countLabel->setFont(ZTTextHelpers::systemFont(12));
    m_tableView = new QListWidget(this);
    m_tableView->setFrameShape(QFrame::NoFrame);
    // Points at this page's own flag, which lives as long as the list the delegate is parented
    // under.
    m_tableView->setItemDelegate(new MVPickerRowDelegate(m_tableView, &m_allowsMultipleSelection));
    m_tableView->setFont(ZTTextHelpers::systemFont(14));
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    connect(m_tableView, &QListWidget::itemSelectionChanged, this, &MVPickerViewController::selectionDidChange);
    m_errorMessageLabel = MVSheetParts::makeErrorLabel(this);
    m_cancelButton = MVSheetParts::makeCancelButton(this);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &MVPickerViewController::cancelButtonClick);
    disabledUserInteractionView()->setParent(this);
    m_confirmButton = MVSheetParts::makeConfirmButton(this);
    connect(m_confirmButton, &QAbstractButton::clicked, this, &MVPickerViewController::confirmButtonClick);
    // OK stays disabled until selectionDidChange sees a selected row.
    m_confirmButton->setEnabled(false);
}

void MVPickerViewController::initConstraints()
{
    layoutPage();
}

void MVPickerViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutPage();
}

void MVPickerViewController::layoutPage()
{
    // Nothing to place until initSubviews has made the widgets.
    if (!m_tableView)
        return;
    const int w = width();
    const int h = height();
    m_tableView->setGeometry(0, 40, w, 300);
    // For a 300 × 400 page: buttons at y 355, Cancel 15..150, OK from 160 and 125 wide, and the
    // 220-wide error line centred at x 40, its bottom 15 above the buttons' top.
    const int buttonTop = h - 15 - 30;
    m_cancelButton->setGeometry(15, buttonTop, 135, 30);
    m_confirmButton->setGeometry(15 + 135 + 10, buttonTop, w - 15 - (15 + 135 + 10), 30);
    const int error = MVSheetParts::errorHeight(m_errorMessageLabel);
    m_errorMessageLabel->setGeometry((w - 220) / 2, buttonTop - 15 - error, 220, error);
    const QSize count = m_countLabel->sizeHint();
    // The count sits 20 points in from the right edge, centred in the 40-tall toolbar; its width
    // changes with the text, hence the relayout on each selection change.
    m_countLabel->setGeometry(w - 20 - count.width(), (40 - count.height()) / 2, count.width(), count.height());
    disabledUserInteractionView()->setGeometry(rect());
    // Kept above the full-page overlay placed on the line before.
    m_confirmButton->raise();
}

void MVPickerViewController::setAllowsMultipleSelection(bool multiple, const QString &titleKey,
                                                        const QStringList &items, const QList<int> &selectedIndexes,
                                                        CompletionHandler handler)
{
    m_titleKey = titleKey;
    m_items = items;
    m_completionHandler = std::move(handler);
    m_allowsMultipleSelection = multiple;
    m_countLabel->setVisible(multiple);
    // MultiSelection toggles a row on each click; SingleSelection keeps one.
    m_tableView->setSelectionMode(multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    m_tableView->clear();
    for (const QString &item : items)
        m_tableView->addItem(item);
    if (!selectedIndexes.isEmpty()) {
        // After the list has been shown, as the caller's choice is restored.
        QPointer<MVPickerViewController> self(this);
        // Restored 100 ms later, guarded in case the page is gone by then; rows outside the list
        // are dropped by setRowSelected.
        ZTAlertClock::singleShot(100, this, [self, selectedIndexes] {
            if (!self)
                return;
            for (int row : selectedIndexes)
                self->setRowSelected(row, true);
        });
    }
    // Runs now with no rows selected, so OK starts disabled and the count empty; the delayed
    // restore changes the selection and re-runs it through itemSelectionChanged.
    selectionDidChange();
    updateLocalizableStrings();
}

QList<int> MVPickerViewController::selectedRows() const
{
    QList<int> rows;
    for (int i = 0; i < m_tableView->count(); ++i)
        if (m_tableView->item(i)->isSelected())
            rows.append(i);
    return rows;
}

void MVPickerViewController::setRowSelected(int row, bool selected)
{
    if (QListWidgetItem *item = m_tableView->item(row))
        item->setSelected(selected);
}

void MVPickerViewController::selectionDidChange()
{
    const qsizetype count = selectedRows().size();
    m_confirmButton->setEnabled(count > 0);
    // Three selected rows show "(3)"; none clears the text.
    m_countLabel->setText(count > 0 ? QStringLiteral("(%1)").arg(count) : QString());
    layoutPage();
    m_tableView->viewport()->update();
}

void MVPickerViewController::confirmButtonClick()
{
    // Ignores clicks after closing, while disabled, or while a request is still waiting for its
    // reply.
    if (m_closed || !m_confirmButton->isEnabled() || m_confirmButton->isLoading())
        return;
    setUserInteractionEnabled(false);
    m_confirmButton->setLoading(true);
    // With no handler there is nobody to ask, so the sheet closes at once.
    if (!m_completionHandler) {
        m_closed = true;
        if (closeSheet)
            closeSheet();
        return;
    }
    // The reply remembers this number; a cancel or an earlier counted reply moves the counter on
    // and makes it stale.
    const quint64 generation = ++m_requestGeneration;
    QPointer<MVPickerViewController> self(this);
    // Each reply counts once; a late second call is ignored.
    Reply reply = [self, generation](bool success, const QString &message) {
        if (!self || self->m_closed || self->m_requestGeneration != generation)
            return;
        ++self->m_requestGeneration;
        self->setUserInteractionEnabled(true);
        self->m_confirmButton->setLoading(false);
        if (success) {
            // Done: the sheet closes without a second, cancelling answer.
            self->m_closed = true;
            if (self->closeSheet)
                self->closeSheet();
            return;
        }
        // On failure the selection state and count are refreshed and the error line grows the
        // sheet through setErrorMessage.
        self->selectionDidChange();
        self->setErrorMessage(message);
    };
    // Called through a copy so the handler may replace m_completionHandler while running.
    CompletionHandler handler = m_completionHandler;
    handler(true, selectedRows(), reply);
}

void MVPickerViewController::cancelButtonClick()
{
    if (m_closed)
        return;
    m_closed = true;
    // Makes any reply still pending for an OK request stale.
    ++m_requestGeneration;
    if (m_completionHandler) {
        // Moved out so the handler is called at most once here, with no rows and a null reply.
        CompletionHandler handler = std::move(m_completionHandler);
        handler(false, {}, nullptr);
    }
    if (closeSheet)
        closeSheet();
}

int MVPickerViewController::contentHeight() const
{
    const int error = MVSheetParts::errorHeight(m_errorMessageLabel);
    // A 20-tall error line gives 400 + 20 + 10 = 430; none gives 400.
    return error > 0 ? kBaseHeight + error + 10 : kBaseHeight;
}

void MVPickerViewController::setErrorMessage(const QString &message)
{
    m_errorMessageLabel->setText(message);
    m_errorMessageLabel->setVisible(!message.isEmpty());
    // The panel turns this height into its content size.
    if (heightChanged)
        heightChanged(contentHeight());
    layoutPage();
}

void MVPickerViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    if (!m_cancelButton)
        return;
    toolbarTitleLabel()->setText(m_titleKey.isEmpty() ? QString() : ZTLocalizedString(m_titleKey));
    toolbarTitleLabel()->adjustSize();
    const QString cancel = ZTLocalizedString(QStringLiteral("action_cancel"));
    m_cancelButton->setText(cancel);
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_ok")));
    layoutPage();
}

void MVPickerViewController::updateAppearance()
{
    const bool light = KKIsLightAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, light ? QColor(Qt::white) : ZTColorWithHex(0x111111));
    palette.setColor(QPalette::Base, light ? QColor(Qt::white) : ZTColorWithHex(0x111111));
    palette.setColor(QPalette::WindowText, light ? QColor(0x33, 0x33, 0x33) : QColor(0xE6, 0xE6, 0xE6));
    setPalette(palette);
    setAutoFillBackground(true);
    MVBaseViewController::updateAppearance();
    if (!m_tableView)
        return;
    // The cast holds because initSubviews installs an MVPickerRowDelegate on this list.
    auto *delegate = static_cast<MVPickerRowDelegate *>(m_tableView->itemDelegate());
    delegate->text = light ? QColor(0x33, 0x33, 0x33) : QColor(0xE6, 0xE6, 0xE6);
    delegate->selectedBackground = light ? ZTColorWithHex(0xDEDEDE) : ZTColorWithHex(0x303030);
    delegate->separator = light ? QColor(0xEB, 0xEB, 0xEB) : QColor(0x26, 0x26, 0x26);
    // The empty marks' edge: the outline of every check box and radio.
    delegate->off = KKIndicatorOutline::color();
    QPalette countPalette = m_countLabel->palette();
    QColor countColor = palette.color(QPalette::WindowText);
    // The count uses the page's text colour at half opacity.
    countColor.setAlphaF(0.5);
    countPalette.setColor(QPalette::WindowText, countColor);
    m_countLabel->setPalette(countPalette);
    toolbarTitleLabel()->setPalette(palette);
    m_cancelButton->setImageBackgroundColor(light ? QColor(Qt::white) : ZTColorWithHex(0x111111));
    m_tableView->viewport()->update();
}
