// The leak checker of the sanitizer build stays on for this program, but the OpenGL driver,
// the X libraries, D-Bus (which SDL loads for the desktop session) and fontconfig keep caches
// for the life of the process that it would report. Only leaks that start inside those
// libraries are let through; the frontend's own are not.
//
// The driver is unloaded with each window's display connection, and a leak made inside an
// unloaded library can no longer be traced to it; so the software driver (and D-Bus, which SDL
// loads and unloads too) are kept loaded for the whole run.
#if defined(__SANITIZE_ADDRESS__)

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>
#include <string>

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa.so\n"
           "leak:libGLX.so\n"
           "leak:libGLdispatch.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}

namespace {

void KeepLoaded(const std::string& library) {
    // A handle that is never closed; with RTLD_NODELETE later closes leave the library mapped.
    static_cast<void>(dlopen(library.c_str(), RTLD_LAZY | RTLD_NODELETE));
}

const bool keptLoaded = [] {
    KeepLoaded("libdbus-1.so.3");
    std::string folders =
        "/usr/lib/x86_64-linux-gnu/dri:/usr/lib/aarch64-linux-gnu/dri:/usr/lib64/dri:/usr/lib/dri";
    if (const char* given = std::getenv("LIBGL_DRIVERS_PATH")) {
        folders = std::string(given) + ":" + folders;
    }
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        KeepLoaded(folders.substr(start, end - start) + "/swrast_dri.so");
        start = end + 1;
    }
    return true;
}();

} // namespace

#endif
