#pragma once

#include "Base/Cell/MVTableViewCell.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"

class QLabel;

// A number row of the contacts picker: its label, its number and a check
// mark that follows the row's selection.
class MVContactsPhoneCell : public MVTableViewCell
{
    Q_OBJECT
public:
    explicit MVContactsPhoneCell(QWidget *parent = nullptr);

    static constexpr int kCheckmarkSide = 18;

    const ZTContactsPhoneModelPtr &phone() const { return m_phone; }
    void setPhone(const ZTContactsPhoneModelPtr &phone);
    QLabel *tagLabel() const { return m_tagLabel; }
    QLabel *phoneLabel() const { return m_phoneLabel; }
    QLabel *checkmarkView() const { return m_checkmarkView; }
    // "base_menu_on_state" or "base_menu_off_state".
    QString checkmarkImageName() const { return m_checkmarkImageName; }

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void selectionDidChange() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZTContactsPhoneModelPtr m_phone;
    QLabel *m_tagLabel = nullptr;
    QLabel *m_phoneLabel = nullptr;
    QLabel *m_checkmarkView = nullptr;
    QString m_checkmarkImageName;
};
