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

// The offset of the first bracket that opens a list or object deeper than the limit; none when
// the text stays within it. Brackets inside texts do not count.
std::optional<std::size_t> TooDeep(std::string_view text) {
    std::size_t depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\') {
                ++i; // the escaped character, a quote included
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepestJsonNesting) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// Appends the value in compact JSON to `out` until `out` holds more than `longest` characters.
// Each level adds a character before it goes deeper, so the recursion is never deeper than
// `longest`.
void AppendShort(const nlohmann::json& value, std::size_t longest, std::string& out) {
    if (out.size() > longest) {
        return;
    }
    if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (out.size() > longest) {
                return;
            }
            out += first ? "" : ",";
            first = false;
            AppendShort(item, longest, out);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& item : value.items()) {
            if (out.size() > longest) {
                return;
            }
            out += first ? "" : ",";
            first = false;
            out += nlohmann::json(item.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            out += ':';
            AppendShort(item.value(), longest, out);
        }
        out += '}';
    } else {
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

} // namespace

std::string ShortJsonText(const nlohmann::json& value, std::size_t longest) {
    std::string text;
    try {
        AppendShort(value, longest, text);
    } catch (const nlohmann::json::exception&) {
        return "(a value that cannot be shown)";
    }
    if (text.size() <= longest) {
        return text;
    }
    std::size_t cut = longest;
    // Never cut a UTF-8 character in two.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) {
        --cut;
    }
    text.resize(cut);
    return text + "...";
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return std::nullopt;
    }
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& problem) {
    if (const std::optional<std::size_t> deep = TooDeep(text)) {
        const auto [line, column] = LineAndColumn(text, *deep);
        problem = fmt::format("is nested deeper than {} lists and objects (line {}, column {})",
                              deepestJsonNesting, line, column);
        return std::nullopt;
    }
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
