/*
 * Fills and lays out the row shared by the favourites and recycle-bin lists. setFax sets the page
 * count or the red cross and the page icon, then calls the three update methods. Each of those
 * reads the cell's current fax again, sets its labels and stored image names, and ends in
 * layoutViews. layoutViews recomputes every frame from the width and the texts now set, and
 * resizeEvent runs it again. The update methods, layoutViews and updateAppearance return early
 * while their labels are null, but setFax does not check, so initSubviews must run before a fax is
 * set.
 */
#include "FaxList/MVFaxMixedListCell.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/MVImageView.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTPlainToolTip.h"
#include "FaxList/MVFaxListText.h"

#include <QLabel>

namespace {
// An empty name gives an empty pixmap instead of a lookup, so a row with no mark or no fax clears
// its image view.
QPixmap faxMixedListCellIconNamed(const QString &name)
{
    return name.isEmpty() ? QPixmap() : MVImageView::imageNamed(name);
}
} // namespace

MVFaxMixedListCell::MVFaxMixedListCell(QWidget *parent) : MVFaxListBaseTableViewCell(parent) {}

void MVFaxMixedListCell::initSubviews()
{
    // The base builds its own parts first. Until the labels below exist, the update and layout
    // methods do nothing.
    MVFaxListBaseTableViewCell::initSubviews();
    m_typeIconView = new MVImageView(this);
    m_typeIconView->setScalesToFill(true);
    m_statusIconView = new MVImageView(this);
    m_statusIconView->setScalesToFill(true);
    // Stays hidden until updateFaxStatusViews finds a mark to show.
    m_statusIconView->hide();
    m_leftLabel = makeLabel(15);
    m_sendToIconView = new MVImageView(this);
    m_rightLabel = makeLabel(15);
    m_dateTimeLabel = makeLabel(12);
    m_pageIconView = new MVImageView(this);
    m_pageIconView->setScalesToFill(true);
    m_pageCountLabel = makeLabel(10);
    m_pageErrorLabel = makeLabel(10);
    // The cross is fixed text. setFax decides whether it or the page count is visible.
    m_pageErrorLabel->setText(QStringLiteral("×"));
    m_pageErrorLabel->hide();
    m_remarkLabel = makeLabel(13);
}

void MVFaxMixedListCell::updateAppearance()
{
    MVFaxListBaseTableViewCell::updateAppearance();
    // With no labels there is nothing to colour. m_leftLabel is taken as the sign that
    // initSubviews has run.
    if (!m_leftLabel)
        return;
    const bool light = KKIsLightAppearance();
    // The alpha steps rank the texts the same way in both appearances: parties 230, time 204, page
    // count 153.
    const QColor text = light ? QColor(0, 0, 0, 230) : QColor(255, 255, 255, 230);
    setTextColor(m_leftLabel, text);
    setTextColor(m_rightLabel, text);
    setTextColor(m_dateTimeLabel, light ? QColor(0, 0, 0, 204) : QColor(255, 255, 255, 204));
    setTextColor(m_pageCountLabel, light ? QColor(0, 0, 0, 153) : QColor(255, 255, 255, 153));
    setTextColor(m_pageErrorLabel, ZTColorWithHex(0xFB403E));
    setTextColor(m_remarkLabel, ZTColor::remarkColor());
}

QString MVFaxMixedListCell::typeIconName(const ZTFaxModel &fax)
{
    if (fax.type() == ZTFaxModel::TypeInbox) {
        // StatusNone counts as unread, so a received fax whose status was never set shows the
        // unread icon.
        const bool unread = fax.status() == ZTFaxModel::StatusNone || fax.status() == ZTFaxModel::StatusUnread;
        return unread ? QStringLiteral("fax_type_received_unread") : QStringLiteral("fax_type_received_read");
    }
    // Every type other than TypeInbox is drawn as sent.
    return QStringLiteral("fax_type_sent");
}

