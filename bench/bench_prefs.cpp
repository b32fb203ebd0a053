// Set throughput of the preference store: the frame-transaction design against a commit per set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Prefs.h"

namespace {

namespace fs = std::filesystem;

// A store in its own folder under the system temp dir, removed when done.
struct BenchStore {
    BenchStore() {
        dir = fs::temp_directory_path() / ("tw_bench_prefs_" + std::to_string(getpid()));
        fs::remove_all(dir);
        storage.Open((dir / "save.db").string());
    }
    ~BenchStore() {
        storage.Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    tw::Storage storage;
};

// About as many distinct keys as the game's save has (board, slots, upgrades, timers).
std::vector<std::string> MakeKeys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("CannonLevel_" + std::to_string(i));
    return keys;
}

// state.range(0) sets per commit: 50 = one busy frame, 1 = a commit after every set.
void BM_SetIntPerCommit(benchmark::State& state) {
    BenchStore store;
    const int perCommit = static_cast<int>(state.range(0));
    const auto keys = MakeKeys(200);
    int value = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        for (int i = 0; i < perCommit; ++i) {
            store.storage.Prefs().SetInt(keys[k], ++value);
            k = (k + 1) % keys.size();
        }
        store.storage.CommitFrame();
    }
    state.SetItemsProcessed(state.iterations() * perCommit);
}
BENCHMARK(BM_SetIntPerCommit)->Arg(1)->Arg(50)->UseRealTime();

// Coin amounts are decimal text of big numbers.
void BM_SetStringPerFrame50(benchmark::State& state) {
    BenchStore store;
    const auto keys = MakeKeys(200);
    std::size_t k = 0;
    long long value = 1000000000000LL;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            store.storage.Prefs().SetString(keys[k], std::to_string(++value) + "000000000000000");
            k = (k + 1) % keys.size();
        }
        store.storage.CommitFrame();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_SetStringPerFrame50)->UseRealTime();

void BM_GetIntCached(benchmark::State& state) {
    BenchStore store;
    const auto keys = MakeKeys(200);
    for (std::size_t i = 0; i < keys.size(); ++i) store.storage.Prefs().SetInt(keys[i], int(i));
    store.storage.CommitNow();
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.storage.Prefs().GetInt(keys[k]));
        k = (k + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntCached);

// What a start pays for opening the store: the checks and the cache load, and with a backup
// folder also the online backup of the file (state.range(0) rows, 200 is about a played save).
void BM_OpenStore(benchmark::State& state) {
    const bool backups = state.range(1) != 0;
    const fs::path dir = fs::temp_directory_path() / ("tw_bench_open_" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string path = (dir / "save.db").string();
    {
        tw::Storage s;
        s.Open(path);
        for (const auto& key : MakeKeys(static_cast<int>(state.range(0))))
            s.Prefs().SetString(key, "12345678901234567890");
    }
    const tw::StorageOptions options{backups ? (dir / "backups").string() : std::string()};
    for (auto _ : state) {
        tw::Storage s;
        s.Open(path, {}, options);
        benchmark::DoNotOptimize(s.Prefs().Keys().size());
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_OpenStore)
    ->ArgsProduct({{200, 5000}, {0, 1}})
    ->ArgNames({"rows", "backup"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
