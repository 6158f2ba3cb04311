#pragma once

#include "Base/Cell/ZTTableViewCell.h"
#include "Base/TextField/ZTTextFieldDelegate.h"
#include "Model/Device/ZTDeviceModel.h"

class MVProgressIndicator;
class ZTButton;
class ZTTextField;
class ZTView;

// The name row of the older device menu: "Name" over the server's name,
// which the row renames in place. The pen button (or a click into the name
// after it) starts editing; the tick button or Return sends a changed name to
// the server, a dimmed overlay with a spinner covering the row meanwhile.
// Leaving the field any other way puts the stored name back. A refused
// rename restores the old name and shows the server's message.
class ZTDeviceNameCell : public ZTTableViewCell, public ZTTextFieldDelegate
{
    Q_OBJECT
public:
    explicit ZTDeviceNameCell(QWidget *parent = nullptr);

    ZTDeviceModelPtr device() const { return m_device; }
    // Stores the server only; the menu fills the texts.
    void setDevice(const ZTDeviceModelPtr &device) { m_device = device; }
    // The name shown in the field (not while the user edits it).
    void setName(const QString &name);

    bool isEditing() const { return m_isEditing; }
    void setIsEditing(bool editing);
    bool isRenaming() const { return m_isRenaming; }
    void editButtonClicked();
    void enterRename();

    ZTTextField *nameField() const { return m_nameField; }
    ZTButton *button() const { return m_button; }
    ZTView *waitingOverlay() const { return m_bgView; }

    bool textFieldShouldReturn(KKTextField *field) override;
    void textFieldDidEndEditing(KKTextField *field) override;

protected:
    void initSubviews() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void layoutContentSubViewsFrame() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpButtonImage();
    void startWaiting();
    void stopWaiting();

    ZTDeviceModelPtr m_device;
    ZTTextField *m_nameField = nullptr;
    ZTButton *m_button = nullptr;
    ZTView *m_bgView = nullptr;
    MVProgressIndicator *m_waitingView = nullptr;
    bool m_isEditing = false;
    bool m_isRenaming = false;
    bool m_dark = false;
};
