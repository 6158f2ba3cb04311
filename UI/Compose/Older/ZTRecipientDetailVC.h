#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Base/Selector/ZTPopover.h"
#include "Base/TextField/ZTTextFieldDelegate.h"

#include <QPointer>
#include <memory>

class ZTLabel;
class ZTRecipientModel;
class ZTTextField;
using ZTRecipientModelPtr = std::shared_ptr<ZTRecipientModel>;

// The small popover in which a recipient row's name is edited. The name is
// written into the recipient only when the user closes the popover.
class ZTRecipientDetailVC : public ZTViewController, public ZTTextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 56;

    explicit ZTRecipientDetailVC(QWidget *parent = nullptr);

    // Shows the popover above the anchor and returns its controller.
    static ZTRecipientDetailVC *popupAtView(QWidget *anchor, const ZTRecipientModelPtr &recipient);

    ZTRecipientModelPtr recipient() const { return m_recipient; }
    void setRecipient(const ZTRecipientModelPtr &recipient);
    ZTPopover *popover() const { return m_popover; }
    ZTTextField *recipientTextField() const { return m_recipientTextField; }
    // What closing the popover does: the field's text becomes the name.
    bool popoverShouldClose();

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override { setUpAppearance(false); }
    void setUpAppearanceDarkMode() override { setUpAppearance(true); }
    void resizeEvent(QResizeEvent *event) override;
    void textFieldDidChange(ZTTextField *field) override;

private:
    void setUpAppearance(bool dark);

    ZTRecipientModelPtr m_recipient;
    QPointer<ZTPopover> m_popover;
    QWidget *m_box = nullptr;
    ZTTextField *m_recipientTextField = nullptr;
    ZTLabel *m_leftLabel = nullptr;
};
