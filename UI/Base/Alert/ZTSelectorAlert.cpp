/*
 * Implements the list selector over a window: a title header, a QListWidget whose rows a custom
 * delegate paints with a check mark, a loading spinner, and Cancel / OK. m_actions is the model;
 * reloadRows rebuilds the list items from it, and selectRow edits it. In multiple-selection mode a
 * click toggles a row; otherwise it makes a single choice. OK is enabled only while something is
 * chosen and nothing is loading. Cancel always closes and reports nothing chosen, while OK reports
 * the chosen actions and closes only when the handler returns true.
 */
#include "Base/Alert/ZTSelectorAlert.h"

#include "Base/ZTColorFunctions.h"

#include "Base/Alert/ZTAlertBoxParts.h"
#include "Base/MVProgressIndicator.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Base/ZTTextHelpers.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QListWidget>
#include <QScrollBar>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

namespace {

// This role carries each row's chosen flag, copied from ZTSAAction::isSelected, for the delegate
// to read.
constexpr int kSelectedRole = Qt::UserRole + 1;

// A row: its text on the left and a check mark on the right when chosen.
class ZTSelectorRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // These are the light-mode defaults; styleForMode overwrites text and separator but never the
    // mark colour.
    QColor text = ZTColorWithHex(ZTColor::kDarkGray);
    QColor mark = QColor(0xCC, 0x00, 0x72);
    QColor separator = QColor(0xE6, 0xE6, 0xE6);

    // Every row is 38 points regardless of content, matching the hint reloadRows sets.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return QSize(300, 38); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect;
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(r, QColor(128, 128, 128, 24));
        painter->setPen(text);
        painter->setFont(option.font);
        // The text keeps 20 points on the left and 44 on the right for the mark, and is elided to
        // the same r.width() - 64.
        painter->drawText(r.adjusted(20, 0, -44, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, r.width() - 64));
        if (index.data(kSelectedRole).toBool()) {
            painter->setPen(QPen(mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The mark's centre sits 26 points in from the right edge: a short stroke down, then a
            // longer stroke up.
            const QPointF c(r.right() - 26, r.center().y() + 0.5);
            const QPointF points[] = {c + QPointF(-6, 0), c + QPointF(-2, 4), c + QPointF(6, -5)};
            painter->drawPolyline(points, 3);
        }
        painter->setPen(QPen(separator, 1));
        // The separator runs along the row's bottom pixel, inset 20 points at each side.
        painter->drawLine(QPointF(20, r.bottom() + 0.5), QPointF(r.right() - 20, r.bottom() + 0.5));
        painter->restore();
    }
};

} // namespace

ZTSelectorAlert::ZTSelectorAlert(QWidget *parent)
    : ZTAlertPanel(parent)
{
}

ZTSelectorAlert *ZTSelectorAlert::showAtWindow(QWidget *window, const QString &titleKey, bool multipleSelection,
                                               const QList<ZTSAAction> &actions, Handler handler)
{
    auto *alert = createAtWindow<ZTSelectorAlert>(window);
    if (!alert)
        return nullptr;
    // Subviews come first; before they exist, setActions and setUpLocalizableStrings leave the
    // list and buttons untouched.
    alert->setupSubviews();
    alert->m_allowMultipleSelection = multipleSelection;
    alert->m_titleKey = titleKey;
    alert->m_handler = std::move(handler);
    alert->setActions(actions);
    alert->setUpLocalizableStrings();
    QPointer<ZTSelectorAlert> self(alert);
    // Answers from the alert centre take the same path as the buttons, so OK still honours its
    // disabled state.
    alert->setAnswerHandler([self](bool yes) {
        if (!self)
            return;
        if (yes)
            self->okButtonClicked();
        else
            self->cancelButtonClicked();
    });
    alert->showWithAnimation(true);
    return alert;
}

ZTSelectorAlert *ZTSelectorAlert::showAtWindow(QWidget *window, const QString &titleKey,
                                               const QStringList &actionTitles, int selectedIndex, Handler handler)
{
    QList<ZTSAAction> actions;
    // An out-of-range selectedIndex, such as -1, leaves every action unchosen, so OK starts
    // disabled.
    for (int i = 0; i < actionTitles.size(); ++i)
        ZTSAAction::actionWithTitle(actionTitles[i], i == selectedIndex, actions);
    return showAtWindow(window, titleKey, false, actions, std::move(handler));
}

