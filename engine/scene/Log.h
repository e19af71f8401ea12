// The game's log: information, warnings and errors as plain text lines. Messages are written
// with numbered placeholders ("Value {0} should be between 0 and 1.") and formatted with fmt.
// Everything goes to standard error unless a sink is installed; LogCapture installs one for the
// length of a test so that the test can assert the exact text of a message.
#pragma once

#include <fmt/core.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Receives every line written while it is installed.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    template <typename... Args> static void Info(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, Format(format, args...));
    }
    template <typename... Args> static void Warning(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, Format(format, args...));
    }
    template <typename... Args> static void Error(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Format(format, args...));
    }

    // Formats a message with numbered placeholders; a malformed format is kept as written,
    // followed by a note, rather than lost.
    template <typename... Args> static std::string Format(std::string_view format, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return std::string(format);
        } else {
            return VFormat(format, fmt::make_format_args(args...));
        }
    }

    static void Write(LogLevel level, std::string text);

    // Installs a sink (nullptr restores standard error) and gives back the one it replaced.
    static LogSink* SetSink(LogSink* sink);

    // Lines below this level are dropped; the default keeps everything.
    static void SetMinimumLevel(LogLevel level);

private:
    static std::string VFormat(std::string_view format, fmt::format_args args);
};

// Records every line written while it lives, instead of printing it. Restores the previous
// sink when it goes away.
class LogCapture final : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    LogSink* previous_;
};

} // namespace engine
