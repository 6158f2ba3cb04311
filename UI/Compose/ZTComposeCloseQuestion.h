#pragma once

#include <QList>
#include <functional>
#include <memory>

class QWidget;

// "Exit the editor?" as both compose windows ask it before they close: one
// question at a time, whose answer every asker of that time hears (a Quit
// or sign-out held behind the close button goes on when the user leaves and
// hears "stay" when the user stays, never before); leaving cancels the
// window's running work first; a window gone meanwhile may close.
class ZTComposeCloseQuestion
{
public:
    using Answer = std::function<void(bool mayClose)>;

    // Asks over `window`; `cancelWork` runs when the user leaves. While a
    // question is open, `answer` waits for its answer.
    void ask(QWidget *window, std::function<void()> cancelWork, Answer answer);
    bool isAsking() const { return bool(m_waiting); }

private:
    // The askers of the open question; null while none is open. The alert's
    // callback shares it, so the askers hear the answer even when this
    // object has gone meanwhile.
    std::shared_ptr<QList<Answer>> m_waiting;
    // Callbacks of the alert hold this weakly: gone, the question is.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};