void ZTSelectorAlert::setupSubviews()
{
    using namespace ZTAlertBoxParts;
    m_headerLabel = makeTitleLabel(box(), true);
    m_tableView = new QListWidget(box());
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setItemDelegate(new ZTSelectorRowDelegate(m_tableView));
    // The widget's own selection is off; the chosen state lives in m_actions and the row role.
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setMouseTracking(true);
    m_tableView->setAttribute(Qt::WA_TranslucentBackground);
    m_tableView->viewport()->setAutoFillBackground(false);
    m_tableView->setAutoFillBackground(false);
    m_tableView->setFont(ZTTextHelpers::systemFont(14));
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Clicks map to rows and go through selectRow, which ignores them while loading.
    connect(m_tableView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { selectRow(m_tableView->row(item)); });
    m_tableView->show();
    // The spinner stays hidden until setIsLoading(true).
    m_loadingView = new MVProgressIndicator(MVProgressIndicator::Regular, box());
    m_loadingView->hide();
    m_cancelButton = makeButton(box());
    m_cancelButton->addTarget(this, [this](ZTButton *) { cancelButtonClicked(); });
    m_okButton = makeButton(box());
    m_okButton->addTarget(this, [this](ZTButton *) { okButtonClicked(); });
    box()->drawHandle(rowSeparators(separatorGrey(isDarkMode()), true, 0.5));
    styleForMode(isDarkMode());
    layoutBox();
}

void ZTSelectorAlert::layoutBox()
{
    if (!m_tableView) {
        ZTAlertPanel::layoutBox();
        return;
    }
    setBoxRect(centredBox(size(), QSize(300, 400)));
    // The title header is the list's first 40 points.
    m_headerLabel->setGeometry(0, 0, 300, 40);
    // In the 300 x 400 box the header takes 0 to 40, the list 40 to 360 (about eight 38-point
    // rows) and the buttons 360 to 400.
    m_tableView->setGeometry(0, 40, 300, 320);
    m_cancelButton->setGeometry(0, 360, 150, 40);
    m_okButton->setGeometry(150, 360, 150, 40);
    // The spinner is centred in the box and raised above the list.
    m_loadingView->setGeometry((300 - 32) / 2, (400 - 32) / 2, 32, 32);
    m_loadingView->raise();
}

void ZTSelectorAlert::setActionTitles(const QStringList &titles)
{
    QList<ZTSAAction> actions;
    for (const QString &title : titles)
        ZTSAAction::actionWithTitle(title, false, actions);
    setActions(actions);
}

void ZTSelectorAlert::setActions(const QList<ZTSAAction> &actions)
{
    m_actions = actions;
    reloadRows();
    disableOKButtonIfNoSelected();
}

void ZTSelectorAlert::reloadRows()
{
    if (!m_tableView)
        return;
    // The scroll position is saved and restored, since clear() would otherwise leave the rebuilt
    // list at the top after a single-choice click.
    const int scroll = m_tableView->verticalScrollBar() ? m_tableView->verticalScrollBar()->value() : 0;
    m_tableView->clear();
    for (const ZTSAAction &action : std::as_const(m_actions)) {
        auto *item = new QListWidgetItem(action.title, m_tableView);
        item->setData(kSelectedRole, action.isSelected);
        item->setSizeHint(QSize(300, 38));
    }
    m_tableView->verticalScrollBar()->setValue(scroll);
}

void ZTSelectorAlert::selectRow(int row)
{
    // Out-of-range rows and clicks while loading are ignored.
    if (row < 0 || row >= m_actions.size() || m_isLoading)
        return;
    if (m_allowMultipleSelection) {
        // Multiple mode flips just this row's flag and item, with no full reload.
        m_actions[row].isSelected = !m_actions[row].isSelected;
        if (QListWidgetItem *item = m_tableView->item(row))
            item->setData(kSelectedRole, m_actions[row].isSelected);
    } else {
        // Single mode: clicking the chosen row keeps it chosen, so a click never clears the
        // choice.
        for (int i = 0; i < m_actions.size(); ++i)
            m_actions[i].isSelected = (i == row);
        reloadRows();
    }
    disableOKButtonIfNoSelected();
}

void ZTSelectorAlert::disableOKButtonIfNoSelected()
{
    if (!m_okButton)
        return;
    const bool any = std::any_of(m_actions.cbegin(), m_actions.cend(), [](const ZTSAAction &a) { return a.isSelected; });
    // Example: one row chosen while loading gives disabled; nothing chosen gives disabled either
    // way.
    m_okButton->setEnabled(any && !m_isLoading);
}

