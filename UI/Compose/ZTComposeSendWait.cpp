#include "Compose/ZTComposeSendWait.h"

void ZTComposeSendWait::hold(Answer answer)
{
    if (answer)
        m_held.append(std::move(answer));
}

void ZTComposeSendWait::sendStored()
{
    // Taken first: an answer may close the window, or ask again.
    const QList<Answer> held = std::exchange(m_held, {});
    for (const Answer &answer : held)
        answer(true);
}

void ZTComposeSendWait::sendFailed(const std::function<void(Answer)> &ask)
{
    const QList<Answer> held = std::exchange(m_held, {});
    for (const Answer &answer : held)
        ask(answer);
}
