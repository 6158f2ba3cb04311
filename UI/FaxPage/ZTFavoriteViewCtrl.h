#pragma once

#include "Base/Controller/ZTViewController.h"

class MVFaxPageActions;
class ZTFavoriteView;
class ZTFaxViewerViewController;
class ZTView;

// The favourites page of the older main window: the favourites box, and the
// older viewer sliding in over it for the favourites' own view requests.
class ZTFavoriteViewCtrl : public ZTViewController
{
    Q_OBJECT
public:
    explicit ZTFavoriteViewCtrl(QWidget *parent = nullptr);

    ZTView *faxBoxBGView() const { return m_faxBoxBGView; }
    ZTFavoriteView *favoriteView() const { return m_favoriteView; }
    ZTFaxViewerViewController *faxViewer() const { return m_faxViewer; }
    MVFaxPageActions *actions() const { return m_actions; }

protected:
    void setUpUI() override;
    void setUpObserveNotifications() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPage();

    ZTView *m_faxBoxBGView = nullptr;
    ZTFavoriteView *m_favoriteView = nullptr;
    ZTFaxViewerViewController *m_faxViewer = nullptr;
    MVFaxPageActions *m_actions = nullptr;
};
