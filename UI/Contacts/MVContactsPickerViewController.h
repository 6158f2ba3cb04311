#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Base/Selector/ZTPopover.h"
#include "Contacts/MVContactsSections.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "TextField/KKTextFieldDelegate.h"

#include <QList>
#include <QPointer>
#include <functional>

class KKSimpleOutlineView;
class QLabel;
class KKTextField;
class MVThemeButton;
class QPushButton;

// Picks fax numbers from the address book in a popover: every single contact
// under its index letter, each followed by its numbers, which the user ticks
// (a search field filters the list; Select all ticks every listed number).
// OK hands back the ticked numbers; a click outside or Escape cancels.
//
// The numbers handed back are the address book's own records (ZTDAO's), in
// list order, those with an empty text left out. The picker only reads the
// address book, and does not follow changes made while it is open.
//
//     MVContactsPickerViewController::showRelativeToView(button,
//         [](bool confirmed, const QList<ZTContactsPhoneModelPtr> &phones) { ... });
class MVContactsPickerViewController : public MVBaseViewController, public KKTextFieldDelegate
{
    Q_OBJECT
public:
    // Called at most once per showing: (true, the chosen numbers, maybe
    // none) after OK; (false, none) when the user dismissed the popover.
    using CompletionHandler = std::function<void(bool confirmed, const QList<ZTContactsPhoneModelPtr> &phones)>;

    static constexpr int kContentWidth = 300;
    static constexpr int kContentHeight = 400;
    static constexpr int kToolbarHeight = 40;
    static constexpr int kRowHeight = 40;

    explicit MVContactsPickerViewController(QWidget *parent = nullptr);

    // Shows a new picker in a transient popover under the anchor (at the top
    // left of the screen without one). The popover owns the picker: the
    // caller may drop the answer.
    static MVContactsPickerViewController *showRelativeToView(QWidget *anchor, CompletionHandler completionHandler);

    void setCompletionHandler(CompletionHandler completionHandler)
    {
        m_completionHandler = std::move(completionHandler);
    }
    ZTPopover *popover() const { return m_popover; }
    void setPopover(ZTPopover *popover);

    // What the user does.
    void searchButtonClick();
    void keywordButtonClick() { searchButtonClick(); }
    void clearButtonClick();
    void selectAllButtonClick();
    void confirmButtonClick();

    // The list: all single contacts, or those the keyword matches.
    void reloadAllData();
    void reloadSearchData();
    QString searchKeyword() const { return m_searchKeyword; }

    // The items of the selected rows in list order (numbers with an empty
    // text included) and how many there are.
    QList<ZTContactsPhoneModelPtr> selectedPhones() const;
    int numberOfSelectedPhones() const;
    // The numbers now listed, in list order.
    QList<ZTContactsPhoneModelPtr> listedPhones() const;
    const MVContactsSections &sections() const { return m_sections; }

    KKSimpleOutlineView *outlineView() const { return m_outlineView; }
    // "No contact matches": shown over the list when a search finds nothing.
    QLabel *noMatchLabel() const { return m_noMatchLabel; }
    KKTextField *searchField() const { return m_searchField; }
    QPushButton *searchButton() const { return m_searchButton; }
    QPushButton *keywordButton() const { return m_keywordButton; }
    QPushButton *selectAllButton() const { return m_selectAllButton; }
    QPushButton *clearButton() const { return m_clearButton; }
    MVThemeButton *confirmButton() const { return m_confirmButton; }

    void textFieldDidEndEditing(KKTextField *field) override;
    void textFieldTextDidChange(KKTextField *field) override;
    // Return ends the search as leaving the field does.
    bool textFieldShouldReturn(KKTextField *field) override;

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override { reloadAllData(); }
    void resizeEvent(QResizeEvent *event) override;
    // A drag over the list deselects the selected rows it passes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One row of a section: a contact (phone null) or one of its numbers.
    struct Row
    {
        ZTContactsModelPtr contact;
        ZTContactsPhoneModelPtr phone;
    };

    void reloadWithFilter(bool filtered);
    void rebuildRows();
    const Row *rowAt(int section, int row) const;
    void updateConfirmButtonTitle();
    void setSearching(bool searching);
    void finish(bool confirmed, const QList<ZTContactsPhoneModelPtr> &phones);

    CompletionHandler m_completionHandler;
    QPointer<ZTPopover> m_popover;
    MVContactsSections m_sections;
    QList<QList<Row>> m_rows;
    QString m_searchKeyword;
    int m_lastDraggedRow = -1; // the row the pointer was over during the press's drag

    KKSimpleOutlineView *m_outlineView = nullptr;
    QLabel *m_noMatchLabel = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_keywordButton = nullptr;
    QPushButton *m_selectAllButton = nullptr;
    KKTextField *m_searchField = nullptr;
    QPushButton *m_searchIconButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    MVThemeButton *m_confirmButton = nullptr;
};
