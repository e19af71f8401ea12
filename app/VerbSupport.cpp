/*
 * Passes the game's log on to a verb's error stream, tells level record files from level names,
 * and checks whole-number options.
 */
#include "app/VerbSupport.h"

#include <charconv>
#include <filesystem>
#include <fmt/core.h>
#include <ostream>

// Installs itself as the log's sink and keeps the one it replaced. The destructor puts that one
// back, so nested sinks must end in the reverse order of their making.
VerbLogSink::VerbLogSink(std::ostream& out, engine::LogLevel lowest)
    : out_(out), lowest_(lowest), previous_(engine::Log::SetSink(this)) {}

VerbLogSink::~VerbLogSink() {
    engine::Log::SetSink(previous_);
}

void VerbLogSink::Write(const engine::LogEntry& entry) {
    if (static_cast<int>(entry.level) >= static_cast<int>(lowest_)) {
        out_ << '[' << engine::ToString(entry.level) << "] " << entry.text << '\n';
    }
    // Outside the level test, so the earlier sink also gets the lines this one leaves out.
    if (previous_ != nullptr) {
        previous_->Write(entry);
    }
}

bool IsLevelRecordFile(const std::string& level) {
    return level.find('/') != std::string::npos || level.find('\\') != std::string::npos ||
           std::filesystem::path(level).extension() == ".json";
}

CLI::Validator WholeNumberIn(int least, int most) {
    return CLI::Validator(
        [least, most](std::string& input) -> std::string {
            long long value = 0;
            const char* end = input.data() + input.size();
            const auto [last, error] = std::from_chars(input.data(), end, value);
            // "12x" parses as 12 but stops before the end, so it is refused here. A number too big
            // for long long passes on to the upper-limit message.
            if (input.empty() || error == std::errc::invalid_argument ||
                (error == std::errc() && last != end)) {
                return fmt::format("must be a whole number, not \"{}\"", input);
            }
            if (error == std::errc() && value < least) {
                return fmt::format("must be at least {}, not {}", least, input);
            }
            if (error != std::errc() || value > most) {
                return fmt::format("must be at most {}, not {}", most, input);
            }
            // An empty string tells CLI11 that the value is accepted.
            return {};
        },
        fmt::format("{} to {}", least, most));
}
