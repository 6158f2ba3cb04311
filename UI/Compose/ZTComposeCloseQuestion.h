#pragma once

#include <functional>
#include <memory>

class QWidget;

// "Exit the editor?" as both compose windows ask it before they close: one
// question at a time (a second asker hears "stay"); leaving cancels the
// window's running work first; a window gone meanwhile may close.
class ZTComposeCloseQuestion
{
public:
    // Asks over `window`; `cancelWork` runs when the user leaves.
    void ask(QWidget *window, std::function<void()> cancelWork, std::function<void(bool mayClose)> answer);
    bool isAsking() const { return m_asking; }

private:
    bool m_asking = false;
    // Callbacks of the alert hold this weakly: gone, the question is.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};
