/*
 * Keeps the record as a single line of text with the key in hexadecimal: Note writes it, and Done
 * compares the first line with what Note would write now, so another key counts as not done.
 */
#include "frontend/sdl/WarmUpRecord.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

namespace frontend {

namespace {

std::string KeyText(std::uint64_t key) {
    char text[48];
    std::snprintf(text, sizeof(text), "deckline driver warm-up %016llx",
                  static_cast<unsigned long long>(key));
    return text;
}

} // namespace

bool WarmUpRecord::Done() const {
    if (file_.empty()) {
        return false;
    }
    std::ifstream in(file_);
    std::string line;
    return std::getline(in, line) && line == KeyText(key_);
}

void WarmUpRecord::Note() const {
    if (file_.empty()) {
        return;
    }
    std::error_code error;
    // With an error code a failure does not throw; the write below then simply fails too.
    std::filesystem::create_directories(file_.parent_path(), error);
    std::ofstream out(file_, std::ios::trunc);
    out << KeyText(key_) << '\n';
}

} // namespace frontend
