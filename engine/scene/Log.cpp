/*
 * Filters each log line by level, then passes it to the installed sink or, without one, prints it
 * to standard error. The sink and the minimum level are shared by the whole process.
 */
#include "engine/scene/Log.h"

#include <cstdio>
#include <fmt/format.h>

namespace engine {

namespace {
LogSink* currentSink = nullptr;
LogLevel minimumLevel = LogLevel::Info;
} // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

std::string Log::VFormat(std::string_view format, fmt::format_args args) {
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& error) {
        // A bad placeholder throws in fmt; catching it here keeps a faulty message from
        // interrupting its caller.
        return std::string(format) + " [unformatted: " + error.what() + "]";
    }
}

void Log::Write(LogLevel level, std::string text) {
    // Relies on the enumerators ascending in severity: a minimum of Warning drops Info. Dropped
    // lines never reach a sink, so a LogCapture misses them too.
    if (level < minimumLevel) {
        return;
    }
    LogEntry entry{level, std::move(text)};
    if (currentSink != nullptr) {
        currentSink->Write(entry);
        return;
    }
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                 entry.text.c_str());
}

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = currentSink;
    currentSink = sink;
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    minimumLevel = level;
}

LogCapture::LogCapture() : previous_(Log::SetSink(this)) {}

// Nested captures must end in reverse order of creation, since each puts back the sink it found.
LogCapture::~LogCapture() {
    Log::SetSink(previous_);
}

void LogCapture::Write(const LogEntry& entry) {
    entries_.push_back(entry);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogEntry& entry : entries_) {
        // Matches the whole text, not a part of it.
        if (entry.level == level && entry.text == text) {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (const LogEntry& entry : entries_) {
        count += entry.level == level ? 1 : 0;
    }
    return count;
}

} // namespace engine
