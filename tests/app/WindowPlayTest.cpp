// The game in a real window under Xvfb (started here when no display is set): the program run as
// a player starts it, its screenshot checked for cards, the bar and the HUD, and a click through
// SDL's own event queue on a card sending it to the bar. Without Xvfb the window tests are
// skipped with a message; the checks of the game's pictures need no display.
#include "app/GamePictures.h"
#include "app/GameScene.h"
#include "engine/media/Camera.h"
#include "engine/media/Renderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "frontend/sdl/Frontend.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

#include <SDL.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using frontend::Canvas2D;

using testsupport::XServer;

XServer server;
std::string whyNoDisplay;

class WindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override { whyNoDisplay = server.Start(); }
    void TearDown() override { server.Stop(); }
};
const auto* const windowEnvironment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

// A binary PPM file as a picture; empty when it is not one.
Canvas2D ReadPpm(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int depth = 0;
    file >> magic >> width >> height >> depth;
    file.get();
    if (magic != "P6" || width < 1 || height < 1 || depth != 255) {
        return {};
    }
    Canvas2D picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            char rgb[3];
            if (!file.read(rgb, 3)) {
                return {};
            }
            picture.SetPixel(x, y,
                             {static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                              static_cast<std::uint8_t>(rgb[2]), 255});
        }
    }
    return picture;
}

// Pixels of a part of a picture (fractions of its size, from the top left) that pass a test.
template <typename Test> int Count(const Canvas2D& picture, glm::vec2 from, glm::vec2 to, Test test) {
    int count = 0;
    const glm::vec2 size(static_cast<float>(picture.Width()), static_cast<float>(picture.Height()));
    for (auto y = static_cast<int>(from.y * size.y); y < static_cast<int>(to.y * size.y); ++y) {
        for (auto x = static_cast<int>(from.x * size.x); x < static_cast<int>(to.x * size.x); ++x) {
            count += test(glm::vec3(glm::vec4(picture.Pixel(x, y))) / 255.0f) ? 1 : 0;
        }
    }
    return count;
}

bool Bright(glm::vec3 rgb) {
    return rgb.r > 0.85f && rgb.g > 0.85f && rgb.b > 0.85f;
}

bool HeartRed(glm::vec3 rgb) {
    return rgb.r > 0.8f && rgb.g < 0.35f && rgb.b < 0.45f;
}

// Every renderer and image the scene holds, active or not (pooled instances wait inactive).
void CollectNames(const engine::SceneObject& object, std::set<std::string>& meshes,
                  std::set<std::string>& pictures) {
    for (const auto& component : object.Components()) {
        if (const auto* renderer = dynamic_cast<const engine::Renderer*>(component.get())) {
            meshes.insert(renderer->Mesh().empty() ? "quad" : renderer->Mesh());
            if (!renderer->Picture().empty()) {
                pictures.insert(renderer->Picture());
            }
        } else if (const auto* image = dynamic_cast<const engine::Image*>(component.get())) {
            if (!image->Picture().empty()) {
                pictures.insert(image->Picture());
            }
        }
    }
    for (const engine::Transform* child : object.GetTransform().Children()) {
        CollectNames(child->Object(), meshes, pictures);
    }
}

class GamePicturesTest : public GameSceneTest {};

TEST_F(GamePicturesTest, EveryMeshAndPictureTheSceneNamesIsMade) {
    GameScene game(Scene(), GameSceneOptions{DECKLINE_DATA_DIR, {}, {}});
    Step(); // the first level: cells, cards, slots, stripes, lives
    for (const auto& entry : engine::EnumNames<EntityValue>::entries) {
        ASSERT_NE(game.Pool().Take(GameScene::CardModelTemplate(entry.value)), nullptr);
    }
    std::set<std::string> meshes;
    std::set<std::string> pictures;
    for (const engine::SceneObject* root : Scene().Roots()) {
        CollectNames(*root, meshes, pictures);
    }
    for (const char* expected : {"card", "card_shadow", "cell_tile", "slot_tile", "lane_stripe", "conveyor",
                                 "ponton", "conveyor_end"}) {
        EXPECT_TRUE(meshes.contains(expected)) << expected << " is not in the scene: the walk missed it";
    }

    frontend::PictureLibrary library;
    frontend::MeshLibrary shapes;
    RegisterGamePictures(library, shapes);
    for (const std::string& mesh : meshes) {
        EXPECT_NE(shapes.Find(mesh), nullptr) << "no mesh \"" << mesh << "\"";
    }
    for (const std::string& picture : pictures) {
        EXPECT_TRUE(library.Contains(picture)) << "no picture \"" << picture << "\"";
    }
    EXPECT_TRUE(pictures.contains(CardFacePicture(EntityValue::Bomb)));
    DestroyScene();
}

