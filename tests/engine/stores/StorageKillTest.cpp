#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>

#include "StoreTestUtil.h"

namespace tw::test {
namespace {

using StorageKillTest = StoreDir;

constexpr int kTrials = 25;

// Writer child: continues from the last stored frame, sets a few values per frame, commits, then
// reports the frame as complete. Never returns.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
    Storage s;
    if (!s.Open(path, [](const std::string&) {})) _exit(3);
    KeyValueStore& p = s.Prefs();
    for (int frame = p.GetInt("Last") + 1;; ++frame) {
        const std::string n = std::to_string(frame);
        p.SetInt("I_" + n, frame);
        p.SetString("S_" + n, "frame " + n);
        p.SetInt("Last", frame);
        p.SetString("LastText", n);
        s.Settings().SetBool("Setting.Odd", frame % 2 == 1);
        s.CommitFrame();
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
}

// Reads every whole frame number available, waiting at most until the deadline.
void ReadReports(int fd, int& last, std::chrono::steady_clock::time_point deadline, bool toEof) {
    for (;;) {
        int timeoutMs = 0;
        if (!toEof) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            timeoutMs = static_cast<int>(left.count());
        } else {
            timeoutMs = 5000;
        }
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, timeoutMs) <= 0) return;
        int frames[256];
        const ssize_t got = read(fd, frames, sizeof frames);
        if (got <= 0) return;  // EOF once the child is gone
        // Writes of one int are atomic on a pipe, so whole ints arrive.
        ASSERT_EQ(got % static_cast<ssize_t>(sizeof(int)), 0);
        last = frames[got / static_cast<ssize_t>(sizeof(int)) - 1];
    }
}

TEST_F(StorageKillTest, KilledWriterLosesAtMostTheFrameItWasIn) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(0, 120);

    int reported = 0;  // last frame any child reported complete, over all trials
    int checked = 0;   // frames verified so far
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path, fds[1]);
        }
        close(fds[1]);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(rng));
        ReadReports(fds[0], reported, deadline, false);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ReadReports(fds[0], reported, {}, true);
        close(fds[0]);

        // The file is sound before our own code touches it.
        if (fs::exists(path)) {
            ASSERT_EQ(RawQuery(path, "PRAGMA integrity_check"), "ok");
        }

        Storage s;
        ASSERT_TRUE(OpenStore(s));
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_TRUE(s.MovedAsidePath().empty());
        const KeyValueStore& p = s.Prefs();
        const int last = p.GetInt("Last");
        // Committed frames are all there; the frame in flight is there whole or not at all.
        ASSERT_TRUE(last == reported || last == reported + 1) << "stored " << last << ", reported " << reported;
        for (int f = 1; f <= last; ++f) {
            const std::string n = std::to_string(f);
            ASSERT_EQ(p.GetInt("I_" + n), f);
            ASSERT_EQ(p.GetString("S_" + n), "frame " + n);
        }
        ASSERT_FALSE(p.HasKey("I_" + std::to_string(last + 1)));
        ASSERT_FALSE(p.HasKey("S_" + std::to_string(last + 1)));
        ASSERT_EQ(p.GetString("LastText"), last > 0 ? std::to_string(last) : "");
        if (last > 0) {
            ASSERT_EQ(s.Settings().GetBool("Setting.Odd"), last % 2 == 1);
        }
        checked = last;
        reported = last;  // the next child continues from what is stored
    }
    // The trials must have exercised real writing, not only kills during open.
    EXPECT_GT(checked, kTrials);
}

}  // namespace
}  // namespace tw::test
