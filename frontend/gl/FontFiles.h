// Where the game's font comes from, the one thing about text that differs between the builds:
// on the desktop fontconfig finds the family's installed files; in the browser the files are
// packed with the page's data under /fonts. One of SystemFontFiles.cpp and PackedFontFiles.cpp
// is built.
#pragma once

#include <string>
#include <string_view>

namespace frontend {

struct FontFiles {
    std::string regular; // empty when no font at all is there
    std::string bold;    // the regular face's file when the family has no bold one
    std::string family;  // the family found, which may differ from the one asked for
};

FontFiles FindFontFiles(std::string_view family);

} // namespace frontend
