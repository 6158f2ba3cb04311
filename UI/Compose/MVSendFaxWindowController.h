#pragma once

#include "Compose/ZTComposeCloseQuestion.h"
#include "Compose/ZTComposeSendWait.h"
#include "Base/Shell/MVShellInterfaces.h"
#include "Base/Window/ZTWindowController.h"

class MVSendFaxRootViewController;
class MVSendFaxViewController;

// A compose window: one compose page on a navigation stack, 700 x 500 at
// first, never smaller than 670 x 400, its frame kept between runs. Several
// can be open at once. Closing a window that holds recipients or pages asks
// first; a window closed after a send does not ask, and one closed while its
// send is being written waits until the send is stored, then goes.
class MVSendFaxWindowController : public ZTWindowController, public MVSendFaxRequestTarget
{
    Q_OBJECT
public:
    // "Exit the editor?" when there is work to lose; exiting stops the page work.
    void askToClose(std::function<void(bool mayClose)> answer, CloseReason reason = CloseReason::Close) override;
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 500;
    static constexpr int kMinWidth = 670;
    static constexpr int kMinHeight = 400;
    static inline const QString kFrameKey = QStringLiteral("MVSendFaxWindowController");

    MVSendFaxWindowController();

    void setSendFaxType(unsigned type, const ZTFaxModelPtr &fax, const QStringList &filePaths,
                        const QList<ZTContactsPhoneModelPtr> &phoneList) override;
    MVSendFaxViewController *sendFaxViewController() const;
    MVSendFaxRootViewController *rootController() const { return m_root; }

protected:
    void initSubviews() override;
    void didBuild() override;
    bool windowShouldClose() override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void saveFrame();
    void sendStored();
    void sendNotStored();

    MVSendFaxRootViewController *m_root = nullptr;
    ZTComposeCloseQuestion m_closeQuestion;
    ZTComposeSendWait m_sendWait;
    bool m_frameRestored = false;
};
