#pragma once

#include <QMutex>
#include <QWaitCondition>
#include <functional>
#include <memory>
#include <vector>

class ZTPDFRenderHelper;

// Render helpers kept between conversions. A document's rendering borrows
// as many as it needs, each together with the thread that owns its process,
// and gives them back when its pages are in; a helper left idle for a while
// ends, and every helper ends with the application.
class ZTPDFRenderHelperPool
{
public:
    // A helper left idle this long ends; its thread stays for the next job.
    static constexpr int kIdleMs = 30000;

    // Called with the borrowed helper on its own thread, or with null when
    // the application is ending and no helper will serve.
    using Task = std::function<void(ZTPDFRenderHelper *helper)>;
    // Called on the helper's thread once the task has run and the helper
    // is free for the next one.
    using Done = std::function<void()>;

    static ZTPDFRenderHelperPool &shared();

    // Hands the task to an idle helper's thread (a new thread when none is
    // idle) and returns at once.
    void run(Task task, Done done);
    // Every helper ends before its next job (idle ones at once): the next
    // jobs start new processes, which read the environment afresh.
    void endHelpers();
    // Ends every helper and thread; later tasks are called with null.
    void shutDown();
    bool isShutDown() const;

private:
    struct Slot;
    ZTPDFRenderHelperPool() = default;
    void serve(Slot &slot);

    mutable QMutex m_mutex;
    std::vector<std::unique_ptr<Slot>> m_slots;
    bool m_shutDown = false;
};
