#pragma once

#include "Base/Alert/ZTAlertPanel.h"
#include "Base/Alert/ZTSAAction.h"

#include <functional>

class MVProgressIndicator;
class QListWidget;
class ZTButton;
class ZTLabel;

// A list of choices, single or multiple, over a window, with Cancel and OK.
// It can open empty and loading and be filled later. The handler hears OK
// (YES) with the chosen actions in list order and the title and index of the
// last of them (-1 with none); for OK its answer says whether the alert may
// close. Cancel always closes.
class ZTSelectorAlert : public ZTAlertPanel
{
    Q_OBJECT
public:
    using Handler = std::function<bool(bool ok, const QList<ZTSAAction> &selected, const QString &lastTitle,
                                       int lastIndex)>;

    explicit ZTSelectorAlert(QWidget *parent = nullptr);

    static ZTSelectorAlert *showAtWindow(QWidget *window, const QString &titleKey, bool multipleSelection,
                                         const QList<ZTSAAction> &actions, Handler handler);
    // Single choice; an index outside the list selects none.
    static ZTSelectorAlert *showAtWindow(QWidget *window, const QString &titleKey, const QStringList &actionTitles,
                                         int selectedIndex, Handler handler);

    void setActionTitles(const QStringList &titles);
    void setActions(const QList<ZTSAAction> &actions);
    QList<ZTSAAction> actions() const { return m_actions; }
    bool allowMultipleSelection() const { return m_allowMultipleSelection; }

    bool isLoading() const { return m_isLoading; }
    void setIsLoading(bool loading);

    // Taps the row as the user would.
    void selectRow(int row);
    void cancelButtonClicked();
    void okButtonClicked();

    ZTButton *cancelButton() const { return m_cancelButton; }
    ZTButton *okButton() const { return m_okButton; }
    QListWidget *tableView() const { return m_tableView; }
    ZTLabel *headerLabel() const { return m_headerLabel; }
    MVProgressIndicator *loadingView() const { return m_loadingView; }

protected:
    void layoutBox() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;

private:
    void setupSubviews();
    void reloadRows();
    void disableOKButtonIfNoSelected();
    void styleForMode(bool dark);

    bool m_allowMultipleSelection = false;
    bool m_isLoading = false;
    QList<ZTSAAction> m_actions;
    Handler m_handler;
    QString m_titleKey;
    QListWidget *m_tableView = nullptr;
    ZTLabel *m_headerLabel = nullptr;
    ZTButton *m_cancelButton = nullptr;
    ZTButton *m_okButton = nullptr;
    MVProgressIndicator *m_loadingView = nullptr;
    bool m_closed = false;
};
