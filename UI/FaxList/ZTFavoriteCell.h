#pragma once

#include "FaxList/ZTFaxRecordCell.h"

// The row of the older favourites box, for faxes of both directions: type
// picture (with the send state of a sent fax over its corner), direction
// line, time, priority, page count and remarks. 60 points high, 80 with remarks.
class ZTFavoriteCell : public ZTFaxRecordCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 60;
    static constexpr int kHeightWithRemarks = 80;

    explicit ZTFavoriteCell(QWidget *parent = nullptr);

    void reloadData() override;
    QMenu *menu() override;
    void setupStatus();

    ZTImageView *typeImageView() const { return m_typeImageView; }
    ZTImageView *statusImageView() const { return m_statusImageView; }
    QString typeImageName() const { return m_typeImageName; }
    QString statusImageName() const { return m_statusImageName; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void appearanceChanged() override { setupDirection(); }
    void layoutContentSubViewsFrame() override;

private:
    ZTImageView *m_typeImageView = nullptr;
    ZTImageView *m_statusImageView = nullptr;
    QString m_typeImageName;
    QString m_statusImageName;
};
