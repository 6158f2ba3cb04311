/*
 * Hosts the older compose screen in a window, sizes it, and paints its background for light or
 * dark appearance. Closing never happens directly: windowShouldClose always returns false and
 * routes through askToClose. While a send is in progress, the answer is held in m_sendWait until
 * the controller reports faxesQueued or sendFailed. Otherwise m_closeQuestion asks the user and
 * may cancel the controller's running operation. A positive answer ends in closeController.
 */
#include "Compose/Older/ZTSendFaxWinCtrl.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/ZTColorFunctions.h"
#include "Compose/Older/ZTSendFaxViewCtrl.h"

#include <QPointer>

ZTSendFaxWinCtrl::ZTSendFaxWinCtrl()
{
    setObjectName(QStringLiteral("ZTSendFaxWinCtrl"));
    setWindowTitle(QString());
}

void ZTSendFaxWinCtrl::initSubviews()
{
    ZTWindowController::initSubviews();
    m_sendFaxVC = KKMake<ZTSendFaxViewCtrl>();
    setRootViewController(m_sendFaxVC);
}

void ZTSendFaxWinCtrl::didBuild()
{
    ZTWindowController::didBuild();
    setWindowContentSize(QSize(kWidth, kHeight), false, false, true);
    setMinimumSize(kMinWidth, kMinHeight);
}

void ZTSendFaxWinCtrl::setUpAppearanceLightMode()
{
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
}

void ZTSendFaxWinCtrl::setUpAppearanceDarkMode()
{
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, ZTColorWithHex(0x222222));
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
}

void ZTSendFaxWinCtrl::setSendFaxType(unsigned type, const ZTFaxModelPtr &fax, const QStringList &filePaths,
                                      const QList<ZTContactsPhoneModelPtr> &phoneList)
{
    if (m_sendFaxVC)
        m_sendFaxVC->setSendFaxType(type, fax, filePaths, phoneList);
}

bool ZTSendFaxWinCtrl::windowShouldClose()
{
    // A close request while the question is already showing is ignored.
    if (m_closeQuestion.isAsking())
        return false;
    QPointer<ZTSendFaxWinCtrl> self(this);
    askToClose([self](bool mayClose) {
        if (self && mayClose)
            self->closeController();
    });
    return false;
}

void ZTSendFaxWinCtrl::askToClose(std::function<void(bool mayClose)> answer, CloseReason)
{
    if (m_sendFaxVC && m_sendFaxVC->isSending()) {
        // A started send is finished first; stored, it lets the window go.
        connect(m_sendFaxVC, &ZTSendFaxViewCtrl::faxesQueued, this, &ZTSendFaxWinCtrl::sendStored,
                Qt::UniqueConnection);
        connect(m_sendFaxVC, &ZTSendFaxViewCtrl::sendFailed, this, &ZTSendFaxWinCtrl::sendNotStored,
                Qt::UniqueConnection);
        m_sendWait.hold(std::move(answer));
        return;
    }
    // The window is brought forward only for the first question.
    if (!m_closeQuestion.isAsking())
        showWindow();
    QPointer<ZTSendFaxWinCtrl> self(this);
    m_closeQuestion.ask(
        this,
        [self] {
            if (self && self->m_sendFaxVC)
                self->m_sendFaxVC->cancelOperation();
        },
        std::move(answer));
}

void ZTSendFaxWinCtrl::sendStored()
{
    m_sendWait.sendStored();
}

void ZTSendFaxWinCtrl::sendNotStored()
{
    QPointer<ZTSendFaxWinCtrl> self(this);
    // A failed send replays the held answer through askToClose, so the user is asked as usual. If
    // the window is already gone, the answer is true.
    m_sendWait.sendFailed([self](const ZTComposeSendWait::Answer &answer) {
        if (self)
            self->askToClose(answer);
        else
            answer(true);
    });
}
