#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "FaxList/MVFaxListBaseViewControllerDelegate.h"

class MVFaxListBaseViewController;
class MVFaxPageActions;
class MVSplitFaxViewerController;
class QMouseEvent;

// The favourites page of the home window: a titled toolbar over the
// favourites list, and the split viewer sliding in over both when a favourite
// is chosen. It only joins the list's selection to the viewer and the
// viewer's closing back to the list; it shows the view requests of its own
// list and no other.
class MVFavoriteRootViewController : public MVBaseViewController, public MVFaxListBaseViewControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 60;

    explicit MVFavoriteRootViewController(QWidget *parent = nullptr);

    MVFaxListBaseViewController *favoriteViewController() const { return m_list; }
    MVSplitFaxViewerController *faxViewerController() const { return m_viewer; }
    MVFaxPageActions *actions() const { return m_actions; }

    // A mouse-down beside the viewer closes it unless it falls on the list.
    bool shouldHideViewerForMouseDown(QMouseEvent *event) const;

    void faxListBaseViewControllerDidSelectFax(MVFaxListBaseViewController *list, const ZTFaxModelPtr &fax) override;
    void faxListBaseViewControllerDidDeselectFax(MVFaxListBaseViewController *list, const ZTFaxModelPtr &fax) override;

protected:
    void initSubviews() override;
    void initConstraints() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    MVFaxListBaseViewController *m_list = nullptr;
    MVSplitFaxViewerController *m_viewer = nullptr;
    MVFaxPageActions *m_actions = nullptr;
};
