/*
 * Draws the frontend's pictures in memory and keeps them in a map by name. Register stores a
 * generator without running it; Find runs it on the first request, marks the entry made and
 * returns a pointer into that entry. GenerateAll does this for the whole map ahead of time,
 * filling what it can from the cache before Find draws the rest. Generators get the library
 * itself, so one picture can ask for another through Find, and the making flag stops such a chain
 * from running in a circle.
 */
#include "frontend/gl/PictureLibrary.h"

#include "engine/scene/Log.h"

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>
#include <utility>

namespace frontend {

namespace {

constexpr glm::vec4 white{1.0f};

// A small deterministic random source, so generated pictures are the same on every start.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() { // 0..1
        // A linear congruential step; unsigned overflow wraps at 32 bits, which serves as its
        // modulus.
        state_ = state_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays
        // below 1. Multiplied by a size of 128 it gives at most 127 as an index.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t state_;
};

Canvas2D MakeGlow() {
    const int size = 64;
    Canvas2D picture(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            // Distances are taken from pixel centres. The pixels next to the middle are about
            // 0.022 away, giving a fade of 0.978 and an alpha of 244; the corners are farther than
            // 1 away, and the clamp keeps them at 0 instead of going negative.
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            picture.SetPixel(x, y,
                             {255, 255, 255, static_cast<std::uint8_t>(std::lround(fade * fade * 255.0f))});
        }
    }
    return picture;
}

Canvas2D MakeStripe() {
    const int width = 32;
    const int height = 8;
    Canvas2D picture(width, height);
    for (int x = 0; x < width; ++x) {
        // Full in the middle half, fading out over the outer quarters.
        const float across =
            std::abs((static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f);
        // Column 0 lies 0.969 from the middle, giving 0.0625 and alpha 16; column 7 gives 0.9375
        // and alpha 239; from column 8 the value passes 1 and is clamped to full.
        const float alpha = std::clamp((1.0f - across) * 2.0f, 0.0f, 1.0f);
        for (int y = 0; y < height; ++y) {
            picture.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255.0f))});
        }
    }
    return picture;
}

Canvas2D MakeBelt() {
    const int size = 128;
    const glm::vec4 rubber{0.26f, 0.27f, 0.31f, 1.0f};
    Canvas2D picture(size, size, rubber);
    // Four slats across the belt per repeat: a lit top edge, a face and a dark groove.
    const int slat = size / 4;
    for (int y = 0; y < size; ++y) {
        // The size is a whole multiple of the 32-row slat, so the pattern meets itself when
        // repeated. In each slat rows 0 and 1 are the groove, rows 2 and 3 the lit edge, and the
        // face then darkens to about 0.88 of the rubber colour at row 31.
        const int along = y % slat;
        glm::vec4 color = rubber;
        if (along < 2) {
            color = {0.14f, 0.15f, 0.17f, 1.0f};
        } else if (along < 4) {
            color = {0.40f, 0.41f, 0.46f, 1.0f};
        } else {
            const float shade = 1.0f - 0.12f * static_cast<float>(along) / static_cast<float>(slat);
            color = glm::vec4(glm::vec3(rubber) * shade, 1.0f);
        }
        picture.FillRect(0.0f, static_cast<float>(y), static_cast<float>(size), 1.0f, color);
    }
    // Fine grain so the belt reads as a surface, not a flat colour.
    Noise noise(7u);
    for (int i = 0; i < 600; ++i) {
        const int x = static_cast<int>(noise.Next() * static_cast<float>(size));
        const int y = static_cast<int>(noise.Next() * static_cast<float>(size));
        picture.Blend(x, y, {0.0f, 0.0f, 0.0f, 1.0f}, 0.12f);
    }
    return picture;
}

Canvas2D MakeFrost() {
    const int size = 256;
    Canvas2D picture(size, size, {0.82f, 0.92f, 1.0f, 0.45f});
    Noise noise(11u);
    const float extent = static_cast<float>(size);
    // The random numbers are taken in sequence, the line widths included, so adding or removing
    // one call changes the crystals that follow it.
    for (int i = 0; i < 70; ++i) {
        const glm::vec2 from(noise.Next() * extent, noise.Next() * extent);
        const float angle = noise.Next() * 6.2831853f;
        const float length = 8.0f + noise.Next() * 34.0f;
        const glm::vec2 to = from + glm::vec2(std::cos(angle), std::sin(angle)) * length;
        const glm::vec4 color{0.96f, 0.99f, 1.0f, 0.35f + noise.Next() * 0.4f};
        // Drawn nine times, shifted by whole repeats, so crystals cross the edges seamlessly.
        for (int sx = -1; sx <= 1; ++sx) {
            for (int sy = -1; sy <= 1; ++sy) {
                const glm::vec2 shift(static_cast<float>(sx) * extent, static_cast<float>(sy) * extent);
                picture.StrokeLine(from + shift, to + shift, 1.2f + noise.Next() * 0.1f, color);
            }
        }
    }
    return picture;
}

} // namespace

// The built-in pictures go in first, so a later Register under one of their names replaces it.
PictureLibrary::PictureLibrary(FontLibrary* fonts) : fonts_(fonts) {
    RegisterBuiltIns();
}

