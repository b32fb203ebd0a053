#include "engine/Sequence.h"

#include <string>

#include "engine/Log.h"

namespace tw {

namespace {
Scheduler* g_Current = nullptr;
SequenceId g_NextId = 1;  // unique across schedulers, so a stale id never names another's sequence

std::string Describe(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

// ---- Task ----

namespace {
// Frame sizes rounded up to 64 bytes; frames above the largest class go to the heap as usual.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 32;
constexpr std::size_t kFramesKept = 256;  // per class

// nullptr once the thread's lists are gone (frames freed by destructors that run at exit).
std::vector<void*>* FreeFrames(std::size_t cls) {
    static thread_local bool gone = false;
    if (gone) return nullptr;
    struct Lists {
        std::vector<void*> free[kFrameClasses];
        bool& gone;
        ~Lists() {
            gone = true;
            for (auto& list : free)
                for (void* frame : list) ::operator delete(frame);
        }
    };
    static thread_local Lists lists{{}, gone};
    return &lists.free[cls];
}
std::size_t FrameClass(std::size_t size) { return (size + kFrameClass - 1) / kFrameClass; }
}  // namespace

void* Task::promise_type::operator new(std::size_t size) {
    const std::size_t cls = FrameClass(size);
    if (cls >= kFrameClasses) return ::operator new(size);
    if (auto* free = FreeFrames(cls); free && !free->empty()) {
        void* frame = free->back();
        free->pop_back();
        return frame;
    }
    return ::operator new(cls * kFrameClass);
}

void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t cls = FrameClass(size);
    if (cls >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    if (auto* free = FreeFrames(cls); free && free->size() < kFramesKept) {
        try {
            free->push_back(frame);
            return;
        } catch (...) {
        }
    }
    ::operator delete(frame);
}

void Task::promise_type::unhandled_exception() noexcept {
    if (continuation) {
        error = std::current_exception();
        return;
    }
    Log::Error("Timed sequence " + std::to_string(sequence) +
               " ended by an exception: " + Describe(std::current_exception()));
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) noexcept {
    auto& p = child.promise();
    p.continuation = parent;
    p.scheduler = parent.promise().scheduler;
    p.sequence = parent.promise().sequence;
    return child;
}

void detail::WaitAwaiter::await_suspend(Task::Handle h) {
    Scheduler* s = h.promise().scheduler;
    if (!s) {
        // Only a sequence started on a scheduler can wait; anything else would hang unseen.
        Log::Error("A task waited outside a timed sequence; it will never resume.");
        return;
    }
    s->Suspend(h, std::move(wait));
}

// ---- Scheduler ----

Scheduler* Scheduler::Current() { return g_Current; }
void Scheduler::SetCurrent(Scheduler* s) { g_Current = s; }

Scheduler::~Scheduler() {
    StopAll();
    // Sequences stopped while running (only possible if we are torn down from inside one)
    // cannot be destroyed safely here; drop them from their hosts at least.
    for (auto& [id, seq] : m_Sequences)
        if (seq.host) seq.host->Forget(id);
    if (g_Current == this) g_Current = nullptr;
}

SequenceId Scheduler::Start(Task task, SequenceHost* host) {
    Task::Handle h = task.Release();
    if (!h) return 0;
    SequenceId id = g_NextId++;
    h.promise().scheduler = this;
    h.promise().sequence = id;
    if (m_FreeNodes.empty()) {
        m_Sequences.emplace(id, Sequence{h, host, 0, false});
    } else {
        auto node = std::move(m_FreeNodes.back());
        m_FreeNodes.pop_back();
        node.key() = id;
        node.mapped() = Sequence{h, host, 0, false};
        m_Sequences.insert(std::move(node));
    }
    // The host knows the sequence before it first runs: it may stop itself or its host at once.
    if (host) host->m_Sequences.emplace_back(id, this);
    Resume(id, h);
    return IsRunning(id) ? id : 0;
}

bool Scheduler::Alive(SequenceId id) const {
    auto it = m_Sequences.find(id);
    return it != m_Sequences.end() && !it->second.stopped;
}

bool Scheduler::IsRunning(SequenceId id) const { return Alive(id); }

void Scheduler::Stop(SequenceId id) {
    auto it = m_Sequences.find(id);
    if (it == m_Sequences.end() || it->second.stopped) return;
    if (it->second.running > 0) {
        // Stopped from inside itself: destroyed once its resume returns.
        it->second.stopped = true;
        if (SequenceHost* host = std::exchange(it->second.host, nullptr)) host->Forget(id);
        return;
    }
    Finish(it);
}

void Scheduler::Orphan(SequenceId id) {
    auto it = m_Sequences.find(id);
    if (it != m_Sequences.end()) it->second.host = nullptr;
}

void Scheduler::StopAll() {
    std::vector<SequenceId> ids;
    ids.reserve(m_Sequences.size());
    for (auto& [id, seq] : m_Sequences) ids.push_back(id);
    for (SequenceId id : ids) Stop(id);
}

void Scheduler::Finish(std::map<SequenceId, Sequence>::iterator it) {
    // Out of the table before the frame goes: destructors of its locals may start or stop others.
    SequenceId id = it->first;
    Sequence seq = it->second;
    // The table's node is kept for the next sequence that starts.
    auto node = m_Sequences.extract(it);
    if (m_FreeNodes.size() < kFreeNodes) m_FreeNodes.push_back(std::move(node));
    if (seq.host) seq.host->Forget(id);
    seq.root.destroy();
}

void Scheduler::Resume(SequenceId id, std::coroutine_handle<> h) {
    auto it = m_Sequences.find(id);
    if (it == m_Sequences.end() || it->second.stopped) return;
    ++it->second.running;
    h.resume();
    // The entry stays put while running: Stop only marks it, and map nodes do not move.
    --it->second.running;
    if (it->second.running == 0 && (it->second.stopped || it->second.root.done())) Finish(it);
}

void Scheduler::Suspend(Task::Handle h, SequenceWait wait) {
    Waiter w{h.promise().sequence, h, std::move(wait), m_Epoch, 0};
    if (w.wait.kind == SequenceWait::Kind::EndOfFrame) m_EndWaiters.push_back(std::move(w));
    else m_FrameWaiters.push_back(std::move(w));
}

void Scheduler::ResumeFrame(float scaledDt, float unscaledDt) {
    // Two frame phases without an end of frame between them: count the missing end.
    if (m_FrameOpen) ++m_Epoch;
    m_FrameOpen = true;

    // The lists swap with spares that keep their capacity, so a steady frame allocates nothing.
    std::vector<Waiter> current;
    current.swap(m_SpareCurrent);
    current.swap(m_FrameWaiters);
    std::vector<Waiter> kept;
    kept.swap(m_SpareKept);
    kept.reserve(current.size());
    for (std::size_t i = 0; i < current.size(); ++i) {
        Waiter& w = current[i];
        if (!Alive(w.sequence)) continue;
        if (w.epoch >= m_Epoch) {
            kept.push_back(std::move(w));
            continue;
        }
        bool due = false;
        switch (w.wait.kind) {
            case SequenceWait::Kind::NextFrame: due = true; break;
            case SequenceWait::Kind::Seconds:
            case SequenceWait::Kind::SecondsRealtime:
                w.elapsed += w.wait.kind == SequenceWait::Kind::Seconds ? scaledDt : unscaledDt;
                // Frame steps of 1/30 s do not sum exactly; a hair of slack keeps whole frames whole.
                due = w.elapsed + 1e-6 >= w.wait.seconds;
                break;
            case SequenceWait::Kind::Until: try { due = !w.wait.predicate || w.wait.predicate();
                } catch (...) {
                    Log::Error("Timed sequence " + std::to_string(w.sequence) +
                               " ended by an exception in its wait condition: " + Describe(std::current_exception()));
                    Stop(w.sequence);
                    continue;
                }
                break;
            case SequenceWait::Kind::EndOfFrame: due = true; break;
        }
        if (!due) {
            kept.push_back(std::move(w));
            continue;
        }
        // The predicate may have stopped its own sequence.
        if (!Alive(w.sequence)) continue;
        Resume(w.sequence, w.handle);
    }
    // Waits that began during this phase come after the ones still pending, in the order begun.
    for (auto& w : m_FrameWaiters) kept.push_back(std::move(w));
    m_FrameWaiters.swap(kept);
    kept.clear();
    current.clear();
    m_SpareKept.swap(kept);
    m_SpareCurrent.swap(current);
}

void Scheduler::ResumeEndOfFrame() {
    std::vector<Waiter> current;
    current.swap(m_SpareEnd);
    current.swap(m_EndWaiters);
    for (auto& w : current)
        if (Alive(w.sequence)) Resume(w.sequence, w.handle);
    current.clear();
    m_SpareEnd.swap(current);
    ++m_Epoch;
    m_FrameOpen = false;
}

// ---- SequenceHost ----

SequenceHost::~SequenceHost() {
    // A destroyed frame's locals could start new sequences on us; stop those too, a few rounds
    // deep, and cut loose whatever is still left so nothing points back at a dead host.
    for (int round = 0; round < 4 && !m_Sequences.empty(); ++round) StopAllSequences();
    for (auto& [id, sched] : m_Sequences) sched->Orphan(id);
}

SequenceId SequenceHost::StartSequence(Task t) {
    Scheduler* s = Scheduler::Current();
    if (!s) {
        Log::Error("No timed sequence scheduler is running; the sequence was not started.");
        return 0;
    }
    return s->Start(std::move(t), this);
}

void SequenceHost::StopSequence(SequenceId id) {
    for (auto& [sid, sched] : m_Sequences)
        if (sid == id) {
            sched->Stop(id);  // calls back Forget
            return;
        }
}

void SequenceHost::StopAllSequences() {
    auto all = m_Sequences;
    for (auto& [id, sched] : all) {
        sched->Stop(id);
        Forget(id);  // Stop forgets it already; this only guards against a stale entry
    }
}

bool SequenceHost::IsRunning(SequenceId id) const {
    for (auto& [sid, sched] : m_Sequences)
        if (sid == id) return true;
    return false;
}

void SequenceHost::Forget(SequenceId id) {
    for (auto it = m_Sequences.begin(); it != m_Sequences.end(); ++it)
        if (it->first == id) {
            m_Sequences.erase(it);
            return;
        }
}

}  // namespace tw
