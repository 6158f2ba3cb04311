#pragma once

#include <functional>
#include <memory>

// Turns the end of a layer animation into a one-shot completion: the held
// callback runs with the finished flag at the first end report and is then
// dropped, so a second report does nothing.
class KKCAAnimationDelegate
{
public:
    using Completion = std::function<void(bool finished)>;

    static std::shared_ptr<KKCAAnimationDelegate> delegateWithCompletionBlock(Completion completion);

    void animationDidStop(bool finished);
    bool hasCompletion() const { return static_cast<bool>(m_completion); }

private:
    Completion m_completion;
};