QString MVFaxMixedListCell::statusMarkName(const ZTFaxModel &fax)
{
    // A received fax gets an empty name, which updateFaxStatusViews turns into a hidden mark view.
    if (fax.type() == ZTFaxModel::TypeInbox)
        return QString();
    switch (fax.status()) {
    case ZTFaxModel::StatusFailed:
        return QStringLiteral("fax_mark_failed");
    case ZTFaxModel::StatusWaiting:
        return QStringLiteral("fax_mark_queued");
    case ZTFaxModel::StatusSending:
        return QStringLiteral("fax_mark_sending");
    case ZTFaxModel::StatusStopped:
        return QStringLiteral("fax_mark_stopped");
    default: // sent, unsubmitted, submitting, unknown and the rest read as done
        return QStringLiteral("fax_mark_sent");
    }
}

QString MVFaxMixedListCell::pageIconName(const ZTFaxModel &fax)
{
    // The icon switches at ten pages: 9 pages gives fax_multi_page, 10 gives fax_multi_page_many.
    return fax.totalPage() < 10 ? QStringLiteral("fax_multi_page") : QStringLiteral("fax_multi_page_many");
}

bool MVFaxMixedListCell::showsPageError(const ZTFaxModel &fax)
{
    // Only a received fax can show the cross. A sent fax shows its count whatever its file status.
    return fax.type() == ZTFaxModel::TypeInbox && fax.fileStatus() != ZTFaxModel::FileStatusDownloaded;
}

int MVFaxMixedListCell::rowHeight(const ZTFaxModel *fax)
{
    // A null fax or an empty remark gives 60. Any remark text gives 75, which leaves 15 points
    // below the 60-point band for the remark line.
    return fax && !fax->remarks().isEmpty() ? kRowHeightWithRemark : kRowHeight;
}

void MVFaxMixedListCell::setFax(const ZTFaxModelPtr &fax)
{
    MVFaxListBaseTableViewCell::setFax(fax);
    // With a null fax there is no cross: the count label stays visible with empty text.
    const bool error = fax && showsPageError(*fax);
    m_pageCountLabel->setText(fax ? QString::number(fax->totalPage()) : QString());
    m_pageCountLabel->setVisible(!error);
    m_pageErrorLabel->setVisible(error);
    m_pageIconName = fax ? pageIconName(*fax) : QString();
    m_pageIconView->setImage(faxMixedListCellIconNamed(m_pageIconName));
    // Each of the three updates re-reads fax() after the base has stored it, and each ends in
    // layoutViews.
    updateFaxStatusViews();
    updateContactsLabel();
    updateDateTimeLabel();
}

void MVFaxMixedListCell::updateFaxStatusViews()
{
    if (!m_remarkLabel)
        return;
    const ZTFaxModelPtr current = fax();
    m_remarkLabel->setText(current ? current->remarks() : QString());
    // The tooltip carries the whole remark, so it can be read on hover.
    ZTPlainToolTip::set(m_remarkLabel, m_remarkLabel->text());
    m_typeIconName = current ? typeIconName(*current) : QString();
    m_typeIconView->setImage(faxMixedListCellIconNamed(m_typeIconName));
    // The mark is looked up only when the subclass turns on showsStatusMark. Otherwise the name
    // stays empty and the view is hidden below.
    m_statusMarkName = current && showsStatusMark() ? statusMarkName(*current) : QString();
    m_statusIconView->setImage(faxMixedListCellIconNamed(m_statusMarkName));
    m_statusIconView->setVisible(!m_statusMarkName.isEmpty());
    layoutViews();
}

void MVFaxMixedListCell::updateContactsLabel()
{
    if (!m_leftLabel)
        return;
    const ZTFaxModelPtr current = fax();
    const bool inbox = current && current->type() == ZTFaxModel::TypeInbox;
    // A received fax puts its receiver on the left and a sent fax its sender. Either way the left
    // side is the local party, and the right side is the remote title from getTargetContactsTitle.
    m_leftLabel->setText(!current ? QString() : inbox ? current->receiver() : current->sender());
    m_rightLabel->setText(current ? current->getTargetContactsTitle() : QString());
    ZTPlainToolTip::set(m_leftLabel, m_leftLabel->text());
    ZTPlainToolTip::set(m_rightLabel, m_rightLabel->text());
    // With no fax the arrow falls back to the send direction.
    m_arrowName = inbox ? QStringLiteral("fax_receive_from") : QStringLiteral("fax_send_to");
    m_sendToIconView->setImage(faxMixedListCellIconNamed(m_arrowName));
    layoutViews();
}

