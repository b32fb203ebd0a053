/*
 * Records log lines through a sink that is registered for the object's lifetime. The sink and the
 * queries take the same mutex, so lines may arrive from another thread while a test reads. The
 * counting queries all go through CountIf with a predicate of their own.
 */
#include "support/LogCapture.h"

namespace tw::test {

LogCapture::LogCapture() {
    m_Sink = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(m_Mutex);
        m_Lines.push_back({level, text});
    });
}

// The sink holds `this`, so it is removed before the mutex and the lines are destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(m_Sink); }

std::vector<LogCapture::Line> LogCapture::All() const {
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    for (const Line& l : m_Lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

// Relies on LogLevel's values rising with severity.
std::vector<std::string> LogCapture::AtLeast(LogLevel level) const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    for (const Line& l : m_Lines)
        if (l.level >= level) out.push_back(l.text);
    return out;
}

template <class Pred>
int LogCapture::CountIf(LogLevel level, Pred pred) const {
    // Held while `pred` runs, so `pred` must neither log nor call back into this object: the mutex
    // is not recursive.
    std::lock_guard lock(m_Mutex);
    int n = 0;
    for (const Line& l : m_Lines) n += l.level == level && pred(l.text);
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view part) const {
    return CountIf(level, [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

int LogCapture::CountExact(LogLevel level, std::string_view text) const {
    return CountIf(level, [&](const std::string& t) { return t == text; });
}

int LogCapture::CountMatching(LogLevel level, const std::regex& pattern) const {
    return CountIf(level, [&](const std::string& t) { return std::regex_match(t, pattern); });
}

bool LogCapture::HasStartingWith(LogLevel level, std::string_view start, std::string_view end) const {
    // The two parts may overlap: "ab" and "bc" both match "abc".
    return CountIf(level, [&](const std::string& t) { return t.starts_with(start) && t.ends_with(end); }) > 0;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

}  // namespace tw::test
