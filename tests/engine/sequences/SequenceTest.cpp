#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Sequence.h"
#include "support/LogCapture.h"

namespace tw {
namespace {

constexpr float kDt = 1.0f / 30.0f;

using Trace = std::vector<std::string>;

// Counts destructions, so a test can see a stopped sequence's locals go.
struct Probe {
    int* count;
    explicit Probe(int* c) : count(c) {}
    ~Probe() { ++*count; }
};

class Sequences : public ::testing::Test {
protected:
    void SetUp() override { Scheduler::SetCurrent(&sched); }
    void TearDown() override { Scheduler::SetCurrent(nullptr); }
    // One engine frame: the sequence phase, then the end of the frame.
    void Frame(float scaled = kDt, float unscaled = kDt) {
        sched.ResumeFrame(scaled, unscaled);
        sched.ResumeEndOfFrame();
        ++frame;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    Scheduler sched;
    SequenceHost host;
    int frame = 1;  // the current frame; a test starts its sequences in frame 1, before its phases
    test::LogCapture log;
};

// ---- resumption order ----

Task TraceCo(Trace* t, std::string name, int* frame) {
    t->push_back(name + "0@" + std::to_string(*frame));
    co_await NextFrame();
    t->push_back(name + "1@" + std::to_string(*frame));
    co_await EndOfFrame();
    t->push_back(name + "2@" + std::to_string(*frame));
    co_await NextFrame();
    t->push_back(name + "3@" + std::to_string(*frame));
}

Task EndFirstCo(Trace* t, int* frame) {
    t->push_back("b0@" + std::to_string(*frame));
    co_await EndOfFrame();
    t->push_back("b1@" + std::to_string(*frame));
    co_await NextFrame();
    t->push_back("b2@" + std::to_string(*frame));
}

TEST_F(Sequences, NextFrameAndEndOfFrameResumeInFrameOrder) {
    Trace t;
    host.StartSequence(TraceCo(&t, "a", &frame));
    host.StartSequence(EndFirstCo(&t, &frame));
    // Started before frame 1's sequence phase: NextFrame means frame 2, EndOfFrame means frame 1.
    Frames(4);
    Trace want = {"a0@1", "b0@1", "b1@1", "a1@2", "b2@2", "a2@2", "a3@3"};
    EXPECT_EQ(t, want);
    EXPECT_EQ(host.RunningSequences(), 0u);
    EXPECT_EQ(sched.Count(), 0u);
}

Task CountFramesCo(int* n) {
    while (true) {
        ++*n;
        co_await NextFrame();
    }
}

Task EveryEndOfFrameCo(int* n) {
    while (true) {
        ++*n;
        co_await EndOfFrame();
    }
}

TEST_F(Sequences, LoopsResumeOncePerFrame) {
    int frames = 0, ends = 0;
    host.StartSequence(CountFramesCo(&frames));
    host.StartSequence(EveryEndOfFrameCo(&ends));
    Frames(5);
    EXPECT_EQ(frames, 5);  // the start plus frames 2..5
    EXPECT_EQ(ends, 6);    // the start plus the end of frames 1..5
    // Only sequence phases (as a test without an end of frame drives it): one frame per call.
    sched.ResumeFrame(kDt, kDt);
    sched.ResumeFrame(kDt, kDt);
    EXPECT_EQ(frames, 7);
}

// ---- timed waits ----

Task WaitCo(bool realtime, float seconds, int* frame, int* doneAt) {
    if (realtime) co_await WaitSecondsRealtime(seconds);
    else co_await WaitSeconds(seconds);
    *doneAt = *frame;
}

TEST_F(Sequences, WaitSecondsSumsFrameTime) {
    struct Case {
        bool realtime;
        float seconds;
        float timeScale;
        int doneAt;  // 0: never within 100 frames
    } cases[] = {
        {false, 0.1f, 1, 4},     // three frames of 1/30 s after the start frame
        {false, 1.0f, 1, 31},    // thirty sums of 1/30 reach 1 s despite rounding
        {false, 0.1f, 0.5f, 7},  // scaled time runs at half speed
        {false, 0.1f, 0, 0},     // time scale 0: never
        {true, 0.1f, 0, 4},      // real time ignores the scale
        {false, 0, 1, 2},        // zero still lasts one frame
        {false, -1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "realtime " << c.realtime << " s " << c.seconds << " scale " << c.timeScale);
        frame = 1;
        int doneAt = 0;
        host.StartSequence(WaitCo(c.realtime, c.seconds, &frame, &doneAt));
        for (int i = 0; i < 100 && !doneAt; ++i) Frame(kDt * c.timeScale, kDt);
        EXPECT_EQ(doneAt, c.doneAt);
        host.StopAllSequences();
    }
}

Task UntilCo(bool* flag, int* frame, int* doneAt) {
    co_await WaitUntil([flag] { return *flag; });
    *doneAt = *frame;
}

TEST_F(Sequences, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    int doneAt = 0;
    host.StartSequence(UntilCo(&flag, &frame, &doneAt));
    Frames(3);
    EXPECT_EQ(doneAt, 0);
    flag = true;
    Frame();
    EXPECT_EQ(doneAt, 4);

    // Already true when awaited: it still waits for the next frame instead of spinning.
    frame = 1;
    doneAt = 0;
    host.StartSequence(UntilCo(&flag, &frame, &doneAt));
    EXPECT_EQ(doneAt, 0);
    Frame();
    EXPECT_EQ(doneAt, 0);
    Frame();
    EXPECT_EQ(doneAt, 2);
}

// ---- nesting ----

Task ChildCo(Trace* t, int* dtors, bool fail) {
    Probe p(dtors);
    t->push_back("child start");
    co_await NextFrame();
    co_await NextFrame();
    if (fail) throw std::runtime_error("child broke");
    t->push_back("child end");
}

Task ParentCo(Trace* t, int* dtors, bool fail) {
    t->push_back("parent start");
    try {
        co_await ChildCo(t, dtors, fail);
    } catch (const std::exception& e) {
        t->push_back(std::string("caught ") + e.what());
    }
    t->push_back("parent end");
}

TEST_F(Sequences, NestedSequenceRunsToItsEndFirst) {
    Trace t;
    int dtors = 0;
    SequenceId id = host.StartSequence(ParentCo(&t, &dtors, false));
    EXPECT_EQ(t, (Trace{"parent start", "child start"}));
    Frames(2);
    EXPECT_TRUE(host.IsRunning(id));
    Frame();
    EXPECT_EQ(t, (Trace{"parent start", "child start", "child end", "parent end"}));
    EXPECT_EQ(dtors, 1);
    EXPECT_FALSE(host.IsRunning(id));
}

TEST_F(Sequences, NestedExceptionReachesTheParent) {
    Trace t;
    int dtors = 0;
    host.StartSequence(ParentCo(&t, &dtors, true));
    Frames(3);
    EXPECT_EQ(t, (Trace{"parent start", "child start", "caught child broke", "parent end"}));
    EXPECT_EQ(dtors, 1);
    EXPECT_TRUE(log.Errors().empty());
}

// ---- stopping ----

Task GuardedWaitCo(int* dtors, int* resumed, float seconds = 0.05f) {
    Probe p(dtors);
    co_await WaitSeconds(seconds);
    ++*resumed;
}

Task NestedGuardedCo(int* dtors, int* resumed) {
    Probe p(dtors);
    co_await GuardedWaitCo(dtors, resumed);
    ++*resumed;
}

TEST_F(Sequences, StoppedSequencesAreDestroyedAndNeverResume) {
    int dtors = 0, resumed = 0;
    SequenceId a = host.StartSequence(GuardedWaitCo(&dtors, &resumed));
    SequenceId b = host.StartSequence(NestedGuardedCo(&dtors, &resumed));
    SequenceId c = host.StartSequence(GuardedWaitCo(&dtors, &resumed));
    ASSERT_TRUE(a && b && c);
    host.StopSequence(a);
    EXPECT_EQ(dtors, 1);
    EXPECT_FALSE(host.IsRunning(a));
    EXPECT_TRUE(host.IsRunning(c));
    // What a form does when it hides: every sequence of it stops, nested frames included.
    host.StopAllSequences();
    EXPECT_EQ(dtors, 4);
    EXPECT_EQ(host.RunningSequences(), 0u);
    Frames(10);  // their waits elapse: nothing may resume
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(sched.Count(), 0u);
    host.StopSequence(a);  // stale ids are harmless
}

TEST_F(Sequences, HostDestructionStopsItsSequences) {
    int dtors = 0, resumed = 0;
    SequenceHost other;
    other.StartSequence(GuardedWaitCo(&dtors, &resumed));
    {
        SequenceHost dying;
        dying.StartSequence(NestedGuardedCo(&dtors, &resumed));
    }
    EXPECT_EQ(dtors, 2);
    Frames(5);
    EXPECT_EQ(resumed, 1);  // only the other host's sequence
}

// A local whose destructor starts another sequence on the same host.
struct Restarter {
    SequenceHost* host;
    int* frames;
    ~Restarter() { host->StartSequence(CountFramesCo(frames)); }
};

Task RestartOnStopCo(SequenceHost* h, int* frames) {
    Restarter r{h, frames};
    while (true) co_await NextFrame();
}

TEST_F(Sequences, SequencesStartedWhileAHostDiesDieWithIt) {
    int frames = 0;
    {
        SequenceHost dying;
        dying.StartSequence(RestartOnStopCo(&dying, &frames));
        dying.StopAllSequences();  // the restart survives a plain stop...
        EXPECT_EQ(dying.RunningSequences(), 1u);
        EXPECT_EQ(frames, 1);
    }  // ...but not the host's end
    Frames(3);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(sched.Count(), 0u);
}

Task SelfStopCo(SequenceHost* h, int* dtors, int* after) {
    Probe p(dtors);
    co_await NextFrame();
    h->StopAllSequences();
    ++*after;  // still runs: the frame goes once it suspends
    co_await NextFrame();
    ++*after;
}

Task NestedSelfStopCo(SequenceHost* h, int* dtors, int* after) {
    Probe p(dtors);
    co_await SelfStopCo(h, dtors, after);
    ++*after;
}

TEST_F(Sequences, StoppingFromInsideIsDeferredUntilItSuspends) {
    int dtors = 0, after = 0;
    SequenceId id = host.StartSequence(SelfStopCo(&host, &dtors, &after));
    host.StartSequence(NestedSelfStopCo(&host, &dtors, &after));
    Frames(1);
    EXPECT_EQ(dtors, 0);
    Frame();  // the first stops both (the second not yet resumed: destroyed at once)
    EXPECT_EQ(after, 1);
    EXPECT_EQ(dtors, 3);
    EXPECT_FALSE(host.IsRunning(id));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(sched.Count(), 0u);
}

Task StopOtherCo(SequenceHost* h, SequenceId* victim) {
    co_await NextFrame();
    h->StopSequence(*victim);
}

TEST_F(Sequences, SequenceStoppedEarlierInTheSameFrameDoesNotResume) {
    SequenceId victim = 0;
    int dtors = 0, resumed = 0;
    host.StartSequence(StopOtherCo(&host, &victim));
    victim = host.StartSequence(GuardedWaitCo(&dtors, &resumed, 0));  // due in frame 2 as well
    Frames(5);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(dtors, 1);
}

Task ImmediateCo(int* n) {
    ++*n;
    co_return;
}

TEST_F(Sequences, SequenceWithoutWaitsFinishesAtStart) {
    int n = 0;
    EXPECT_EQ(host.StartSequence(ImmediateCo(&n)), 0u);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(host.RunningSequences(), 0u);
    EXPECT_EQ(sched.Count(), 0u);
}

// ---- failures ----

Task ThrowCo(int* dtors) {
    Probe p(dtors);
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(Sequences, EscapingExceptionIsLoggedAndEndsOnlyThatSequence) {
    int dtors = 0, frames = 0;
    SequenceId bad = host.StartSequence(ThrowCo(&dtors));
    host.StartSequence(CountFramesCo(&frames));
    Frames(3);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("boom"), std::string::npos);
    EXPECT_FALSE(host.IsRunning(bad));
    EXPECT_EQ(dtors, 1);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(host.RunningSequences(), 1u);
}

Task ThrowingPredicateCo(int* resumed) {
    co_await WaitUntil([]() -> bool { throw std::logic_error("bad condition"); });
    ++*resumed;
}

TEST_F(Sequences, ThrowingWaitConditionEndsTheSequence) {
    int resumed = 0;
    SequenceId id = host.StartSequence(ThrowingPredicateCo(&resumed));
    Frames(3);
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(host.IsRunning(id));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("bad condition"), std::string::npos);
}

TEST_F(Sequences, NoSchedulerIsAnErrorNotACrash) {
    Scheduler::SetCurrent(nullptr);
    int n = 0;
    EXPECT_EQ(host.StartSequence(ImmediateCo(&n)), 0u);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(Sequences, SchedulerTeardownDestroysWhatIsLeft) {
    int dtors = 0, resumed = 0;
    SequenceHost outliving;
    {
        Scheduler local;
        Scheduler::SetCurrent(&local);
        outliving.StartSequence(NestedGuardedCo(&dtors, &resumed));
        EXPECT_EQ(outliving.RunningSequences(), 1u);
    }
    Scheduler::SetCurrent(&sched);
    EXPECT_EQ(dtors, 2);
    EXPECT_EQ(outliving.RunningSequences(), 0u);
}

// ---- frame memory ----

Task CountCo(std::vector<int>* out, int start, int steps) {
    int value = start;  // lives in the frame: a frame handed to two sequences would mix them up
    for (int i = 0; i < steps; ++i) {
        out->push_back(value++);
        co_await NextFrame();
    }
}

TEST_F(Sequences, FramesOfEndedSequencesAreReusedWithoutMixingLiveOnes) {
    // Frames of the same size come from one free list: a sequence started after another ended
    // takes its memory, while those alive at the same time each keep their own.
    std::vector<int> a, b, c;
    host.StartSequence(CountCo(&a, 100, 2));
    Frames(3);  // a has ended
    host.StartSequence(CountCo(&b, 200, 3));
    host.StartSequence(CountCo(&c, 300, 3));
    Frames(4);
    EXPECT_EQ(a, (std::vector<int>{100, 101}));
    EXPECT_EQ(b, (std::vector<int>{200, 201, 202}));
    EXPECT_EQ(c, (std::vector<int>{300, 301, 302}));
    EXPECT_EQ(sched.Count(), 0u);
}

}  // namespace
}  // namespace tw
