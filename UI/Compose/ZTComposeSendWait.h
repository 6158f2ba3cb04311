#pragma once

#include <QList>
#include <functional>

// Close requests that reach a compose window while its send is being
// written (the window closed, the user signing out, Quit): the window stays
// until the send is stored for the outbox and then goes without asking, so
// a started send is never dropped. A send that failed hands each request to
// the window's usual question.
class ZTComposeSendWait
{
public:
    using Answer = std::function<void(bool mayClose)>;

    void hold(Answer answer);
    // The send is stored: every held request hears "close".
    void sendStored();
    // The send failed: each held request goes to `ask`.
    void sendFailed(const std::function<void(Answer)> &ask);

private:
    QList<Answer> m_held;
};
