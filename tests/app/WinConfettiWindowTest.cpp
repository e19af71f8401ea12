// The win page's confetti in a real window under Xvfb (started here when no display is set): the
// game scene won through its own shortcut, drawn by the window frontend with the game's
// pictures and read back. The confetti's colours cover the page, over its caption and buttons,
// while the effect plays and are gone once it stops; the 3D pass draws none of it. Without
// Xvfb the test is skipped with a message.
#include "app/GamePages.h"
#include "app/GamePictures.h"
#include "app/GameScene.h"
#include "app/WinCelebration.h"
#include "engine/input/InputSystem.h"
#include "engine/media/ParticleEffect.h"
#include "frontend/sdl/Frontend.h"
#include "frontend/gl/Renderer3D.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/VirtualDisplay.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

using frontend::Canvas2D;

// The program's one X server (tests/support/VirtualDisplay.h).
const std::string& whyNoDisplay = testsupport::WhyNoDisplay();

// Pixels of the rows from `top` to `bottom` (fractions of the height) where `picture` shows a
// confetti colour laid over what `without` (the same moment drawn without the confetti) shows
// there, at half its strength or more: flakes fade as they age.
int ConfettiInk(const Canvas2D& picture, const Canvas2D& without, float top, float bottom) {
    const auto rgb = [](glm::u8vec4 pixel) { return glm::vec3(glm::vec4(pixel)) / 255.0f; };
    int count = 0;
    for (auto y = static_cast<int>(top * static_cast<float>(picture.Height()));
         y < static_cast<int>(bottom * static_cast<float>(picture.Height())); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const glm::vec3 shown = rgb(picture.Pixel(x, y));
            const glm::vec3 under = rgb(without.Pixel(x, y));
            for (const glm::vec4& colour : WinCelebration::confettiColours) {
                const glm::vec3 towards = glm::vec3(colour) - under;
                const float length = glm::dot(towards, towards);
                if (length < 0.04f) {
                    continue; // the page wears this colour here: nothing to tell apart
                }
                const float strength = glm::dot(shown - under, towards) / length;
                if (strength > 0.5f && strength < 1.05f &&
                    glm::distance(shown, under + towards * strength) < 0.06f) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

class WinConfettiWindow : public GameSceneTest {};

TEST_F(WinConfettiWindow, ConfettiRainsOverTheWinPageWhileItPlays) {
    if (!whyNoDisplay.empty()) {
        GTEST_SKIP() << whyNoDisplay;
    }
    frontend::FrontendOptions options;
    options.windowSize = {540, 960};
    options.vsync = false;
    options.highDpi = false;
    options.resizable = false;
    options.cameraObject = "GameCamera";
    frontend::Frontend window;
    RegisterGamePictures(window.Pictures(), window.Meshes());
    ASSERT_TRUE(window.Open(options));

    GameScene game(Scene(), GameSceneOptions{DECKLINE_DATA_DIR, {}, {}});
    ASSERT_TRUE(window.HandleEvents(Scene())); // the window's size for the cameras and the interface
    Step();
    game.Loader().LoadLevel(game.Levels().FindLevel("Level_07"));
    Step(60);
    const auto drawn = [&] {
        EXPECT_TRUE(window.HandleEvents(Scene()));
        window.Draw(Scene());
        Canvas2D picture = window.ReadPixels();
        window.Present();
        return picture;
    };

    game.Input().QueueKeyDown(engine::Key::Return); // the game's shortcut to a win
    Step();
    game.Input().QueueKeyUp(engine::Key::Return);
    Step();
    ASSERT_EQ(GameManager::CurrentState(), GameState::EndWin);
    engine::ParticleEffect& confetti = *game.Pages().celebration.confetti;
    ASSERT_TRUE(confetti.IsPlaying()) << "the confetti plays at once";
    Step(50); // the page has faded in; the burst is spreading

    const Canvas2D raining = drawn();
    EXPECT_EQ(window.World().DrawnParticles(), 0u) << "the 3D pass draws none of the interface's confetti";
    confetti.Stop();
    const Canvas2D without = drawn();
    const int total = ConfettiInk(raining, without, 0.0f, 1.0f);
    // Hundreds of flakes of some 17 x 10 pixels, many overlapping or half faded, over the page
    // from top to bottom.
    EXPECT_GT(total, 8000);
    EXPECT_GT(ConfettiInk(raining, without, 0.0f, 0.5f), total / 5);
    EXPECT_GT(ConfettiInk(raining, without, 0.5f, 1.0f), total / 5);
    DestroyScene();
}

} // namespace
