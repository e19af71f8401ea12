/*
 * Splits a WIDTHxHEIGHT text at its first x or X and parses each side strictly, so "540x960" gives
 * (540, 960), while "540x", "540 x 960" and "540x960x2" give nothing.
 */
#include "frontend/sdl/FrontendOptions.h"

#include <charconv>

namespace frontend {

namespace {

std::optional<int> ParseDimension(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first non-digit, so "960x2" is refused only by the end
    // check.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > 16384) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<glm::ivec2> ParseWindowSize(std::string_view text) {
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = ParseDimension(text.substr(0, cross));
    const std::optional<int> height = ParseDimension(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return glm::ivec2(*width, *height);
}

} // namespace frontend