void MVFaxMixedListCell::updateDateTimeLabel()
{
    if (!m_dateTimeLabel)
        return;
    const ZTFaxModelPtr current = fax();
    m_dateTimeLabel->setText(current ? current->getDateTimeString() : QString());
    layoutViews();
}

void MVFaxMixedListCell::resizeEvent(QResizeEvent *event)
{
    MVFaxListBaseTableViewCell::resizeEvent(event);
    layoutViews();
}

void MVFaxMixedListCell::layoutViews()
{
    if (!m_leftLabel)
        return;
    const int w = width();
    // The 38-point type icon is centred in the 60-point band: (60 − 38) / 2 = 11 from the top, 20
    // from the left.
    const QRect icon(20, (kBandHeight - 38) / 2, 38, 38);
    m_typeIconView->setGeometry(icon);
    // The mark covers the icon's top-left quarter. It is raised so the type icon never draws over
    // it.
    m_statusIconView->setGeometry(icon.left(), icon.top(), 19, 19);
    m_statusIconView->raise();
    // The icon's right() is 57, so text starts at 58 + 10 = 68.
    const int textLeft = icon.right() + 1 + 10;
    const QRect pageIcon(w - 20 - 16, 10, 16, 16);
    m_pageIconView->setGeometry(pageIcon);
    // The count stands before the page icon, so two and three digits stay whole.
    int countLeft = pageIcon.left();
    // Both labels are sized and placed whichever is shown. Only the visible one moves countLeft,
    // and the text stops 10 before it.
    for (QLabel *label : {m_pageCountLabel, m_pageErrorLabel}) {
        label->adjustSize();
        label->move(pageIcon.left() - 3 - label->width(), pageIcon.center().y() - label->height() / 2);
        if (label->isVisibleTo(this))
            countLeft = std::min(countLeft, label->x());
    }
    const int textRight = countLeft - 10;
    // Left party, arrow, remote party on one line, sharing the row's width.
    const int lineHeight = m_leftLabel->fontMetrics().height();
    const QFontMetrics metrics = m_leftLabel->fontMetrics();
    const QSize arrow = m_sendToIconView->image().isNull() ? QSize(12, 12)
                                                           : m_sendToIconView->image().deviceIndependentSize().toSize();
    int x = textLeft;
    const bool hasLeft = !m_leftLabel->text().isEmpty();
    // gaps holds the arrow and the 4 after it, plus 4 before it when there is a left party.
    const int gaps = arrow.width() + 4 + (hasLeft ? 4 : 0);
    // Each text asks for its advance plus 2. Example: with 200 points of room, a 150-point left
    // and a 120-point right do not fit together; half is 100 and neither fits in it, so each gets
    // 100.
    const auto [leftWidth, rightWidth] = MVFaxListText::sharedWidths(
        hasLeft ? metrics.horizontalAdvance(m_leftLabel->text()) + 2 : 0,
        metrics.horizontalAdvance(m_rightLabel->text()) + 2, textRight - x - gaps);
    // Both party labels start 2 above the icon's top.
    m_leftLabel->setGeometry(x, icon.top() - 2, leftWidth, lineHeight);
    // An empty left party is hidden and takes no width, so the arrow starts at textLeft.
    m_leftLabel->setVisible(hasLeft);
    if (hasLeft)
        x += leftWidth + 4;
    // The arrow is centred vertically on the party line.
    const int centreY = m_leftLabel->geometry().center().y();
    m_sendToIconView->setGeometry(x, centreY - arrow.height() / 2, arrow.width(), arrow.height());
    x += arrow.width() + 4;
    m_rightLabel->setGeometry(x, icon.top() - 2, rightWidth, lineHeight);
    const int timeHeight = m_dateTimeLabel->fontMetrics().height();
    // The time's bottom sits 2 below the icon's bottom, and the label spans the same width as the
    // party line.
    m_dateTimeLabel->setGeometry(textLeft, icon.bottom() + 1 - timeHeight + 2, std::max(0, textRight - textLeft),
                                 timeHeight);
    // The remark may run to 20 from the row's right edge, past the page count column. The base's
    // layoutRemarkLabel gets the 60-point band height.
    layoutRemarkLabel(m_remarkLabel, textLeft, std::max(0, w - 20 - textLeft), kBandHeight);
}
