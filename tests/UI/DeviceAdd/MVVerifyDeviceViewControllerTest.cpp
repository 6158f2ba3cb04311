#include "Device/Add/MVVerifyDeviceViewController.h"

#include <QLabel>
#include <gtest/gtest.h>

// The failure text comes from the server's answer: markup in it is shown as
// written, never rendered.
TEST(MVVerifyDeviceViewControllerTest, AnErrorTextThatLooksLikeMarkupShowsAsWritten)
{
    auto *panel = KKMake<MVVerifyDeviceViewController>();
    const QString message = QStringLiteral("<img src=\"file:///tmp/secret.png\"><b>refused</b>");
    panel->setErrorMessage(message);
    EXPECT_EQ(panel->errorMessageLabel()->text(), message);
    EXPECT_EQ(panel->errorMessageLabel()->textFormat(), Qt::PlainText);
    delete panel;
}
