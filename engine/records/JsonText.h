// Reading JSON text from a file, with what went wrong said the way the record messages say it,
// and showing a JSON value in a message.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The deepest a record may nest lists and objects. The records of the game nest three deep at
// most; the limit keeps a hostile file from exhausting the stack of whatever walks its values.
constexpr std::size_t deepestJsonNesting = 32;
// The largest record file read, in bytes: a main list of 10,000 levels takes a fifth of it.
constexpr std::uintmax_t largestRecordFile = std::uintmax_t{1} << 20;

// The whole file; none when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// The text parsed as JSON; none, with "is not valid JSON (line L, column C)" in `problem`, when
// it is not, and "is nested deeper than 32 lists and objects (line L, column C)" when it nests
// deeper than deepestJsonNesting (checked before parsing).
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& problem);

// The value as it is written in compact JSON, cut after `longest` characters with "..." (never
// inside a UTF-8 character). Only what is shown is walked, so a value of any depth or size costs
// no more than the text shown.
std::string ShortJsonText(const nlohmann::json& value, std::size_t longest = 60);

} // namespace engine
