#include "frontend/sdl/SoftwareDriver.h"

#include <cstdlib>

namespace frontend {

void PreferCheaperSoftwareFiltering() {
#if !defined(_WIN32)
    // Read once, when the renderer starts; 0: the player's own setting wins.
    setenv("GALLIVM_PERF", "brilinear,rho_approx", 0);
#endif
}

} // namespace frontend
