#include "frontend/gl/FontFiles.h"

#include <filesystem>

namespace frontend {

// The page carries one family, DejaVu Sans, packed with its records; any family asked for gets it.
FontFiles FindFontFiles(std::string_view) {
    FontFiles files{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf", "DejaVu Sans"};
    if (!std::filesystem::exists(files.regular)) {
        return {};
    }
    if (!std::filesystem::exists(files.bold)) {
        files.bold = files.regular;
    }
    return files;
}

} // namespace frontend
