#include "app/VerbSupport.h"

#include <filesystem>
#include <ostream>

VerbLogSink::VerbLogSink(std::ostream& out, engine::LogLevel lowest)
    : out_(out), lowest_(lowest), previous_(engine::Log::SetSink(this)) {}

VerbLogSink::~VerbLogSink() {
    engine::Log::SetSink(previous_);
}

void VerbLogSink::Write(const engine::LogEntry& entry) {
    if (static_cast<int>(entry.level) >= static_cast<int>(lowest_)) {
        out_ << '[' << engine::ToString(entry.level) << "] " << entry.text << '\n';
    }
    if (previous_ != nullptr) {
        previous_->Write(entry);
    }
}

bool IsLevelRecordFile(const std::string& level) {
    return level.find('/') != std::string::npos || level.find('\\') != std::string::npos ||
           std::filesystem::path(level).extension() == ".json";
}
