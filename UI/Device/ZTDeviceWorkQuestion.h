#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

// Quit and sign-out end the server pages with their window, and with them
// the pages' work (a firmware upload, a settings write, a restart waiting
// for its answer, a log download); they also cut off a rename the core
// runs. Before that, the user hears which work on which server would stop;
// staying is the default answer. One question at a time: every asker of
// that time hears its answer.
class ZTDeviceWorkQuestion
{
public:
    using Answer = std::function<void(bool mayGo)>;

    // A sentence for each work running now: on the server pages of every
    // window (hidden pages left at work included) and in the core (a rename).
    static QStringList worksUnderWay();
    // The question for those works, naming what would stop them.
    static QString questionText(const QStringList &works, bool signingOut);

    // Answers "go" at once when no work runs; otherwise asks over `window`
    // about all of it at once.
    void ask(QWidget *window, bool signingOut, Answer answer);
    bool isAsking() const { return bool(m_waiting); }

private:
    // The askers of the open question; null while none is open. The alert's
    // callback shares it, so the askers hear the answer even when this
    // object has gone meanwhile.
    std::shared_ptr<QList<Answer>> m_waiting;
    // Callbacks of the alert hold this weakly: gone, the question is.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};
