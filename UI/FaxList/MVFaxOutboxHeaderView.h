#pragma once

#include "FaxList/MVFaxListBaseTableViewCell.h"

class QLabel;

// A section header of the outbox ("sending", "finished").
class MVFaxOutboxHeaderView : public MVFaxListBaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    explicit MVFaxOutboxHeaderView(QWidget *parent = nullptr);
    QLabel *titleLabel() const { return m_titleLabel; }
    // The title's localisation key; the title follows language changes.
    void setTitleKey(const QString &key);

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void updateLocalizableStrings() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_titleLabel = nullptr;
    QString m_titleKey;
};
