#include "frontend/gl/FontLibrary.h"

#include "engine/scene/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <glm/common.hpp>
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
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match == nullptr) {
        return found;
    }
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

int Alignment(LineAlignment lines) {
    switch (lines) {
    case LineAlignment::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case LineAlignment::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case LineAlignment::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
}

bool FontLibrary::Open(std::string_view family) {
    if (open_) {
        return true;
    }
    const std::string name(family);
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        engine::Log::Error("Cannot read the font configuration (fontconfig); text cannot be drawn.");
        return false;
    }
    const FontMatch regular = FindFont(config, name, false);
    const FontMatch bold = FindFont(config, name, true);
    FcConfigDestroy(config);
    if (regular.path.empty()) {
        engine::Log::Error(
            "No font of the family \"{0}\" is installed (fonts-dejavu-core); text cannot be drawn.", name);
        return false;
    }
    if (regular.family != name) {
        engine::Log::Warning("The font \"{0}\" is not installed; using \"{1}\" ({2}) instead.", name,
                             regular.family, regular.path);
    }
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            engine::Log::Error("SDL2_ttf cannot start: {0}", SDL_GetError());
            return false;
        }
        ttfStarted_ = true;
    }
    regularPath_ = regular.path;
    boldPath_ = bold.path.empty() ? regular.path : bold.path;
    open_ = true;
    return true;
}

_TTF_Font* FontLibrary::FontFor(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        engine::Log::Error("Cannot open the font {0} at {1} pixels: {2}", path, pixelSize, SDL_GetError());
        return nullptr;
    }
    if (bold && boldPath_ == regularPath_) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD); // no bold face installed: let SDL2_ttf embolden
    }
    fonts_.emplace(key, font);
    return font;
}

int FontLibrary::LineWidth(std::string_view line, int pixelSize, bool bold) {
    TTF_Font* font = open_ && pixelSize >= 1 ? FontFor(pixelSize, bold) : nullptr;
    if (font == nullptr || line.empty()) {
        return 0;
    }
    const std::string text(line);
    int width = 0;
    int height = 0;
    return TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0 ? width : 0;
}

int FontLibrary::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = open_ && pixelSize >= 1 ? FontFor(pixelSize, bold) : nullptr;
    return font != nullptr ? TTF_FontHeight(font) : 0;
}

int FontLibrary::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = open_ && pixelSize >= 1 ? FontFor(pixelSize, bold) : nullptr;
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

Canvas2D FontLibrary::Render(std::string_view text, const TextStyle& style) {
    if (!open_) {
        if (!warnedClosed_) {
            engine::Log::Error("Text cannot be drawn: the font is not open.");
            warnedClosed_ = true;
        }
        return {};
    }
    if (text.empty() || style.pixelSize < 1) {
        return {};
    }
    TTF_Font* font = FontFor(style.pixelSize, style.bold);
    if (font == nullptr) {
        return {};
    }
    TTF_SetFontWrappedAlign(font, Alignment(style.lines));
    const std::string line(text);
    // White glyphs: the colour is applied below, exactly, opacity included.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), white, 0);
    if (drawn == nullptr) {
        engine::Log::Error("Cannot draw the text \"{0}\": {1}", line, SDL_GetError());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) {
        engine::Log::Error("Cannot convert the text \"{0}\": {1}", line, SDL_GetError());
        return {};
    }
    Canvas2D picture(rgba->w, rgba->h);
    const glm::vec4 color = glm::clamp(style.color, glm::vec4(0.0f), glm::vec4(1.0f));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const std::uint8_t* row = source + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const float coverage = static_cast<float>(row[x * 4 + 3]) / 255.0f;
            picture.SetPixel(x, y,
                             {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * coverage)});
        }
    }
    SDL_FreeSurface(rgba);
    return picture;
}

} // namespace frontend
