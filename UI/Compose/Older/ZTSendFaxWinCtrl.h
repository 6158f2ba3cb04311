#pragma once

#include "Compose/ZTComposeCloseQuestion.h"
#include "Compose/ZTComposeSendWait.h"
#include "Base/Shell/MVShellInterfaces.h"
#include "Base/Window/ZTWindowController.h"

class ZTSendFaxViewCtrl;

// The older compose window: one compose screen (ZTSendFaxViewCtrl) with
// the page editor and the preview pushed over it. Closing asks first,
// whatever the screen holds; a window closed after a send does not ask, and
// one closed while its send is being written waits until the send is
// stored, then goes.
class ZTSendFaxWinCtrl : public ZTWindowController, public MVSendFaxRequestTarget
{
    Q_OBJECT
public:
    // "Exit the editor?" when there is work to lose; exiting stops the page work.
    void askToClose(std::function<void(bool mayClose)> answer, CloseReason reason = CloseReason::Close) override;
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 560;
    static constexpr int kMinWidth = 620;
    static constexpr int kMinHeight = 480;

    ZTSendFaxWinCtrl();

    void setSendFaxType(unsigned type, const ZTFaxModelPtr &fax, const QStringList &filePaths,
                        const QList<ZTContactsPhoneModelPtr> &phoneList) override;
    ZTSendFaxViewCtrl *sendFaxVC() const { return m_sendFaxVC; }

protected:
    void initSubviews() override;
    void didBuild() override;
    bool windowShouldClose() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;

private:
    void sendStored();
    void sendNotStored();

    ZTSendFaxViewCtrl *m_sendFaxVC = nullptr;
    ZTComposeCloseQuestion m_closeQuestion;
    ZTComposeSendWait m_sendWait;
};
