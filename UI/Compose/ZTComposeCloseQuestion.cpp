#include "Compose/ZTComposeCloseQuestion.h"

#include "Base/Alert/ZTAskAlert.h"

void ZTComposeCloseQuestion::ask(QWidget *window, std::function<void()> cancelWork,
                                 std::function<void(bool mayClose)> answer)
{
    if (m_asking) {
        answer(false);
        return;
    }
    m_asking = true;
    const std::weak_ptr<char> alive = m_alive;
    ZTAskAlert::presentToWindow(window, QStringLiteral("tips_sure_to_exit_the_editor"), QStringLiteral("text_exit"),
                                QStringLiteral("text_continue_edit"),
                                [this, alive, cancelWork, answer](bool continueEditing) {
                                    if (alive.expired()) {
                                        answer(true);
                                        return;
                                    }
                                    m_asking = false;
                                    if (!continueEditing && cancelWork)
                                        cancelWork();
                                    answer(!continueEditing);
                                });
}
