#include "engine/records/JsonText.h"

#include <algorithm>
#include <fmt/core.h>
#include <fstream>
#include <iterator>
#include <utility>

namespace engine {

namespace {

// Line and column (both from 1) of the byte at `offset` in `text`.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, offset - lineStart + 1};
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return std::nullopt;
    }
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& problem) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // `byte` counts from 1 and points at the last character read.
        const auto [line, column] = LineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0);
        problem = fmt::format("is not valid JSON (line {}, column {})", line, column);
    } catch (const nlohmann::json::exception&) {
        problem = "is not valid JSON";
    }
    return std::nullopt;
}

} // namespace engine