TEST(GamePictures, EveryCardValueHasAFaceOfItsOwn) {
    frontend::FontLibrary fonts;
    ASSERT_TRUE(fonts.Open());
    frontend::PictureLibrary library(&fonts);
    frontend::MeshLibrary shapes;
    RegisterGamePictures(library, shapes);
    std::vector<const Canvas2D*> faces;
    for (const auto& entry : engine::EnumNames<EntityValue>::entries) {
        const frontend::Picture* face = library.Find(CardFacePicture(entry.value));
        ASSERT_NE(face, nullptr) << entry.name;
        ASSERT_EQ(face->image.Width() * 4, face->image.Height() * 3)
            << "as long against its width as the card";
        faces.push_back(&face->image);
    }
    // Equal cards are found by colour first: the faces of two values differ in their mean
    // colour, not only in the figure printed on them.
    const auto mean = [](const Canvas2D& face) {
        glm::dvec3 sum(0.0);
        for (std::size_t i = 0; i < face.Bytes().size(); i += 4) {
            sum += glm::dvec3(face.Bytes()[i], face.Bytes()[i + 1], face.Bytes()[i + 2]);
        }
        return glm::vec3(sum / (static_cast<double>(face.Bytes().size() / 4) * 255.0));
    };
    for (std::size_t a = 0; a < faces.size(); ++a) {
        for (std::size_t b = a + 1; b < faces.size(); ++b) {
            const float apart = glm::distance(mean(*faces[a]), mean(*faces[b]));
            EXPECT_GT(apart, 0.08f) << engine::EnumNames<EntityValue>::entries[a].name << " and "
                                    << engine::EnumNames<EntityValue>::entries[b].name << " look alike";
        }
    }
}

// The program as the tests start it, after the variables they set. In a sanitizer build its leak
// report would list the caches the display libraries keep for the life of a process, which
// nothing suppresses there: the window test in this process checks the game's memory instead.
const std::string program = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" '" DECKLINE_PROGRAM "'";

std::string ReadText(const std::filesystem::path& path) {
    std::string text;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        text += line + '\n';
    }
    return text;
}

TEST(PlayProgram, OpensTheGameDrawsTheBoardAndKeepsProgressInThePlayersFolder) {
    if (!whyNoDisplay.empty()) {
        GTEST_SKIP() << whyNoDisplay;
    }
    engine::testing::TempFolder folder;
    const std::filesystem::path shot = folder.Path() / "play.ppm";
    // Twenty seconds of play: the first rows of the board have scrolled into view.
    const std::string command = "XDG_DATA_HOME='" + (folder.Path() / "data").string() + "' " + program +
                                " --size 540x960 --frames 1200 --screenshot '" + shot.string() + "' >'" +
                                (folder.Path() / "log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = ReadText(folder.Path() / "log");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

    const Canvas2D picture = ReadPpm(shot);
    ASSERT_FALSE(picture.Empty()) << log;
    // The cards: white figures and rims on the board, below the HUD and above the bar.
    EXPECT_GT(Count(picture, {0.0f, 0.1f}, {1.0f, 0.7f}, Bright), 2000);
    // The countdown's white digits, top right, and the red hearts, top left.
    EXPECT_GT(Count(picture, {0.6f, 0.0f}, {1.0f, 0.08f}, Bright), 150);
    EXPECT_GT(Count(picture, {0.0f, 0.0f}, {0.4f, 0.08f}, HeartRed), 600);
    // The bar's base across the lower part of the screen.
    EXPECT_GT(Count(picture, {0.1f, 0.65f}, {0.9f, 0.85f},
                    [](glm::vec3 rgb) { return glm::distance(rgb, glm::vec3(0.26f, 0.32f, 0.58f)) < 0.08f; }),
              5000);

    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "deckline" / "progress.db")) << log;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "deckline" / "analytics.jsonl")) << log;
}

