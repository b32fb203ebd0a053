#pragma once
// Timed sequences: C++20 coroutines stepped by the frame loop.
//
//   tw::Task SpawnCo(float interval) {            // parameters by value, never a capturing lambda
//       while (true) {
//           Spawn();
//           co_await tw::WaitSeconds(interval);    // game time, summed frame by frame
//       }
//   }
//   SequenceId id = host.StartSequence(SpawnCo(2.0f));   // runs at once up to its first wait
//
// Waits: NextFrame() (the next frame's sequence phase), EndOfFrame() (after this frame's render),
// WaitSeconds(s) (scaled frame time; never ends while the time scale is 0), WaitSecondsRealtime(s)
// (unscaled), WaitUntil(pred) (checked once per frame) and `co_await OtherCo(...)` (the nested
// sequence runs to its end first, exceptions included).
//
// Frame rule: a frame wait that begins during frame N is first checked in frame N + 1, whether it
// began before or during that frame's sequence phase, so "wait one frame" always means the next
// frame. WaitSeconds(0) and a WaitUntil whose predicate already holds still last one frame: a loop
// over them can never spin forever inside one frame. EndOfFrame awaited before the render phase
// resumes in the same frame; awaited from an end-of-frame resume it resumes in the next one.
// The engine calls ResumeFrame then ResumeEndOfFrame once per frame; a test that only calls
// ResumeFrame gets one frame per call.
//
// Lifetimes: a sequence belongs to its host; stopping it destroys its frame at once (locals are
// destructed; nested sequences go with it) and it never resumes. A sequence that stops itself (or
// its host) is destroyed as soon as it suspends; the code after the Stop call still runs up to
// that point, so return right away. An exception escaping a sequence is logged as an error and
// ends that sequence only.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace tw {

class Scheduler;
class SequenceHost;

using SequenceId = std::uint64_t;  // 0 is never a sequence

class Task {
public:
    struct promise_type {
        promise_type() noexcept {}  // g++ 12: without it the coroutine's arguments initialise members
        Task get_return_object() noexcept { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from free lists by size, so sequences started every frame (a fish's swim,
        // a hit's flash) reuse the memory of those that ended.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Scheduler* scheduler = nullptr;
        SequenceId sequence = 0;
        std::coroutine_handle<> continuation;  // the sequence awaiting this one, if nested
        std::exception_ptr error;              // handed to the awaiting sequence
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() noexcept = default;
    Task(Task&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }

    // `co_await SubCo()`: runs the nested sequence inside the current one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{m_Handle}; }

private:
    friend class Scheduler;
    explicit Task(Handle h) noexcept : m_Handle(h) {}
    Handle Release() noexcept { return std::exchange(m_Handle, {}); }
    void Reset() noexcept {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

// What a sequence is waiting for; built by the awaitables below.
struct SequenceWait {
    enum class Kind { NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;
};

namespace detail {
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {{SequenceWait::Kind::NextFrame, 0, {}}}; }
inline detail::WaitAwaiter EndOfFrame() { return {{SequenceWait::Kind::EndOfFrame, 0, {}}}; }
inline detail::WaitAwaiter WaitSeconds(float s) { return {{SequenceWait::Kind::Seconds, s, {}}}; }
inline detail::WaitAwaiter WaitSecondsRealtime(float s) { return {{SequenceWait::Kind::SecondsRealtime, s, {}}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {{SequenceWait::Kind::Until, 0, std::move(pred)}};
}

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();  // destroys every remaining sequence
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the running engine (set by it); hosts start their sequences here.
    static Scheduler* Current();
    static void SetCurrent(Scheduler* s);

    // Runs the task at once up to its first wait. Returns 0 for an empty task or one that
    // finished without waiting. host may be nullptr (a free-standing sequence).
    SequenceId Start(Task task, SequenceHost* host = nullptr);
    void Stop(SequenceId id);
    void StopAll();
    bool IsRunning(SequenceId id) const;
    std::size_t Count() const { return m_Sequences.size(); }

    // Frame phase: resumes sequences waiting for a frame, for seconds or for a predicate.
    void ResumeFrame(float scaledDt, float unscaledDt);
    // After rendering: resumes sequences waiting for the end of the frame; closes the frame.
    void ResumeEndOfFrame();

    // Used by the awaitables.
    void Suspend(Task::Handle h, SequenceWait wait);

private:
    friend class SequenceHost;
    struct Sequence {
        Task::Handle root;
        SequenceHost* host = nullptr;
        int running = 0;       // resumes on the stack right now
        bool stopped = false;  // destroy when no longer running
    };
    struct Waiter {
        SequenceId sequence;
        Task::Handle handle;  // innermost frame to resume
        SequenceWait wait;
        std::uint64_t epoch;  // frame in which the wait began
        double elapsed = 0;
    };
    void Resume(SequenceId id, std::coroutine_handle<> h);
    void Orphan(SequenceId id);  // the host is going; the sequence runs on without one
    void Finish(std::map<SequenceId, Sequence>::iterator it);
    bool Alive(SequenceId id) const;

    std::map<SequenceId, Sequence> m_Sequences;
    std::vector<Waiter> m_FrameWaiters;
    std::vector<Waiter> m_EndWaiters;
    std::vector<Waiter> m_SpareCurrent, m_SpareKept, m_SpareEnd;
    static constexpr std::size_t kFreeNodes = 512;
    std::vector<std::map<SequenceId, Sequence>::node_type> m_FreeNodes;
    std::uint64_t m_Epoch = 0;
    bool m_FrameOpen = false;  // ResumeFrame ran and ResumeEndOfFrame has not yet
};

// Mixin for whatever owns sequences (entity logics, forms, components). Its sequences end with it.
class SequenceHost {
public:
    SequenceHost() = default;
    SequenceHost(const SequenceHost&) = delete;
    SequenceHost& operator=(const SequenceHost&) = delete;
    virtual ~SequenceHost();

    // On Scheduler::Current(); returns 0 when there is none (logged) or the task ended at once.
    SequenceId StartSequence(Task t);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsRunning(SequenceId id) const;
    std::size_t RunningSequences() const { return m_Sequences.size(); }

private:
    friend class Scheduler;
    void Forget(SequenceId id);
    std::vector<std::pair<SequenceId, Scheduler*>> m_Sequences;
};

}  // namespace tw
