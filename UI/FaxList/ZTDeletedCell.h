#pragma once

#include "FaxList/ZTFaxRecordCell.h"

// The row of the older recycle bin: type picture, direction line, time,
// page count and remarks. It keeps its pictures when the fax's state
// changes (a fax in the bin does not move on). 60 points high, 80 with remarks.
class ZTDeletedCell : public ZTFaxRecordCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 60;
    static constexpr int kHeightWithRemarks = 80;

    explicit ZTDeletedCell(QWidget *parent = nullptr);

    void reloadData() override;
    QMenu *menu() override;
    void setupStatus();

    ZTImageView *typeImageView() const { return m_typeImageView; }
    QString typeImageName() const { return m_typeImageName; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void appearanceChanged() override { setupDirection(); }
    void layoutContentSubViewsFrame() override;

private:
    ZTImageView *m_typeImageView = nullptr;
    QString m_typeImageName;
};
