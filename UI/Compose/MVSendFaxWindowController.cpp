/*
 * Builds a compose window around a root controller that holds the compose page, restores the size
 * last saved for such windows, and decides whether a close may go ahead. windowShouldClose lets an
 * idle page with no content close at once; otherwise it refuses and routes the decision through
 * askToClose, closing later only on a yes. askToClose holds the answer with m_sendWait while a
 * send is running, answers yes for an empty page, or puts the close question, whose callback
 * cancels the page's tasks. The size is written on each resize once didBuild has restored it.
 */
#include "Compose/MVSendFaxWindowController.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Compose/MVSendFaxRootViewController.h"
#include "Compose/MVSendFaxViewController.h"
#include "Foundation/ZTUserDefaults.h"

#include <QApplication>
#include <QPointer>

namespace {

const QString kFrameSizeKey = QStringLiteral("MVSendFaxWindowController/size");

} // namespace

MVSendFaxWindowController::MVSendFaxWindowController()
{
    setObjectName(QStringLiteral("MVSendFaxWindowController"));
    setWindowTitle(QString());
}

void MVSendFaxWindowController::initSubviews()
{
    ZTWindowController::initSubviews();
    m_root = KKMake<MVSendFaxRootViewController>();
    setRootViewController(m_root);
}

void MVSendFaxWindowController::didBuild()
{
    ZTWindowController::didBuild();
    setMinimumSize(kMinWidth, kMinHeight);
    // The size the user last gave a compose window; the window opens centred.
    const QSize saved = ZTUserDefaults::value(kFrameSizeKey).toSize();
    // An invalid saved size, as when nothing was stored, gives 700 x 500; a saved 600 x 450 is
    // raised to 670 x 450.
    resize(saved.isValid() ? saved.expandedTo(QSize(kMinWidth, kMinHeight)) : QSize(kWidth, kHeight));
    centerWindow();
    // Until this is set, saveFrame writes nothing, so resizes made while building cannot overwrite
    // the stored size.
    m_frameRestored = true;
}

MVSendFaxViewController *MVSendFaxWindowController::sendFaxViewController() const
{
    return m_root ? m_root->sendFaxViewController() : nullptr;
}

void MVSendFaxWindowController::setSendFaxType(unsigned type, const ZTFaxModelPtr &fax, const QStringList &filePaths,
                                               const QList<ZTContactsPhoneModelPtr> &phoneList)
{
    if (MVSendFaxViewController *page = sendFaxViewController())
        page->setSendFaxType(type, fax, filePaths, phoneList);
}

bool MVSendFaxWindowController::windowShouldClose()
{
    MVSendFaxViewController *page = sendFaxViewController();
    // A page still sending is never closed at once, even with no content.
    if (!page || (!page->hasContent() && !page->isSending()))
        return true;
    // The window may be destroyed before the answer arrives, so the callback checks this pointer
    // first.
    QPointer<MVSendFaxWindowController> self(this);
    askToClose([self](bool mayClose) {
        if (self && mayClose)
            self->closeController();
    });
    // Refusing keeps the window open; closeController runs later from the answer.
    return false;
}

void MVSendFaxWindowController::askToClose(std::function<void(bool mayClose)> answer, CloseReason)
{
    MVSendFaxViewController *page = sendFaxViewController();
    if (page && page->isSending()) {
        // A started send is finished first; stored, it lets the window go.
        connect(page, &MVSendFaxViewController::faxesQueued, this, &MVSendFaxWindowController::sendStored,
                Qt::UniqueConnection);
        connect(page, &MVSendFaxViewController::sendFailed, this, &MVSendFaxWindowController::sendNotStored,
                Qt::UniqueConnection);
        // No answer is given yet: it waits for faxesQueued or sendFailed.
        m_sendWait.hold(std::move(answer));
        return;
    }
    if (!page || !page->hasContent()) {
        answer(true);
        return;
    }
    // Shown only for the first ask, not when a question is already up.
    if (!m_closeQuestion.isAsking())
        showWindow();
    QPointer<MVSendFaxWindowController> self(this);
    m_closeQuestion.ask(
        this,
        [self] {
            if (MVSendFaxViewController *page = self ? self->sendFaxViewController() : nullptr)
                page->cancelAllTask();
        },
        std::move(answer));
}

void MVSendFaxWindowController::sendStored()
{
    m_sendWait.sendStored();
}

void MVSendFaxWindowController::sendNotStored()
{
    QPointer<MVSendFaxWindowController> self(this);
    // The callback receives a held answer and runs it through askToClose again, so the usual
    // content check applies; with the window gone it answers yes.
    m_sendWait.sendFailed([self](const ZTComposeSendWait::Answer &answer) {
        if (self)
            self->askToClose(answer);
        else
            answer(true);
    });
}

void MVSendFaxWindowController::mousePressEvent(QMouseEvent *event)
{
    // A click on the background ends text editing, which commits a token being typed.
    if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == this)
        focused->clearFocus();
    ZTWindowController::mousePressEvent(event);
}

void MVSendFaxWindowController::resizeEvent(QResizeEvent *event)
{
    ZTWindowController::resizeEvent(event);
    saveFrame();
}

void MVSendFaxWindowController::saveFrame()
{
    // Hidden windows and sizes set before the restore are not saved.
    if (m_frameRestored && isVisible())
        ZTUserDefaults::setValue(kFrameSizeKey, size());
}
