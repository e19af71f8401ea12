// Settings for Mesa's software renderer (llvmpipe), which is what a machine without a working
// graphics driver gives: many laptops, virtual machines and remote desktops. Drivers on a real
// graphics card never read them.
#pragma once

namespace frontend {

// Asks the software renderer for its cheaper filtering between picture levels: a pixel reads two
// levels only close to where one gives way to the next, and the level is chosen from a quicker
// estimate of how far the picture is shrunk. On the belt, which reaches far into the distance and
// covers most of the screen, that saves a quarter of the frame, and the pictures look the same.
// Must come before the window's OpenGL context is made; a setting the player made stays.
void PreferCheaperSoftwareFiltering();

} // namespace frontend
