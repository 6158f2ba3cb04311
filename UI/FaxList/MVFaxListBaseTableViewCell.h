#pragma once

#include "FaxList/MVFaxListBaseTableViewCellDelegate.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Base/Cell/MVTableViewCell.h"

#include <QPointer>

class QLabel;

#include <QMenu>

// The base of every row of the newer fax lists. It holds the fax the row
// shows (the fax manager keeps one object per fax, so identity is sameness),
// refreshes the row when contacts or that fax's status change, turns its
// context menu into calls on the owning list and asks the list whether it is
// multi-selecting. Its observers are bound to the row: a destroyed row hears
// nothing. Subclasses build the views and fill them in the three updates.
class MVFaxListBaseTableViewCell : public MVTableViewCell
{
    Q_OBJECT
public:
    explicit MVFaxListBaseTableViewCell(QWidget *parent = nullptr);

    ZTFaxModelPtr fax() const { return m_fax; }
    // Stores the fax; subclasses fill their views from it and drop what
    // they showed for the previous one.
    virtual void setFax(const ZTFaxModelPtr &fax);

    // The owning list (kept while `context` lives; null context: the caller
    // guarantees the delegate outlives the row).
    void setDelegate(QObject *context, MVFaxListBaseTableViewCellDelegate *delegate);
    MVFaxListBaseTableViewCellDelegate *delegate() const;

    virtual void updateFaxStatusViews() {}
    virtual void updateContactsLabel() {}
    virtual void updateDateTimeLabel() {}

    // The row's context menu, built anew on every request; null for none.
    // The caller owns it.
    virtual QMenu *menu() { return nullptr; }
    // Shows the row's menu at a global position (non-blocking); false when
    // the row has none now.
    bool popUpMenu(const QPoint &globalPosition);
    QMenu *openedMenu() const { return m_openedMenu; }

    // The list's answer; false without a list.
    bool isMultipleSelecting() const;
    // The "multiple selection" item's action.
    void enterMultipleSelection();

    // Adds an item titled by the key's text, the row as its receiver.
    QAction *addItemToMenu(QMenu *menu, const QString &titleKey, void (MVFaxListBaseTableViewCell::*action)());
    template <class Cell>
    QAction *addItemToMenu(QMenu *menu, const QString &titleKey, void (Cell::*action)())
    {
        return addItemToMenu(menu, titleKey, static_cast<void (MVFaxListBaseTableViewCell::*)()>(action));
    }

    // Posts a fax-action request with the row's fax as object.
    void postFaxNotification(const QString &name) const;

protected:
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    void faxStatusChanged(const QVariant &object);

    // A plain-text label of the row (names and remarks come from servers).
    QLabel *makeLabel(int pixelSize);
    static void setTextColor(QLabel *label, const QColor &color);
    // The fax's remark on the row's last line, elided to width; shown only
    // on a row taller than bandHeight.
    void layoutRemarkLabel(QLabel *label, int left, int width, int bandHeight);

private:
    void menuWillOpen(QMenu *menu);
    void menuDidClose(QMenu *menu);

    ZTFaxModelPtr m_fax;
    // Counts setFax calls: a menu item knows whether its action re-bound the row.
    quint64 m_binding = 0;
    QPointer<QObject> m_delegateContext;
    bool m_delegateGuarded = false;
    MVFaxListBaseTableViewCellDelegate *m_delegate = nullptr;
    QPointer<QMenu> m_openedMenu;
};
