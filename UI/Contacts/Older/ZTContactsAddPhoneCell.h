#pragma once

#include "Base/Cell/ZTTableViewCell.h"

// The row under the numbers of the older contact editor that adds a number
// (edit mode); in view mode it is an empty one-point strip.
class ZTContactsAddPhoneCell : public ZTTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 45;

    explicit ZTContactsAddPhoneCell(QWidget *parent = nullptr);

    bool isEdit() const { return m_isEdit; }
    void setIsEdit(bool edit);

protected:
    void initSubviews() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void layoutContentSubViewsFrame() override;

private:
    bool m_isEdit = false;
};
