// Reading JSON text from a file, with what went wrong said the way the record messages say it.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole file; none when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// The text parsed as JSON; none, with "is not valid JSON (line L, column C)" in `problem`, when
// it is not.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& problem);

} // namespace engine
