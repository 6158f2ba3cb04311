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
    if (m_closeQuestion.isAsking())
        return false;
    QPointer<ZTSendFaxWinCtrl> self(this);
    askToClose([self](bool mayClose) {
        if (self && mayClose)
            self->closeController();
    });
    return false;
}

void ZTSendFaxWinCtrl::askToClose(std::function<void(bool mayClose)> answer)
{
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
