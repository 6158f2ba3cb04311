#pragma once

#include "FaxList/MVFaxListBaseTableViewCell.h"

class MVImageView;
class QLabel;

// The shared row of the two lists that mix received and sent faxes (the
// favourites and the recycle bin): a type icon (received read or unread,
// sent), the local party, a direction arrow and the remote party, the time,
// the page count (a red "×" for a received fax whose file is not here) and
// the remark. The favourite row adds a status mark over the icon of a sent
// fax; the two rows differ otherwise only in their menus.
class MVFaxMixedListCell : public MVFaxListBaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kBandHeight = 60;
    static constexpr int kRowHeight = 60;
    static constexpr int kRowHeightWithRemark = 75;

    explicit MVFaxMixedListCell(QWidget *parent = nullptr);

    void setFax(const ZTFaxModelPtr &fax) override;
    void updateFaxStatusViews() override;
    void updateContactsLabel() override;
    void updateDateTimeLabel() override;

    // The image names the row shows for a fax.
    static QString typeIconName(const ZTFaxModel &fax);
    // The mark over a sent fax's icon; empty for a received fax.
    static QString statusMarkName(const ZTFaxModel &fax);
    static QString pageIconName(const ZTFaxModel &fax);
    // Whether the page count gives way to the red "×".
    static bool showsPageError(const ZTFaxModel &fax);
    // The row height the lists give a fax.
    static int rowHeight(const ZTFaxModel *fax);

    QString typeIconNameShown() const { return m_typeIconName; }
    QString statusMarkNameShown() const { return m_statusMarkName; }
    QString pageIconNameShown() const { return m_pageIconName; }
    QString arrowNameShown() const { return m_arrowName; }
    MVImageView *statusIconView() const { return m_statusIconView; }
    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }
    QLabel *dateTimeLabel() const { return m_dateTimeLabel; }
    QLabel *pageCountLabel() const { return m_pageCountLabel; }
    QLabel *pageErrorLabel() const { return m_pageErrorLabel; }
    QLabel *remarkLabel() const { return m_remarkLabel; }

protected:
    // Whether this row shows the status mark (the favourite row).
    virtual bool showsStatusMark() const { return false; }
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    MVImageView *m_typeIconView = nullptr;
    MVImageView *m_statusIconView = nullptr;
    MVImageView *m_sendToIconView = nullptr;
    MVImageView *m_pageIconView = nullptr;
    QLabel *m_leftLabel = nullptr;
    QLabel *m_rightLabel = nullptr;
    QLabel *m_dateTimeLabel = nullptr;
    QLabel *m_pageCountLabel = nullptr;
    QLabel *m_pageErrorLabel = nullptr;
    QLabel *m_remarkLabel = nullptr;
    QString m_typeIconName;
    QString m_statusMarkName;
    QString m_pageIconName;
    QString m_arrowName;
};
