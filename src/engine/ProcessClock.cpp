#include "engine/ProcessClock.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <unistd.h>

namespace tw {

namespace {

// Field 22 of /proc/self/stat: start time in clock ticks after boot. The command name (field 2)
// may hold spaces and parentheses, so fields are counted after its last ')'.
bool KernelStartSeconds(double& out) {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return false;
    char buf[1024];
    std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    const char* p = std::strrchr(buf, ')');
    if (!p) return false;
    ++p;
    // After ')' come field 3 (state) onwards; the start time is the 20th of them.
    for (int field = 3; field < 22; ++field) {
        while (*p == ' ') ++p;
        while (*p && *p != ' ') ++p;
        if (!*p) return false;
    }
    unsigned long long ticks = 0;
    if (std::sscanf(p, " %llu", &ticks) != 1) return false;
    long hz = sysconf(_SC_CLK_TCK);
    if (hz <= 0) return false;
    out = static_cast<double>(ticks) / static_cast<double>(hz);
    return true;
}

}  // namespace

double SecondsSinceProcessStart() {
    double start = 0;
    timespec now{};
    if (KernelStartSeconds(start) && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start;
    static const auto first = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
}

}  // namespace tw
