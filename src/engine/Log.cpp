/*
 * Writes log lines to stderr and an optional file, and hands each one to the registered sinks. All
 * functions share one state object; opening or closing the file, changing the sinks and writing
 * take its mutex, while the sinks run after it is released.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace tw {

namespace {
struct LogState {
    LogLevel level = LogLevel::Info;
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
    std::mutex mutex;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "";
    }
}
}  // namespace

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }

bool Log::ParseLevel(const std::string& t, LogLevel& out) {
    static const std::map<std::string, LogLevel> names = {{"debug", LogLevel::Debug},
                                                          {"info", LogLevel::Info},
                                                          {"warning", LogLevel::Warning},
                                                          {"error", LogLevel::Error},
                                                          {"none", LogLevel::None}};
    auto it = names.find(t);
    // An unknown or differently cased name leaves out untouched, so the caller's earlier value
    // survives.
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // At most one file is open: the old one is closed first, even if the new open then fails.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks[s.nextSink] = std::move(sink);
    // Ids count up from 1 and a removed one is not handed out again.
    return s.nextSink++;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::Write(LogLevel level, const std::string& message) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Copied so the sinks run without the mutex: one that adds or removes a sink would
        // otherwise lock it twice.
        sinks = s.sinks;
        // With the level at Warning (2), an Info line (1) skips both outputs.
        if (level >= s.level) {
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
            if (s.file) {
                std::fprintf(s.file, "[%s] %s\n", LevelName(level), message.c_str());
                std::fflush(s.file);
            }
        }
    }
    // Sinks see every line whatever the level, so tests can check debug output too.
    for (auto& [id, sink] : sinks) sink(level, message);
}

}  // namespace tw
