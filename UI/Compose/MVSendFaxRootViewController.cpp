/*
 * Builds the compose window's navigation stack and, once the base controller has finished
 * building, sets the compose page as its root.
 */
#include "Compose/MVSendFaxRootViewController.h"

#include "Compose/MVSendFaxViewController.h"

MVSendFaxRootViewController::MVSendFaxRootViewController(QWidget *parent) : MVNavigationController(nullptr, parent)
{
    setObjectName(QStringLiteral("MVSendFaxRootViewController"));
}

MVSendFaxViewController *MVSendFaxRootViewController::sendFaxViewController()
{
    // The compose page is made on first request, so didBuild and any earlier caller get the same
    // instance.
    if (!m_sendFaxViewController)
        m_sendFaxViewController = KKMake<MVSendFaxViewController>();
    return m_sendFaxViewController;
}

void MVSendFaxRootViewController::didBuild()
{
    MVNavigationController::didBuild();
    setRootViewController(sendFaxViewController());
}
