#pragma once

#include "FaxList/ZTFaxRecordCell.h"

// The row of the older outbox: send state icon, favourite mark, the
// recipient, the state line (with the upload percentage while submitting),
// time, priority, page count and remarks. 55 points high, 75 with remarks.
class ZTOutboxCell : public ZTFaxRecordCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 55;
    static constexpr int kHeightWithRemarks = 75;

    explicit ZTOutboxCell(QWidget *parent = nullptr);

    void reloadData() override;
    QMenu *menu() override;

    void setupContactsLabel();
    void setUpDateTimeLabel();
    void setUpStatus();

    ZTLabel *contactsLabel() const { return m_contactsLabel; }
    ZTLabel *detailsLabel() const { return m_detailsLabel; }
    ZTImageView *statusImageView() const { return m_statusImageView; }
    ZTImageView *favoriteImageView() const { return m_favoriteImageView; }
    QString statusImageName() const { return m_statusImageName; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpLocalizableStrings() override { reloadData(); }
    void appearanceChanged() override;
    void layoutContentSubViewsFrame() override;

private:
    ZTLabel *m_contactsLabel = nullptr;
    ZTLabel *m_detailsLabel = nullptr;
    ZTImageView *m_statusImageView = nullptr;
    ZTImageView *m_favoriteImageView = nullptr;
    QString m_statusImageName;
};
