#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Model/Contacts/ZTContactsModel.h"

#include <QList>
#include <functional>

class KKSimpleTableView;
class MVContactsSearchCell;

// The search-as-you-type list under the compose screen's recipient field:
// the address book's numbers matching the typed text, one row per number
// with its owner's picture and name. A click hands that number (the address
// book's own record) to `didSelectPhone`. The list sizes itself to at most
// six rows and hides when the text is empty or nothing matches.
//
// The compose screen makes it a hidden child placed 5 to the left of its
// field, 5 wider on the right, top at the field's bottom; calls search()
// with the token being edited on each change (endSearch() when none is, when
// editing ends and when tokens are added); and on didSelectPhone calls
// endSearch() and turns the edited token into that recipient.
class MVContactsSearchViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 50;
    static constexpr int kMaximumVisibleRows = 6;
    static constexpr int kPadding = 5;

    explicit MVContactsSearchViewController(QWidget *parent = nullptr);

    // The view's height for a number of results: rows up to six, plus the padding.
    static int heightForResultCount(qsizetype count);

    std::function<void(MVContactsSearchViewController *, const ZTContactsPhoneModelPtr &)> didSelectPhone;

    // Searches the address book and shows or hides the list; the same
    // keyword as the last one does nothing. A null keyword is "none".
    void search(const QString &keyword);
    // Forgets the keyword and the results and hides at once.
    void endSearch();
    double padding() const { return kPadding; }

    QString searchKeyword() const { return m_searchKeyword; }
    const QList<ZTContactsPhoneModelPtr> &phoneList() const { return m_phoneList; }
    KKSimpleTableView *tableView() const { return m_tableView; }
    // A row was clicked (the cells call it).
    void selectPhone(const ZTContactsPhoneModelPtr &phone);

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setShowing(bool showing);

    KKSimpleTableView *m_tableView = nullptr;
    QList<ZTContactsPhoneModelPtr> m_phoneList;
    QString m_searchKeyword;
    bool m_hasKeyword = false;
};
