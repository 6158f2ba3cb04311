#pragma once

#include "Base/Cell/ZTTableViewCell.h"
#include "Base/TextField/ZTTextFieldDelegate.h"
#include "Base/ZTButton.h"

#include <QPointer>
#include <memory>

class QMenu;
class ZTRecipientCellDelegate;
class ZTRecipientDetailVC;
class ZTRecipientModel;
class ZTTextField;
using ZTRecipientModelPtr = std::shared_ptr<ZTRecipientModel>;

// One recipient row of the older compose window: the fax number in a field
// with the calling code as a button on its left (while the code is on) and
// a details button on its right, and an add and a more button that show
// while the pointer is over the row. Edits go straight into the recipient;
// what changes the list goes to the delegate.
class ZTRecipientCell : public ZTTableViewCell, public ZTTextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kMaxTextLength = 30;
    static constexpr int kFieldX = 20;
    static constexpr int kFieldWidth = 310;
    static constexpr int kFieldHeight = 28;
    static constexpr int kButtonSize = 25;

    explicit ZTRecipientCell(QWidget *parent = nullptr);

    ZTRecipientModelPtr recipient() const { return m_recipient; }
    void setRecipient(const ZTRecipientModelPtr &recipient);
    ZTRecipientCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZTRecipientCellDelegate *delegate) { m_delegate = delegate; }

    ZTTextField *faxTextField() const { return m_faxTextField; }
    // Null while the calling code is off.
    ZTButton *codeButton() const { return m_codeButton; }
    ZTButton *detailButton() const { return m_detailButton; }
    ZTButton *addButton() const { return m_addButton; }
    ZTButton *moreButton() const { return m_moreButton; }
    bool isOpeningMore() const { return m_isOpeningMore; }

    // The more menu as it pops up (the caller owns it).
    QMenu *makeMoreMenu();
    void moreButtonClicked();
    void codeButtonClicked();
    ZTRecipientDetailVC *detailButtonClicked();
    // The calling code on or off, then the focus into the field.
    void toggleCountryCode();
    // Shows or hides the calling-code button after the recipient.
    void resetRecipientCountryCode();
    // Sizes the calling-code button to its title.
    void updateRecipientCountryCode();
    // The menu closed: the row leaves its hover state.
    void moreMenuDidClose();

    void setHoverState(bool hovered);

protected:
    void initSubviews() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void layoutContentSubViewsFrame() override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

    // ZTTextFieldDelegate
    void textFieldDidChange(ZTTextField *field) override;
    bool textFieldShouldReturn(KKTextField *field) override;
    bool textFieldShouldInsertTab(KKTextField *field) override;

private:
    ZTButton *makeAccessoryButton();
    void setUpAppearance(bool dark);

    ZTRecipientModelPtr m_recipient;
    ZTRecipientCellDelegate *m_delegate = nullptr;
    ZTTextField *m_faxTextField = nullptr;
    QPointer<ZTButton> m_codeButton;
    ZTButton *m_detailButton = nullptr;
    ZTButton *m_addButton = nullptr;
    ZTButton *m_moreButton = nullptr;
    bool m_isOpeningMore = false;
    bool m_dark = false;
};
