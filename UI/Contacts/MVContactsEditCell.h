#pragma once

#include "Base/Cell/MVTableViewCell.h"
#include "Base/Sheet/MVTextInputPanel.h"
#include "Contacts/MVContactsEditModel.h"

#include <QPointer>
#include <QStringList>

class MVContactsEditCell;
class MVContactsTextField;
class QMenu;
class QPushButton;

inline const QString kMVContactsEditCellUpdateTagNotification =
    QStringLiteral("MVContactsEditCellUpdateTagNotification");

// What a number row tells the contact editor; every operation is optional.
class MVContactsEditCellDelegate
{
public:
    virtual ~MVContactsEditCellDelegate() = default;
    virtual void contactsEditCellRemoveNumber(MVContactsEditCell *, const MVContactsEditNumberModelPtr &) {}
    virtual void contactsEditCellDidChangeTag(MVContactsEditCell *, const MVContactsEditNumberModelPtr &) {}
    virtual void contactsEditCellDidChangeNumber(MVContactsEditCell *, const MVContactsEditNumberModelPtr &) {}
};

// A number row of the contact editor: remove button, label menu (the fax
// label, the custom labels in use, "Custom..." for a new one) and the
// number. Edits go into the editor's working copy only.
class MVContactsEditCell : public MVTableViewCell
{
    Q_OBJECT
public:
    explicit MVContactsEditCell(QWidget *parent = nullptr);

    void setDelegate(MVContactsEditCellDelegate *delegate) { m_delegate = delegate; }
    void setNumberModel(const MVContactsEditNumberModelPtr &numberModel, const MVContactsEditModelPtr &editModel);
    const MVContactsEditNumberModelPtr &numberModel() const { return m_numberModel; }

    QPushButton *removeButton() const { return m_removeButton; }
    QPushButton *tagButton() const { return m_tagButton; }
    MVContactsTextField *numberTextField() const { return m_numberTextField; }
    // The custom labels offered, and the label menu's titles top first
    // (the fax label, then those labels; the separator and "Custom..." follow).
    const QStringList &allTags() const { return m_allTags; }
    QStringList tagTitles() const;
    int selectedTagIndex() const { return m_selectedTagIndex; }
    // The custom-label sheet while it is open.
    MVTextInputPanel *customTagPanel() const { return m_customTagPanel; }

    // The label menu, made anew (the caller owns it).
    QMenu *makeTagMenu();
    // Position 0 the fax label, 1.. the custom labels.
    void selectTagAtIndex(int index);
    void setTagName(const QString &tagName, bool isCustomTag);
    void customTagItemClick();
    void removeButtonClick();
    void updateTagButton();
    // What typing and leaving the number field do.
    void numberTextDidChange();
    void numberTextDidEndEditing();

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateRemoveButton();
    void layoutTagButton();

    MVContactsEditCellDelegate *m_delegate = nullptr;
    MVContactsEditNumberModelPtr m_numberModel;
    MVContactsEditModelPtr m_editModel;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_tagButton = nullptr;
    MVContactsTextField *m_numberTextField = nullptr;
    QStringList m_allTags;
    int m_selectedTagIndex = 0;
    QPointer<MVTextInputPanel> m_customTagPanel;
};
