#pragma once

#include "Base/Controller/MVBaseViewController.h"

class KKNavigationController;
class MVLoginViewController;
class QLabel;

// The content of the login window: the logo pane (250 wide, the brand colour
// in both appearances) and, right of it, the navigation controller whose root
// is the login page and on which every page reached from it is pushed.
class MVLoginRootViewController : public MVBaseViewController
{
    Q_OBJECT
public:
    explicit MVLoginRootViewController(QWidget *parent = nullptr);

    static constexpr int kLeftWidth = 250;

    QWidget *leftView() const { return m_leftView; }
    QLabel *logoImageView() const { return m_logoImageView; }
    KKNavigationController *navController() const { return m_navController; }
    MVLoginViewController *loginViewController() const { return m_loginViewController; }

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_leftView = nullptr;
    QLabel *m_logoImageView = nullptr;
    KKNavigationController *m_navController = nullptr;
    MVLoginViewController *m_loginViewController = nullptr;
};
