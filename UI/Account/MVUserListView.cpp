/*
 * Shows the saved accounts as a rounded drop-down. It holds a table of MVUserListTableViewCell
 * rows fed from m_userList, with an outline that lets clicks through on top, and a rounded mask
 * over the whole view. setUserList replaces the list and reloads the table. Choosing a row hides
 * the view and posts the selected-account notification, leaving the next step to its observers.
 */
#include "Account/MVUserListView.h"

#include "Account/MVUserListTableViewCell.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/User/ZTUserModel.h"
#include "SectionTable/KKTableView.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {

constexpr double kCornerRadius = 8;

// A thin rounded outline over the list, so the drop-down stands apart from the page.
class Outline : public QWidget
{
public:
    explicit Outline(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor color = QApplication::palette().color(QPalette::WindowText);
        // The outline is the text colour at 15% opacity, so it follows light and dark palettes.
        color.setAlphaF(0.15);
        painter.setPen(QPen(color, 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset centres the 1-pixel line on pixel rows, so the widget's edges do
        // not clip it.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    }
};

} // namespace

MVUserListView::MVUserListView(QWidget *parent) : MVBaseView(parent)
{
    setObjectName(QStringLiteral("MVUserListView"));
}

int MVUserListView::heightForCount(qsizetype count)
{
    // Up to three rows, the height fits them plus 20, so an empty list gives 20; from four rows
    // on, the view stays 195 high and the table scrolls.
    return count < 4 ? int(count) * kRowHeight + 20 : 195;
}

void MVUserListView::initSubviews()
{
    MVBaseView::initSubviews();
    m_tableView = KKMake<KKTableView>(0, this);
    m_tableView->setAllowsSelection(true);
    m_tableView->setAllowsMultipleSelection(false);
    m_tableView->setSeparatorInset(QMarginsF(60, 0, 20, 0));
    m_tableView->setUsesCustomSeparatorInset(true);
    m_tableView->setSourceListStyle(true);
    m_tableView->registerClass<MVUserListTableViewCell>(MVUserListTableViewCell::kIdentifier);

    KKTableViewDataSource dataSource;
    dataSource.numberOfRowsInSection = [this](KKTableView *, int) { return int(m_userList.size()); };
    dataSource.cellForRowAtIndexPath = [this](KKTableView *table, const KKIndexPath &path) -> QWidget * {
        auto *cell = qobject_cast<MVUserListTableViewCell *>(
            table->dequeueReusableCellWithIdentifier(MVUserListTableViewCell::kIdentifier));
        // For a row outside the list, value() gives a null pointer, and setUser then leaves the
        // cell unchanged.
        if (cell)
            cell->setUser(m_userList.value(path.row));
        return cell;
    };
    m_tableView->setDataSource(this, dataSource);

    KKTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](KKTableView *, const KKIndexPath &) { return double(kRowHeight); };
    delegate.willSelectRowAtIndexPath = [this](KKTableView *,
                                               const KKIndexPath &path) -> std::optional<KKIndexPath> {
        // The choice is acted on here, before any selection happens: the view hides, then posts
        // the account, or an empty QVariant if there is none.
        const ZTUserModelPtr user = m_userList.value(path.row);
        hide();
        ZTObject::postNotificationName(kZTSelectedUserNotification,
                                       user ? QVariant::fromValue(user) : QVariant());
        return std::nullopt; // no row ever stays selected
    };
    m_tableView->setDelegate(this, delegate);
    m_outline = new Outline(this);
}

void MVUserListView::setUserList(const QList<ZTUserModelPtr> &users)
{
    m_userList = users;
    m_tableView->reloadData();
}

void MVUserListView::resizeEvent(QResizeEvent *event)
{
    MVBaseView::resizeEvent(event);
    m_tableView->setGeometry(rect());
    m_outline->setGeometry(rect());
    // The outline is raised after each resize so it stays drawn above the table's rows.
    m_outline->raise();
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    // The mask clips the view and its table to the rounded shape. Turning it into a polygon leaves
    // the corner edges unsmoothed, and the antialiased outline is drawn over them.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}
