// One frame of game logic on a busy sea: the real game booted in-process, headless and seeded,
// with 150 fish (a boss among them), five fire-slot cannons at high levels firing double
// bullets, electric nets, a laser and a weakening cloud, and the tips and coin flights that
// follow. Fish that die or swim off are replaced every frame, as the sea itself would.
//
// Reports the mean and 99th percentile of the logic time per frame (counters "mean_ms" and
// "p99_ms") and the heap allocations per frame (operator new is counted), over frames after a
// warm-up, so the figures describe the steady state.
//
//   taskset -c 3 build/bench_frame --benchmark_repetitions=5
//
// Where the allocations come from: TW_ALLOC_TRACE=N records the call stack of every allocation
// in the last N of the measured frames and prints the stacks, most frequent first, with the
// number per frame (symbolised with addr2line).
//
//   TW_ALLOC_TRACE=30 build/bench_frame
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "framework/EntityManager.h"
#include "sea/EntityData.h"
#include "sea/EntityExtension.h"
#include "support/GameRun.h"

// --- allocation counter -----------------------------------------------------------------------

namespace {
std::atomic<long long> g_Allocations{0};

// The allocation trace: stacks land in a fixed buffer, so recording one allocates nothing.
constexpr int kTraceDepth = 14;
constexpr int kTraceCapacity = 1 << 16;
struct TracedStack {
    void* frames[kTraceDepth];
    int depth;
};
TracedStack* g_Trace = nullptr;
std::atomic<int> g_TraceCount{0};
std::atomic<bool> g_Tracing{false};

void Record() {
    if (!g_Tracing.load(std::memory_order_relaxed)) return;
    g_Tracing.store(false, std::memory_order_relaxed);  // backtrace itself must not recurse here
    int i = g_TraceCount.fetch_add(1, std::memory_order_relaxed);
    if (i < kTraceCapacity) g_Trace[i].depth = backtrace(g_Trace[i].frames, kTraceDepth);
    g_Tracing.store(true, std::memory_order_relaxed);
}
}  // namespace

// Kept out of line: inlined, g++ pairs our free() with its own idea of operator new and warns.
#define TW_COUNTED __attribute__((noinline))

TW_COUNTED void* operator new(std::size_t n) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
TW_COUNTED void* operator new[](std::size_t n) { return operator new(n); }
TW_COUNTED void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    return std::malloc(n ? n : 1);
}
TW_COUNTED void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
TW_COUNTED void operator delete(void* p) noexcept { std::free(p); }
TW_COUNTED void operator delete[](void* p) noexcept { std::free(p); }
TW_COUNTED void operator delete(void* p, std::size_t) noexcept { std::free(p); }
TW_COUNTED void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace tw;
using namespace tw::game;
using tw::test::GameRun;
using tw::test::RunOptions;

// Prints the traced stacks, grouped, most frequent first; addresses are symbolised by addr2line
// against this program (offsets from its load address, as it is position independent).
void PrintTrace(int frames) {
    int n = std::min(g_TraceCount.load(), kTraceCapacity);
    std::uintptr_t base = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            *static_cast<std::uintptr_t*>(out) = info->dlpi_addr;
            return 1;  // the first entry is the program itself
        },
        &base);
    std::map<std::vector<void*>, int> stacks;
    // Frame 0 is Record, frame 1 operator new.
    for (int i = 0; i < n; ++i)
        stacks[std::vector<void*>(g_Trace[i].frames + std::min(2, g_Trace[i].depth),
                                  g_Trace[i].frames + g_Trace[i].depth)]++;
    std::vector<std::pair<int, const std::vector<void*>*>> order;
    for (auto& [stack, count] : stacks) order.emplace_back(count, &stack);
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::printf("%d allocations in %d frames (%.1f a frame), %zu distinct stacks\n", n, frames,
                static_cast<double>(n) / frames, order.size());
    for (auto& [count, stack] : order) {
        std::printf("\n== %.2f a frame (%d)\n", static_cast<double>(count) / frames, count);
        std::fflush(stdout);
        std::string cmd = "addr2line -C -f -p -e /proc/" + std::to_string(getpid()) + "/exe";
        for (void* f : *stack) {
            char buf[32];
            // A return address points after the call; one byte back is inside it.
            std::snprintf(buf, sizeof buf, " %#lx",
                          static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(f) - base - 1));
            cmd += buf;
        }
        cmd += " | sed 's/ (discriminator [0-9]*)//; s|/work/[^ ]*/src/|src/|; s/^/    /'";
        if (std::system(cmd.c_str()) != 0) std::printf("    (addr2line failed)\n");
    }
}

constexpr int kFish = 150;
constexpr int kWarmupFrames = 150;
constexpr int kMeasuredFrames = 900;

class BusySea {
public:
    BusySea()
        : m_Run(RunOptions()
                    .Seed(20261230)
                    .LogAt("error")
                    // The boost lasts the whole run.
                    .Params({{"DoubleBullet_Duration", "1000000"}})) {}

