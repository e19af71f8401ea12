/*
 * Asks fontconfig for the installed fonts nearest to a family name, once in regular weight and
 * once in bold. One configuration serves both searches and is destroyed before returning, so the
 * result is strings that own their text. Without a regular file the result is empty, even if a
 * bold one was found; without a bold file the regular one stands in.
 */
#include "engine/scene/Log.h"
#include "frontend/gl/FontFiles.h"

#include <fontconfig/fontconfig.h>
#include <memory>

namespace frontend {

namespace {

struct FontMatch {
    std::string path;
    std::string family;
};

// The file fontconfig offers for the family and style; empty when it offers none.
FontMatch FindFont(FcConfig* config, const std::string& family, bool bold) {
    FontMatch found;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return found;
    }
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> guard(pattern, &FcPatternDestroy);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Fontconfig needs both substitutions before a match: the first applies the configured rules,
    // the second fills in what is still unset. The match is the nearest font, so its family can
    // differ from the one asked for.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match == nullptr) {
        return found;
    }
    // Both strings belong to the match, so they are copied before it is destroyed.
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        found.path = reinterpret_cast<const char*>(file);
    }
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        matchedFamily != nullptr) {
        found.family = reinterpret_cast<const char*>(matchedFamily);
    }
    FcPatternDestroy(match);
    return found;
}

} // namespace

FontFiles FindFontFiles(std::string_view family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        engine::Log::Error("Cannot read the font configuration (fontconfig); text cannot be drawn.");
        return {};
    }
    const std::string name(family);
    const FontMatch regular = FindFont(config, name, false);
    const FontMatch bold = FindFont(config, name, true);
    FcConfigDestroy(config);
    if (regular.path.empty()) {
        return {};
    }
    return {regular.path, bold.path.empty() ? regular.path : bold.path, regular.family};
}

} // namespace frontend