void PictureLibrary::RegisterBuiltIns() {
    Register("white", [](PictureLibrary&) { return Canvas2D(4, 4, white); });
    Register("circle", [](PictureLibrary&) {
        Canvas2D picture(128, 128);
        picture.FillCircle({64.0f, 64.0f}, 62.0f, white);
        return picture;
    });
    Register("glow", [](PictureLibrary&) { return MakeGlow(); });
    Register("ring", [](PictureLibrary&) {
        Canvas2D picture(128, 128);
        picture.StrokeCircle({64.0f, 64.0f}, 54.0f, 12.0f, white);
        return picture;
    });
    // The border of 44 covers the 1 pixel inset and the 40 pixel corner radius, 41 in all, so no
    // part of a curve falls into the stretched middle.
    Register(
        "rounded-rect",
        [](PictureLibrary&) {
            Canvas2D picture(128, 128);
            picture.FillRoundedRect(1.0f, 1.0f, 126.0f, 126.0f, 40.0f, white);
            return picture;
        },
        PictureWrap::Clamp, 44);
    Register(
        "stripe", [](PictureLibrary&) { return MakeStripe(); }, PictureWrap::Repeat);
    Register(
        "belt", [](PictureLibrary&) { return MakeBelt(); }, PictureWrap::Repeat);
    Register(
        "frost", [](PictureLibrary&) { return MakeFrost(); }, PictureWrap::Repeat);
}

bool PictureLibrary::Register(std::string name, Generator generator, PictureWrap wrap, int border) {
    if (name.empty() || !generator) {
        engine::Log::Error("A picture needs a name and a generator; \"{0}\" was not registered.", name);
        return false;
    }
    Entry entry;
    entry.generator = std::move(generator);
    entry.wrap = wrap;
    entry.border = std::max(0, border);
    // Replacing assigns a fresh entry with made unset, so the next Find draws the picture again
    // under a new version. Until then a pointer handed out earlier for this name shows an empty
    // picture.
    entries_.insert_or_assign(std::move(name), std::move(entry));
    return true;
}

bool PictureLibrary::Contains(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

const Picture* PictureLibrary::Find(std::string_view name) {
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        if (warned_.insert(std::string(name)).second) {
            engine::Log::Warning("No picture is called \"{0}\".", name);
        }
        return nullptr;
    }
    // This reference outlives the generator call below even if the generator registers further
    // names, since a std::map does not move its nodes on insertion.
    Entry& entry = found->second;
    if (!entry.made) {
        if (entry.making) {
            engine::Log::Error("The picture \"{0}\" is made from itself.", name);
            return nullptr;
        }
        // Set while the generator runs, so that a request for the same name from inside it,
        // directly or through another picture, ends in the error above instead of endless
        // recursion.
        entry.making = true;
        ++made_;
        Canvas2D image = entry.generator(*this);
        entry.making = false;
        // Set for an empty result too, so a generator that yields nothing is run and warned about
        // once, and later calls just return nullptr.
        entry.made = true;
        entry.picture = Picture{std::move(image), entry.wrap, entry.border, nextVersion_++};
        if (entry.picture.image.Empty()) {
            engine::Log::Warning("The picture \"{0}\" came out empty.", name);
        }
    }
    return entry.picture.image.Empty() ? nullptr : &entry.picture;
}

void PictureLibrary::GenerateAll(const PictureCache* cache, std::uint64_t key) {
    loaded_ = 0;
    made_ = 0;
    for (const auto& [name, entry] : entries_) {
        // Each hash seeds the next. The map is walked in name order, so the key does not depend on
        // the order of registration.
        key = HashText(name, key);
        key = HashBytes(&entry.wrap, sizeof(entry.wrap), key);
        key = HashBytes(&entry.border, sizeof(entry.border), key);
    }
    if (cache != nullptr) {
        if (auto stored = cache->Load(key)) {
            for (CachedPicture& picture : *stored) {
                const auto found = entries_.find(picture.name);
                // A picture made earlier through Find keeps its image and version, so pointers and
                // uploads based on it stay valid.
                if (found == entries_.end() || found->second.made) {
                    continue;
                }
                Entry& entry = found->second;
                entry.made = true;
                entry.picture = Picture{std::move(picture.image), entry.wrap, entry.border, nextVersion_++};
                ++loaded_;
            }
        }
    }
    // Find may make further pictures on the way, when a generator asks for them; the check passes
    // over those when the loop reaches them.
    for (auto& [name, entry] : entries_) {
        if (!entry.made) {
            Find(name);
        }
    }
    // When nothing had to be drawn here the file is left as it is.
    if (cache != nullptr && made_ > 0) {
        std::vector<StoredPicture> pictures;
        pictures.reserve(entries_.size());
        for (const auto& [name, entry] : entries_) {
            // Name and image are borrowed from the entry, so the map must stay unchanged until
            // Save returns.
            pictures.push_back({name, &entry.picture.image});
        }
        cache->Save(key, pictures);
    }
}

Canvas2D PictureLibrary::Text(std::string_view text, const TextStyle& style) {
    if (fonts_ == nullptr) {
        return {};
    }
    return fonts_->Render(text, style);
}

} // namespace frontend