    bool Start() {
        GameRun::SaveSeed seed = [](PersistentDataComponent& d) {
            d.SetCoinCount(BigInteger(1000000000));
            d.SetCurrentLevel(3, 1);
            for (int i = 0; i < 5; ++i) d.SetCannonLevelBySlotIndex(i, 60 + 5 * i);
            d.SetLaserLevel(5);
            d.SetDoubleBulletDate();
        };
        if (!m_Run.Start(seed, 30)) return false;
        for (int id = 101; id <= 908; ++id)
            if (const DRFish* row = DataTableExtension::GetTable<DRFish>()->GetDataRow(id); row && id % 100 != 9)
                m_Rows.push_back(row);
        m_Boss = DataTableExtension::GetTable<DRFish>()->GetDataRow(309);
        return !m_Rows.empty() && m_Boss;
    }

    // Keeps the sea full: fish, a boss, a laser, a net and a cloud; then one frame.
    bool Frame() {
        fw::EntityManager& entities = m_Run.entities();
        int fish = entities.GetEntityGroup("Fish")->EntityCount();
        if (!entities.HasEntity(m_BossId)) m_BossId = ShowFish(m_Boss);
        for (; fish < kFish; ++fish) ShowFish(m_Rows[m_Next++ % m_Rows.size()]);
        if (m_Run.FrameIndex() % 90 == 0) ShowTools();
        return m_Run.Frame();
    }

    GameRun& run() { return m_Run; }
    long long FishShown() const { return m_Shown; }

private:
    int ShowFish(const DRFish* row) {
        fw::EntityManager& entities = m_Run.entities();
        auto data = std::make_shared<FishData>(EntityExtension::GenerateSerialId(entities), row->EntityId, row);
        // Across the sea from one side to the other, at heights spread over the fire range.
        float y = -2.0f + static_cast<float>(m_Next % 13) * 0.8f;
        bool left = (m_Next / 13) % 2 == 0;
        data->TwoPoint = {Vec3{left ? -7.0f : 7.0f, y, 0}, Vec3{left ? 7.0f : -7.0f, y + 1.5f, 0}};
        if (!EntityExtension::ShowFish(entities, data)) return 0;
        ++m_Shown;
        return data->Id();
    }

    void ShowTools() {
        fw::EntityManager& entities = m_Run.entities();
        auto laser = std::make_shared<LaserData>(EntityExtension::GenerateSerialId(entities),
                                                 Constant::EntityConst::Laser);
        laser->SetPosition({0, -9.5f, 0});
        laser->TargetPoint = {1.5f, 6, 0};
        EntityExtension::ShowLaser(entities, laser);
        auto net = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(entities),
                                                Constant::EntityConst::ShockNet);
        net->SetPosition({-2, 3, 0});
        EntityExtension::ShowShockNet(entities, net);
        auto cloud = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(entities),
                                                  Constant::EntityConst::Radiation);
        cloud->SetPosition({2, 1, 0});
        EntityExtension::ShowRadiation(entities, cloud);
    }

    GameRun m_Run;
    std::vector<const DRFish*> m_Rows;
    const DRFish* m_Boss = nullptr;
    int m_BossId = 0;
    std::size_t m_Next = 0;
    long long m_Shown = 0;
};

void BM_BusySeaFrame(benchmark::State& state) {
    BusySea sea;
    if (!sea.Start()) {
        state.SkipWithError("the game did not reach the main screen");
        return;
    }
    for (int i = 0; i < kWarmupFrames; ++i)
        if (!sea.Frame()) {
            state.SkipWithError("the run ended during the warm-up");
            return;
        }
    if (const char* env = std::getenv("TW_ALLOC_TRACE"); env && std::atoi(env) > 0) {
        const int frames = std::atoi(env);
        static std::vector<TracedStack> buffer(kTraceCapacity);
        g_Trace = buffer.data();
        void* warm[4];
        backtrace(warm, 4);  // loads the unwinder before the trace starts
        // The last frames of the measured stretch: by then every kind of fish has been built once.
        for (int i = frames; i < kMeasuredFrames; ++i) sea.Frame();
        g_Tracing = true;
        for (int i = 0; i < frames; ++i) sea.Frame();
        g_Tracing = false;
        PrintTrace(frames);
        state.SkipWithError("allocation trace printed");
        return;
    }
    std::vector<double> ms;
    long long allocations = 0;
    const long long shownBefore = sea.FishShown();
    for (auto _ : state) {
        long long before = g_Allocations.load(std::memory_order_relaxed);
        auto t0 = std::chrono::steady_clock::now();
        bool alive = sea.Frame();
        auto t1 = std::chrono::steady_clock::now();
        allocations += g_Allocations.load(std::memory_order_relaxed) - before;
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (!alive) {
            state.SkipWithError("the run ended");
            return;
        }
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    const auto n = static_cast<double>(ms.size());
    state.counters["mean_ms"] = sum / n;
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(n * 0.99))];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    // Fish that died or swam off and were replaced: the part of the frame that builds entities.
    state.counters["new_fish_per_frame"] = static_cast<double>(sea.FishShown() - shownBefore) / n;
    fw::EntityManager& entities = sea.run().entities();
    state.counters["fish"] = static_cast<double>(entities.GetEntityGroup("Fish")->GetAllEntities().size());
    state.counters["shots"] = static_cast<double>(entities.GetEntityGroup("Battery")->GetAllEntities().size());
    state.counters["tips"] = static_cast<double>(entities.GetEntityGroup("Tip")->GetAllEntities().size());
}
BENCHMARK(BM_BusySeaFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
