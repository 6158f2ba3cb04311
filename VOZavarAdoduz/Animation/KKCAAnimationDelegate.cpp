/*
 * Builds a shared delegate that holds one completion and runs it once, at the first end report.
 */
#include "Animation/KKCAAnimationDelegate.h"

#include <utility>

std::shared_ptr<KKCAAnimationDelegate> KKCAAnimationDelegate::delegateWithCompletionBlock(Completion completion)
{
    auto delegate = std::make_shared<KKCAAnimationDelegate>();
    delegate->m_completion = std::move(completion);
    return delegate;
}

void KKCAAnimationDelegate::animationDidStop(bool finished)
{
    // With no completion, or one that has already run, the report is ignored.
    if (!m_completion)
        return;
    // Cleared first: the completion may add the next animation.
    const Completion completion = std::exchange(m_completion, nullptr);
    completion(finished);
}
