#pragma once

#include "Base/Sheet/MVSheetPanel.h"
#include "Contacts/Older/ZTContactsListViewDelegate.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"

#include <QList>
#include <functional>

class ZTButton;
class ZTContactsListView;
class ZTLabel;
class ZTView;

// The older screens' sheet for picking fax numbers from the address book
// (400 x 500): a select-all bar, the older contacts list in multi-select
// mode, Cancel and OK along the bottom. OK hands the ticked numbers (the
// address book's own records, none when nothing is ticked) to the handler;
// Cancel and Escape hand nothing. The handler hears once, then the sheet
// closes and deletes itself.
//
//     ZTContactsPanel::beginSheetModalForWindow(window, false,
//         [](bool ok, const QList<ZTContactsPhoneModelPtr> &phones) { ... });
class ZTContactsPanel : public MVSheetPanel, public ZTContactsListViewDelegate
{
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(bool ok, const QList<ZTContactsPhoneModelPtr> &phones)>;

    static constexpr int kWidth = 400;
    static constexpr int kHeight = 500;
    static constexpr int kBarHeight = 44;
    static constexpr int kButtonHeight = 44;

    explicit ZTContactsPanel(QWidget *window);
    ~ZTContactsPanel() override;

    // A new panel as a sheet of the window; groups left out when hiddenGroups.
    static ZTContactsPanel *beginSheetModalForWindow(QWidget *window, bool hiddenGroups,
                                                     CompletionHandler completionHandler);
    // Shows this panel as a sheet of the window it was made for; its groups
    // setting stays as it is.
    void beginSheetModalForWindow(CompletionHandler completionHandler);

    bool isHiddenGroups() const { return m_isHiddenGroups; }
    void setIsHiddenGroups(bool hidden);

    // What the user does.
    void okButtonClicked();
    void cancelButtonClicked();
    void selectAllButtonClicked();

    ZTContactsListView *contactsListView() const { return m_contactsListView; }
    ZTView *selectAllView() const { return m_selectAllView; }
    ZTLabel *selectAllLabel() const { return m_selectAllLabel; }
    ZTButton *selectAllButton() const { return m_selectAllButton; }
    ZTButton *okButton() const { return m_okButton; }
    ZTButton *cancelButton() const { return m_cancelButton; }

    void contactsListViewSelectionDidChange(ZTContactsListView *listView) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpContent();
    void layoutContent();
    void setUpLocalizableStrings();
    void setUpAppearance();
    void finish(bool ok, const QList<ZTContactsPhoneModelPtr> &phones);

    bool m_isHiddenGroups = false;
    CompletionHandler m_handler;
    ZTView *m_contentView = nullptr;
    ZTView *m_selectAllView = nullptr;
    ZTLabel *m_selectAllLabel = nullptr;
    ZTButton *m_selectAllButton = nullptr;
    ZTContactsListView *m_contactsListView = nullptr;
    ZTButton *m_okButton = nullptr;
    ZTButton *m_cancelButton = nullptr;
};
