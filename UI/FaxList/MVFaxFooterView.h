#pragma once

#include "Base/Cell/MVTableViewCell.h"

class QLabel;
class MVProgressIndicator;

// The extra last row of a fax list: a spinner and "loading" while a page is
// being read, "no more" once the list has everything, nothing when idle.
class MVFaxFooterView : public MVTableViewCell
{
    Q_OBJECT
public:
    enum Status : unsigned { Idle = 0, Loading = 1, NoMoreData = 2 };
    static constexpr int kHeight = 50;

    explicit MVFaxFooterView(QWidget *parent = nullptr);

    unsigned status() const { return m_status; }
    void setStatus(unsigned status);

    QLabel *statusLabel() const { return m_statusLabel; }
    MVProgressIndicator *progressIndicator() const { return m_progressIndicator; }

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    unsigned m_status = Idle;
    QLabel *m_statusLabel = nullptr;
    MVProgressIndicator *m_progressIndicator = nullptr;
};
