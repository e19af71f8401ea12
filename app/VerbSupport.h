// What the command-line verbs share: the log written to the verb's error stream while it runs,
// how a --level value is read, and the check of a count option.
#pragma once

#include "engine/scene/Log.h"

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <string>

// The most runs of the bot one command plays (--runs), and the most frames a window draws
// before it closes (--frames).
constexpr int mostRuns = 100000;
constexpr int mostFrames = 10000000;

// A check for a whole-number option from `least` to `most`: "--runs: must be at least 1, not 0".
CLI::Validator WholeNumberIn(int least, int most);

// Writes the log's lines of `lowest` level and above to a stream while it lives ("[error] ..."),
// and still hands every line to the sink it replaced.
class VerbLogSink final : public engine::LogSink {
public:
    VerbLogSink(std::ostream& out, engine::LogLevel lowest);
    ~VerbLogSink() override;
    VerbLogSink(const VerbLogSink&) = delete;
    VerbLogSink& operator=(const VerbLogSink&) = delete;

    void Write(const engine::LogEntry& entry) override;

private:
    std::ostream& out_;
    engine::LogLevel lowest_;
    engine::LogSink* previous_;
};

// A --level value with a path separator or a .json ending is a record file; anything else a
// name of the main list (names never hold a separator).
bool IsLevelRecordFile(const std::string& level);
