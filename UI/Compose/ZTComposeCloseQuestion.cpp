/*
 * Asks the exit question once at a time and passes its answer to every caller that asked while it
 * was open. The shared list in m_waiting is both the open flag and the queue of askers. The
 * alert's callback holds that list, so askers still hear an answer after this object is gone; they
 * are then told they may close.
 */
#include "Compose/ZTComposeCloseQuestion.h"

#include "Base/Alert/ZTAskAlert.h"

void ZTComposeCloseQuestion::ask(QWidget *window, std::function<void()> cancelWork, Answer answer)
{
    // A null answer becomes a no-op, so the loops that call the askers never call an empty
    // function.
    if (!answer)
        answer = [](bool) {};
    // A second ask while the alert is up joins the open question instead of showing another alert,
    // and hears the same answer.
    if (m_waiting) {
        m_waiting->append(std::move(answer));
        return;
    }
    const auto waiting = std::make_shared<QList<Answer>>(QList<Answer>{std::move(answer)});
    m_waiting = waiting;
    const std::weak_ptr<char> alive = m_alive;
    ZTAskAlert::presentToWindow(window, QStringLiteral("tips_sure_to_exit_the_editor"), QStringLiteral("text_exit"),
                                QStringLiteral("text_continue_edit"),
                                [this, alive, waiting, cancelWork](bool continueEditing) {
                                    // Taken first: an answer may close the window or ask again.
                                    const QList<Answer> askers = std::exchange(*waiting, {});
                                    // This object is gone, so none of its members may be touched;
                                    // each asker is told it may close.
                                    if (alive.expired()) {
                                        for (const Answer &asker : askers)
                                            asker(true);
                                        return;
                                    }
                                    // Cleared before the answers run, so an asker that asks again
                                    // gets a new alert instead of joining this finished list.
                                    m_waiting.reset();
                                    if (!continueEditing && cancelWork)
                                        cancelWork();
                                    for (const Answer &asker : askers)
                                        asker(!continueEditing);
                                });
}