TEST(PlayProgram, WithoutADisplayItSaysSoInOneLineAndExitsWithTwo) {
    // No X server where DISPLAY points; and no display at all, where SDL would fall back to
    // drawing off screen.
    for (const char* settings :
         {"DISPLAY=:8191 SDL_VIDEODRIVER=x11", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
        SCOPED_TRACE(settings);
        engine::testing::TempFolder folder;
        const std::string command = std::string("env ") + settings + " XDG_DATA_HOME='" +
                                    (folder.Path() / "data").string() + "' " + program + " --frames 30 >'" +
                                    (folder.Path() / "out").string() + "' 2>'" +
                                    (folder.Path() / "err").string() + "'";
        const int status = std::system(command.c_str());
        const std::string err = ReadText(folder.Path() / "err");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << err;
        EXPECT_EQ(ReadText(folder.Path() / "out"), "");
        int ours = 0;
        for (std::size_t at = 0; (at = err.find("deckline", at)) != std::string::npos; at += 8) {
            ++ours;
        }
        EXPECT_EQ(ours, 1) << err;
        EXPECT_NE(err.find("deckline cannot show the game: "), std::string::npos) << err;
        EXPECT_NE(err.find("see --help."), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data")) << "the player's folder was touched";
    }
}

// The game scene in a window of this program, stepped frame by frame as the runner does.
class PlayWindow : public GameSceneTest {
protected:
    void SetUp() override {
        if (!whyNoDisplay.empty()) {
            GTEST_SKIP() << whyNoDisplay;
        }
        game_ = std::make_unique<GameScene>(Scene(), GameSceneOptions{DECKLINE_DATA_DIR, {}, {}});
        RegisterGamePictures(window.Pictures(), window.Meshes());
        options.vsync = false;
        options.cameraObject = "GameCamera";
        ASSERT_TRUE(window.Open(options));
    }

    void TearDown() override {
        DestroyScene();
        game_.reset();
        GameSceneTest::TearDown();
    }

    void Frame() {
        ASSERT_TRUE(window.HandleEvents(Scene()));
        Scene().Step(frame);
        window.Draw(Scene());
        window.Present();
    }

    // A left-button event at a point of the drawable (pixels from the bottom left), through
    // SDL's queue, in window points as SDL gives them.
    void Click(Uint32 type, glm::vec2 screen) {
        const glm::ivec2 points = window.GetWindow().WindowSize();
        const glm::vec2 scale = glm::vec2(window.GetWindow().DrawableSize()) / glm::vec2(points);
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Sint32>(screen.x / scale.x);
        event.button.y = static_cast<Sint32>(static_cast<float>(points.y) - screen.y / scale.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // A board card well inside the screen that a ray through its place meets first, and where.
    Item* CardOnScreen(glm::vec2& at) {
        const engine::Camera& camera = game_->GameCamera();
        for (const KV::Grid::GridCell* cell : game_->Grid().Cells()) {
            Item* card = nullptr;
            if (cell == nullptr || !cell->GetEntity(card) || card->inInventory || card->IsFlying()) {
                continue;
            }
            const engine::SphereCollider* volume = card->entityCollider.Get();
            const glm::vec3 screen =
                camera.WorldToScreenPoint(card->GetTransform().TransformPoint(volume->Center()));
            const glm::vec2 size(static_cast<float>(camera.PixelWidth()),
                                 static_cast<float>(camera.PixelHeight()));
            if (screen.z <= 0.0f || screen.x < size.x * 0.1f || screen.x > size.x * 0.9f ||
                screen.y < size.y * 0.4f || screen.y > size.y * 0.8f) {
                continue;
            }
            engine::RaycastHit hit;
            const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
            if (game_->Physics().Raycast(ray.origin, ray.direction, hit) &&
                &hit.collider->Object() == &card->Object()) {
                at = {screen.x, screen.y};
                return card;
            }
        }
        return nullptr;
    }

    frontend::FrontendOptions options;
    frontend::Frontend window;
    std::unique_ptr<GameScene> game_;
};

TEST_F(PlayWindow, AClickOnACardSendsItToTheBar) {
    glm::vec2 at{0.0f};
    Item* card = nullptr;
    for (int i = 0; i < 60 * 40 && card == nullptr; ++i) {
        Frame();
        card = CardOnScreen(at);
    }
    ASSERT_NE(card, nullptr) << "no card scrolled into reach";
    ASSERT_TRUE(game_->Inventory().GetCards().empty());

    Click(SDL_MOUSEBUTTONDOWN, at);
    Frame();
    Click(SDL_MOUSEBUTTONUP, at);
    for (int i = 0; i < 60 && game_->Inventory().GetCards().empty(); ++i) {
        Frame();
    }
    const std::vector<Item*> bar = game_->Inventory().GetCards();
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar.front(), card);
    EXPECT_TRUE(card->inInventory);
    // And it lands there, at the bar's depth.
    for (int i = 0; i < 120 && card->IsFlying(); ++i) {
        Frame();
    }
    EXPECT_FALSE(card->IsFlying());
    EXPECT_NEAR(card->GetTransform().Position().z, game_->Inventory().GetTransform().Position().z, 0.5f);
}

} // namespace