void ZTSelectorAlert::setIsLoading(bool loading)
{
    m_isLoading = loading;
    // OK is first set from the loading state alone; disableOKButtonIfNoSelected then also applies
    // the selection rule.
    if (m_cancelButton)
        m_cancelButton->setEnabled(!loading);
    if (m_okButton)
        m_okButton->setEnabled(!loading);
    if (m_loadingView)
        m_loadingView->setVisible(loading);
    disableOKButtonIfNoSelected();
}

void ZTSelectorAlert::cancelButtonClicked()
{
    if (m_closed)
        return;
    // Marking closed and moving the handler out before dismissing makes later Cancel or OK presses
    // do nothing, so the handler runs at most once.
    m_closed = true;
    Handler handler = std::move(m_handler);
    dismissWithAnimation(true);
    // Cancel reports no actions, an empty title and index -1.
    if (handler)
        handler(false, {}, QString(), -1);
}

void ZTSelectorAlert::okButtonClicked()
{
    // The disabled check also covers alert-centre answers, which bypass the button.
    if (m_closed || (m_okButton && !m_okButton->isEnabled()))
        return;
    // Without a handler, OK simply closes.
    if (!m_handler) {
        m_closed = true;
        dismissWithAnimation(true);
        return;
    }
    QList<ZTSAAction> selected;
    QString lastTitle;
    int lastIndex = -1;
    // lastTitle and lastIndex end on the highest chosen row; e.g. rows 1 and 3 chosen give index 3
    // and row 3's title, with both rows in selected.
    for (int i = 0; i < m_actions.size(); ++i) {
        if (m_actions[i].isSelected) {
            selected.append(m_actions[i]);
            lastTitle = m_actions[i].title;
            lastIndex = i;
        }
    }
    QPointer<ZTSelectorAlert> self(this);
    Handler handler = m_handler; // the handler may close or refill the alert
    // The alert closes only on a true return, and only if the handler neither deleted nor closed
    // it meanwhile; false keeps it open, e.g. while it loads.
    if (handler(true, selected, lastTitle, lastIndex) && self && !self->m_closed) {
        self->m_closed = true;
        self->dismissWithAnimation(true);
    }
}

void ZTSelectorAlert::setUpLocalizableStrings()
{
    ZTAlertPanel::setUpLocalizableStrings();
    if (!m_headerLabel)
        return;
    // An empty key gives an empty header instead of a lookup.
    m_headerLabel->setText(m_titleKey.isEmpty() ? QString() : ZTLocalizedString(m_titleKey));
    m_cancelButton->setTitle(ZTLocalizedString(QStringLiteral("action_cancel")), ZTButtonStateNormal);
    m_okButton->setTitle(ZTLocalizedString(QStringLiteral("action_ok")), ZTButtonStateNormal);
    setAlertText(m_headerLabel->text());
}

void ZTSelectorAlert::styleForMode(bool dark)
{
    // Before setupSubviews there is nothing to style.
    if (!m_okButton)
        return;
    const QColor text = dark ? QColor(Qt::white) : ZTColorWithHex(ZTColor::kDarkGray);
    ZTAlertBoxParts::styleButton(m_cancelButton, text, dark);
    ZTAlertBoxParts::styleButton(m_okButton, text, dark);
    // Disabled (nothing chosen, loading): the palette's disabled text, dimmer
    // than the enabled title yet 4.5:1 on the box (a faint alpha read 2:1).
    m_cancelButton->setPaletteDisabledTitleColor();
    m_okButton->setPaletteDisabledTitleColor();
    m_headerLabel->setTextColor(text);
    // The cast holds because setupSubviews installs this delegate.
    auto *delegate = static_cast<ZTSelectorRowDelegate *>(m_tableView->itemDelegate());
    delegate->text = text;
    delegate->separator = dark ? QColor(0x3A, 0x3A, 0x3A) : QColor(0xEB, 0xEB, 0xEB);
    // The rows are repainted with the new colours.
    m_tableView->viewport()->update();
}

void ZTSelectorAlert::setUpAppearanceLightMode()
{
    ZTAlertPanel::setUpAppearanceLightMode();
    styleForMode(false);
}

void ZTSelectorAlert::setUpAppearanceDarkMode()
{
    ZTAlertPanel::setUpAppearanceDarkMode();
    styleForMode(true);
}
