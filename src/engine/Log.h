#pragma once
#include <functional>
#include <string>

namespace tw {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

// The engine's log: stderr plus an optional file. Tests can watch every line through a sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool ParseLevel(const std::string& text, LogLevel& out);
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void Write(LogLevel level, const std::string& message);
    static void Debug(const std::string& m) { Write(LogLevel::Debug, m); }
    static void Info(const std::string& m) { Write(LogLevel::Info, m); }
    static void Warning(const std::string& m) { Write(LogLevel::Warning, m); }
    static void Error(const std::string& m) { Write(LogLevel::Error, m); }
};

}  // namespace tw
