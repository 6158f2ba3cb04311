#pragma once

#include "Base/Navigation/MVNavigationController.h"

class MVSendFaxViewController;

// The compose window's navigation stack: the compose page at its root, the
// send preview and the page editor pushed above it.
class MVSendFaxRootViewController : public MVNavigationController
{
    Q_OBJECT
public:
    explicit MVSendFaxRootViewController(QWidget *parent = nullptr);

    MVSendFaxViewController *sendFaxViewController();

protected:
    void didBuild() override;

private:
    MVSendFaxViewController *m_sendFaxViewController = nullptr;
};
