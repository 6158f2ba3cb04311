#pragma once

#include "Base/Cell/ZTTableViewCell.h"
#include "Contacts/Older/ZTContactsCellModel.h"

#include <QList>

class ZTContactsPhoneCell;
class ZTImageView;
class ZTLabel;
class ZTProfilePicBtn;
class ZTView;

// A contact row of the older contacts list: picture (or initials), name and
// detail line (numbers of a contact, members of a group) in a 55-point top
// strip; in multi-select mode a tick (fewer than two numbers) or an arrow
// (two or more), and while expanded the contact's numbers listed under the
// strip, 55 points each, every one with its own tick.
class ZTContactsCell : public ZTTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kTopHeight = 55;
    static constexpr int kPhoneRowHeight = 55;

    explicit ZTContactsCell(QWidget *parent = nullptr);

    ZTContactsCellModelPtr info() const { return m_info; }
    void setInfo(const ZTContactsCellModelPtr &info);

    ZTView *topBGView() const { return m_topBGView; }
    ZTProfilePicBtn *profilePicBtn() const { return m_profilePicBtn; }
    ZTLabel *nameLabel() const { return m_nameLabel; }
    ZTLabel *phoneNumberLabel() const { return m_phoneNumberLabel; }
    ZTImageView *checkImageView() const { return m_checkImageView; }
    ZTImageView *moreImageView() const { return m_moreImageView; }
    // The number rows shown while expanded (none otherwise).
    QList<ZTContactsPhoneCell *> phoneCells() const;
    bool showsPhoneList() const;

    // A click on one of the number rows (multi-select mode).
    void phoneCellClicked(ZTContactsPhoneCell *cell);

protected:
    void initSubviews() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void layoutContentSubViewsFrame() override;

private:
    void applyColors(bool dark);
    void reloadPhoneRows();

    ZTContactsCellModelPtr m_info;
    ZTView *m_topBGView = nullptr;
    ZTProfilePicBtn *m_profilePicBtn = nullptr;
    ZTLabel *m_nameLabel = nullptr;
    ZTLabel *m_phoneNumberLabel = nullptr;
    ZTImageView *m_checkImageView = nullptr;
    ZTImageView *m_moreImageView = nullptr;
    ZTView *m_phoneListView = nullptr;
    QList<ZTContactsPhoneCell *> m_phoneCells;
};
