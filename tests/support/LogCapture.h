#pragma once
// Every log line written while the object lives, by level, whatever the log's own level is.
#include <mutex>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace tw::test {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> All() const;
    // The texts at one level, in order.
    std::vector<std::string> Lines(LogLevel level) const;
    std::vector<std::string> Warnings() const { return Lines(LogLevel::Warning); }
    std::vector<std::string> Errors() const { return Lines(LogLevel::Error); }
    // The texts at `level` and above: AtLeast(LogLevel::Warning) is every problem reported.
    std::vector<std::string> AtLeast(LogLevel level) const;

    // Lines at `level` that contain `part`.
    int Count(LogLevel level, std::string_view part) const;
    bool Contains(LogLevel level, std::string_view part) const { return Count(level, part) > 0; }
    // Lines at `level` that are exactly `text`.
    int CountExact(LogLevel level, std::string_view text) const;
    // Lines at `level` that match `pattern` as a whole.
    int CountMatching(LogLevel level, const std::regex& pattern) const;
    // Whether a line at `level` starts with `start` (and ends with `end`, when given).
    bool HasStartingWith(LogLevel level, std::string_view start, std::string_view end = {}) const;

    void Clear();

private:
    template <class Pred>
    int CountIf(LogLevel level, Pred pred) const;

    mutable std::mutex m_Mutex;  // lines may come from the audio thread
    std::vector<Line> m_Lines;
    int m_Sink = 0;
};

}  // namespace tw::test
