/*
 * Builds the login window's content: a left pane in the brand colour with the logo centred
 * vertically, and a navigation controller filling the remaining width. The login page is that
 * controller's root, and each page pushed gets the account navigation bar. Geometry is recomputed
 * after every resize.
 */
#include "Account/MVLoginRootViewController.h"

#include "Account/MVAccountNavigationBar.h"
#include "Account/MVLoginViewController.h"
#include "Base/ZTColorFunctions.h"
#include "Imaging/ZTImage.h"
#include "Navigation/KKNavigationController.h"

#include <QLabel>
#include <QPalette>

MVLoginRootViewController::MVLoginRootViewController(QWidget *parent) : MVBaseViewController(parent)
{
    setObjectName(QStringLiteral("MVLoginRootViewController"));
}

void MVLoginRootViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    m_leftView = new QWidget(this);
    m_leftView->setObjectName(QStringLiteral("leftView"));
    m_leftView->setAutoFillBackground(true);
    QPalette left = m_leftView->palette();
    left.setColor(QPalette::Window, ZTColorWithHex(0xCC0072)); // the same in both appearances
    m_leftView->setPalette(left);

    m_logoImageView = new QLabel(m_leftView);
    m_logoImageView->setAlignment(Qt::AlignCenter);
    const QImage logo = ZTImage::imageNamed(QStringLiteral("merova_logo")).image();
    // A missing logo image leaves the label empty instead of failing.
    if (!logo.isNull())
        m_logoImageView->setPixmap(QPixmap::fromImage(
            logo.scaled(QSize(250, 45), Qt::KeepAspectRatio, Qt::SmoothTransformation)));

    m_loginViewController = KKMake<MVLoginViewController>();
    // The factory gives every page on this stack the account-style navigation bar.
    m_navController = new KKNavigationController(m_loginViewController, [] { return KKMake<MVAccountNavigationBar>(); });
    m_navController->setParent(this);
    m_navController->build();
    m_navController->setAutoFillBackground(true);
}

void MVLoginRootViewController::initConstraints()
{
    m_leftView->setGeometry(0, 0, kLeftWidth, height());
    // The 45-high logo is centred vertically in the pane.
    m_logoImageView->setGeometry(0, (height() - 45) / 2, kLeftWidth, 45);
    // Clamped at 0 for a window narrower than the pane.
    m_navController->setGeometry(kLeftWidth, 0, qMax(0, width() - kLeftWidth), height());
}

void MVLoginRootViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    initConstraints();
}

void MVLoginRootViewController::updateAppearance()
{
    QPalette palette = m_navController->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    // Only the navigation area follows the light or dark appearance; the left pane keeps its fixed
    // colour.
    m_navController->setPalette(palette);
}
