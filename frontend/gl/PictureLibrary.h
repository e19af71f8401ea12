// The pictures the frontend draws with, by the names renderers and images give. Every picture is
// made in memory at start-up by a named generator (nothing is loaded from disk); the app
// registers the game's own (card faces, icons) next to the few generic ones built in:
//
//   "white"         plain white, for coloured surfaces
//   "circle"        a white disc with a smooth edge
//   "glow"          a soft round spot that fades to nothing at its edge (particles)
//   "ring"          a white ring
//   "rounded-rect"  a white rectangle with rounded corners (panels, buttons); its corners keep
//                   their size however the interface stretches it
//   "stripe"        a white band with soft sides, repeating along its length (lane stripes)
//   "belt"          a grey conveyor belt with slats across it, repeating both ways
//   "frost"         a pale, partly clear sheet of ice crystals, repeating both ways
//
// Generators may draw text (Text) and other pictures (Find) into the one they make.
#pragma once

#include "frontend/gl/Canvas2D.h"
#include "frontend/gl/FontLibrary.h"
#include "frontend/gl/PictureCache.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace frontend {

// What a texture does past its edges: stop at the edge colour, or repeat (a scrolling belt).
enum class PictureWrap { Clamp, Repeat };

struct Picture {
    Canvas2D image;
    PictureWrap wrap = PictureWrap::Clamp;
    // Pixels along each edge that the interface keeps at their size when it stretches the
    // picture over an element (nine-slice), one picture pixel to one interface unit; 0
    // stretches the whole picture.
    int border = 0;
    std::uint64_t version = 0; // changes whenever the picture is made again
};

class PictureLibrary {
public:
    using Generator = std::function<Canvas2D(PictureLibrary&)>;

    // With the built-in pictures registered. Without fonts, Text gives empty pictures.
    explicit PictureLibrary(FontLibrary* fonts = nullptr);

    // Registers (or replaces) a picture. False, with an error, for an empty name or generator.
    bool Register(std::string name, Generator generator, PictureWrap wrap = PictureWrap::Clamp,
                  int border = 0);
    bool Contains(std::string_view name) const;

    // The picture, made the first time it is asked for. nullptr for a name never registered
    // (a warning the first time), a generator that made an empty picture, or one that asks
    // for itself while it is being made.
    const Picture* Find(std::string_view name);
    // Makes every registered picture that is not made yet, so the first frame does not pay.
    // With a cache, the pictures are read from it when it holds them under the key (together
    // with the names and settings registered here), and it is written anew when any had to be
    // made. The key stands for what else makes the pictures: the program and its font.
    void GenerateAll(const PictureCache* cache = nullptr, std::uint64_t key = 0);
    // How many pictures the last GenerateAll read from its cache, and how many it made.
    std::size_t LoadedFromCache() const { return loaded_; }
    std::size_t MadeLastTime() const { return made_; }

    // Calls visit(const Picture&) for each picture made so far.
    template <typename Visit> void ForEachMade(Visit&& visit) const {
        for (const auto& [name, entry] : entries_) {
            if (entry.made) {
                visit(entry.picture);
            }
        }
    }

    // Text in the game's font, for generators to paste into their pictures.
    Canvas2D Text(std::string_view text, const TextStyle& style);
    FontLibrary* Fonts() const { return fonts_; }

private:
    struct Entry {
        Generator generator;
        PictureWrap wrap = PictureWrap::Clamp;
        int border = 0;
        bool made = false;
        bool making = false;
        Picture picture;
    };

    void RegisterBuiltIns();

    FontLibrary* fonts_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::set<std::string, std::less<>> warned_;
    std::uint64_t nextVersion_ = 1;
    std::size_t loaded_ = 0;
    std::size_t made_ = 0;
};

} // namespace frontend
