/*
 * Fills a padded, rounded, shadowed table with the address book's numbers that match a keyword,
 * and reports a clicked number through didSelectPhone. search() recomputes the matches from
 * ZTDAO's contact list, sizes the view to the result count, then shows it and reloads the table;
 * an empty result hides it. The data source and the cell callbacks capture a QPointer to the
 * controller, so once it is destroyed they return nothing. The view starts hidden, and endSearch
 * and selectPhone both clear the results and hide it.
 */
#include "Contacts/MVContactsSearchViewController.h"

#include "Base/ZTColorFunctions.h"
#include "Contacts/MVContactsFilter.h"
#include "Contacts/MVContactsSearchCell.h"
#include "Database/ZTDAO.h"
#include "Table/KKSimpleTableView.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>

MVContactsSearchViewController::MVContactsSearchViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

int MVContactsSearchViewController::heightForResultCount(qsizetype count)
{
    // The count is held to 0..6: 3 results give 3 * 50 + 10 = 160; 20 results give 6 * 50 + 10 =
    // 310, and the table scrolls.
    const qsizetype rows = std::min<qsizetype>(std::max<qsizetype>(count, 0), kMaximumVisibleRows);
    return int(rows) * kRowHeight + 2 * kPadding;
}

void MVContactsSearchViewController::initSubviews()
{
    m_tableView = KKMake<KKSimpleTableView>(this);
    m_tableView->setSeparatorStyle(2);
    m_tableView->setSeparatorInset(QMarginsF(20, 0, 20, 0));
    m_tableView->setAllowsSelection(true);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->registerClass<MVContactsSearchCell>(MVTableViewCell::identifierOf<MVContactsSearchCell>());
    auto *shadow = new QGraphicsDropShadowEffect(m_tableView);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 0);
    shadow->setColor(ZTColor::defaultShadowColor());
    m_tableView->setGraphicsEffect(shadow);

    QPointer<MVContactsSearchViewController> self(this);
    KKSimpleTableViewDataSource dataSource;
    dataSource.numberOfRowsInTableView = [self](KKSimpleTableView *) {
        // The row count is read from m_phoneList each time, and search replaces that list before
        // calling reloadData.
        return self ? int(self->m_phoneList.size()) : 0;
    };
    dataSource.cellForRow = [self](KKSimpleTableView *table, int row) -> QWidget * {
        if (!self || row < 0 || row >= self->m_phoneList.size())
            return nullptr;
        auto *cell = MVTableViewCell::cellWithTableView<MVContactsSearchCell>(table);
        cell->setPhone(self->m_phoneList.at(row));
        // Set on every call, so the cell reports the number it was just given.
        cell->didSelectPhone = [self](MVContactsSearchCell *, const ZTContactsPhoneModelPtr &phone) {
            if (self)
                self->selectPhone(phone);
        };
        return cell;
    };
    m_tableView->setDataSource(this, dataSource);
    KKSimpleTableViewDelegate delegate;
    delegate.heightOfRow = [](KKSimpleTableView *, int) { return double(kRowHeight); };
    m_tableView->setDelegate(this, delegate);
    hide();
}

void MVContactsSearchViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    setAutoFillBackground(false);
    m_tableView->setSolidBackgroundColor(ZTColor::hexColorWithLight(0xFFFFFF, 0x111111));
    m_tableView->setSeparatorColor(ZTColor::hexColorWithLight(0xE0E0E0, 0x1D1D1D));
    update();
}

void MVContactsSearchViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // Inset by 5 on each side, leaving room for the shadow and for the border paintEvent draws.
    m_tableView->setGeometry(rect().adjusted(kPadding, kPadding, -kPadding, -kPadding));
    // Rounded corners of 8 on the table.
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, m_tableView->width(), m_tableView->height()), 8, 8);
    // The mask clips the table to the rounded shape, using a polygon made from the rounded path.
    m_tableView->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void MVContactsSearchViewController::paintEvent(QPaintEvent *)
{
    // The 1-point border round the table.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ZTColor::hexColorWithLight(0xDEDEDE, 0x303030), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel outset and the 8.5 radius put the 1-pixel line just outside the masked table
    // edge.
    painter.drawRoundedRect(QRectF(m_tableView->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5), 8.5, 8.5);
}

void MVContactsSearchViewController::setShowing(bool showing)
{
    setVisible(showing);
    if (showing)
        raise();
}

void MVContactsSearchViewController::search(const QString &keyword)
{
    const bool hasKeyword = !keyword.isNull();
    // A null and an empty QString compare equal, so m_hasKeyword keeps them apart: after
    // search(QString()), search("") still runs.
    if (hasKeyword == m_hasKeyword && keyword == m_searchKeyword)
        return; // the same keyword again, or none twice
    // An empty keyword while shown hides the list without searching; while hidden, it goes on to
    // the search below.
    if (keyword.isEmpty() && isVisible()) {
        m_phoneList.clear();
        setShowing(false);
        m_searchKeyword = keyword;
        m_hasKeyword = hasKeyword;
        return;
    }
    m_searchKeyword = keyword;
    m_hasKeyword = hasKeyword;
    // Each new keyword is matched afresh against the whole address book.
    m_phoneList = MVContactsFilter::matchingPhones(ZTDAO::DAO().contactsList(), keyword);
    if (m_phoneList.isEmpty()) {
        setShowing(false);
        return;
    }
    // Resized before showing, keeping the width, so the list appears at its final height.
    resize(width(), heightForResultCount(m_phoneList.size()));
    setShowing(true);
    m_tableView->reloadData();
}

void MVContactsSearchViewController::endSearch()
{
    m_searchKeyword = QString();
    m_hasKeyword = false;
    m_phoneList.clear();
    setShowing(false);
}

void MVContactsSearchViewController::selectPhone(const ZTContactsPhoneModelPtr &phone)
{
    // The handler runs before the list is cleared and hidden, so it may call endSearch itself
    // without harm.
    if (didSelectPhone)
        didSelectPhone(this, phone);
    m_phoneList.clear();
    setShowing(false);
}
