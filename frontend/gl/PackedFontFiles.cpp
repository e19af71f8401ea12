#include "frontend/gl/FontFiles.h"

#include <filesystem>

namespace frontend {

namespace {

// The page's data carries the font under /fonts. A program of this build run under node (the
// test suites) sees the machine's own files instead, where Debian keeps DejaVu Sans.
constexpr const char* folders[] = {"/fonts", "/usr/share/fonts/truetype/dejavu"};

} // namespace

// One family, DejaVu Sans, comes with the page; any family asked for gets it.
FontFiles FindFontFiles(std::string_view) {
    for (const std::filesystem::path folder : folders) {
        FontFiles files{(folder / "DejaVuSans.ttf").string(), (folder / "DejaVuSans-Bold.ttf").string(),
                        "DejaVu Sans"};
        if (!std::filesystem::exists(files.regular)) {
            continue;
        }
        if (!std::filesystem::exists(files.bold)) {
            files.bold = files.regular;
        }
        return files;
    }
    return {};
}

} // namespace frontend
