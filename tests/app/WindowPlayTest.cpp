// The game in a real window under Xvfb (started here when no display is set): the program run as
// a player starts it, its screenshot checked for cards, the bar and the HUD, and a click through
// SDL's own event queue on a card sending it to the bar, and the program paused when another
// window takes the focus or its own is hidden. Without Xvfb the window tests are skipped with a
// message; the checks of the game's pictures need no display.
#include "app/AssetNames.h"
#include "app/Bot.h"
#include "app/GamePages.h"
#include "app/GamePictures.h"
#include "app/GameScene.h"
#include "app/HomeExtras.h"
#include "app/HudLayout.h"
#include "app/InGameHud.h"
#include "engine/input/InputSystem.h"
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
#include "game/hud/FtueBase.h"
#include "game/hud/FtueContainer.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/SdlClick.h"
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
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Templates = Assets::Templates;

namespace {

using frontend::Canvas2D;

// The program's one X server (tests/support/VirtualDisplay.h).
const std::string& whyNoDisplay = testsupport::WhyNoDisplay();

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

// The names of every template the pool holds. The pool lists them once it can; until then, the
// templates the game's builders name (those the scene does not register yet are passed over).
template <typename Pool> std::vector<std::string> TemplateNames(const Pool& pool) {
    if constexpr (requires { pool.TemplateNames(); }) {
        const auto names = pool.TemplateNames();
        return {names.begin(), names.end()};
    } else {
        std::vector<std::string> names;
        for (const std::string_view name :
             {Templates::gridCell, Templates::inventorySlot, Templates::card, Templates::tapEffect,
              Templates::matchEffect, Templates::laneStripe, Templates::lifeIcon, Templates::coin,
              Templates::firstLevelTutorial}) {
            names.emplace_back(name);
        }
        for (const auto& entry : engine::EnumNames<EntityValue>::entries) {
            names.push_back(Assets::CardModelTemplate(entry.value));
        }
        return names;
    }
}

TEST_F(GamePicturesTest, EveryMeshAndPictureTheSceneNamesIsMade) {
    GameScene game(Scene(), GameSceneOptions{DECKLINE_DATA_DIR, {}, {}});
    Step(); // the first level: cells, cards, slots, stripes, lives, and every page
    // One of each template the pool can make, whatever the level used.
    for (const std::string& name : TemplateNames(game.Pool())) {
        if (game.Pool().HasTemplate(name)) {
            ASSERT_NE(game.Pool().Take(name), nullptr) << name;
        }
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
    for (const char* expected : {"life_heart", "button_wide"}) {
        EXPECT_TRUE(pictures.contains(expected)) << expected << " is not in the scene: the walk missed it";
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
    EXPECT_TRUE(pictures.contains(Assets::CardFacePicture(EntityValue::Bomb)));
    DestroyScene();
}

// The interface's pictures, by the names the page builders use: each is drawn (not blank), and
// one that stretches keeps room in the middle to stretch.
TEST(GamePictures, TheInterfacePicturesAreDrawnAndStretchable) {
    frontend::FontLibrary fonts;
    ASSERT_TRUE(fonts.Open());
    frontend::PictureLibrary library(&fonts);
    frontend::MeshLibrary shapes;
    RegisterGamePictures(library, shapes);
    for (const char* name : {"button_home",
                             "button_restart",
                             "button_pause",
                             "button_resume",
                             "button_wide",
                             "panel",
                             "bar_back",
                             "bar_fill",
                             "star_on",
                             "star_off",
                             "lock",
                             "level_cell",
                             "level_cell_selected",
                             "coin",
                             "tab_levels",
                             "tab_rank",
                             "calendar",
                             "confetti",
                             "hand",
                             "praise_nice",
                             "praise_great",
                             "praise_perfect",
                             "tutorial_panel",
                             "highlight_ring",
                             "badge",
                             "button_previous",
                             "button_next",
                             "calendar_day",
                             "calendar_day_selected",
                             "rank_row",
                             "rank_row_player"}) {
        SCOPED_TRACE(name);
        const frontend::Picture* picture = library.Find(name);
        ASSERT_NE(picture, nullptr);
        const Canvas2D& image = picture->image;
        const int total = image.Width() * image.Height();
        int inked = 0;
        for (std::size_t at = 3; at < image.Bytes().size(); at += 4) {
            inked += image.Bytes()[at] > 128 ? 1 : 0;
        }
        EXPECT_GT(inked, total / 50) << "hardly anything drawn";
        EXPECT_LT(picture->border * 2, std::min(image.Width(), image.Height()));
    }
    // The words of praise are written, in colours of their own.
    const auto mean = [&library](const char* name) {
        const Canvas2D& image = library.Find(name)->image;
        glm::dvec3 sum(0.0);
        double weight = 0.0;
        for (std::size_t i = 0; i < image.Bytes().size(); i += 4) {
            const double alpha = image.Bytes()[i + 3] / 255.0;
            sum += glm::dvec3(image.Bytes()[i], image.Bytes()[i + 1], image.Bytes()[i + 2]) * alpha;
            weight += alpha;
        }
        return glm::vec3(sum / (weight * 255.0));
    };
    EXPECT_GT(glm::distance(mean("praise_nice"), mean("praise_great")), 0.1f);
    EXPECT_GT(glm::distance(mean("praise_great"), mean("praise_perfect")), 0.1f);
    EXPECT_GT(glm::distance(mean("star_on"), mean("star_off")), 0.2f) << "a star won stands out";
}

TEST(GamePictures, EveryCardValueHasAFaceOfItsOwn) {
    frontend::FontLibrary fonts;
    ASSERT_TRUE(fonts.Open());
    frontend::PictureLibrary library(&fonts);
    frontend::MeshLibrary shapes;
    RegisterGamePictures(library, shapes);
    std::vector<const Canvas2D*> faces;
    for (const auto& entry : engine::EnumNames<EntityValue>::entries) {
        const frontend::Picture* face = library.Find(Assets::CardFacePicture(entry.value));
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
        const std::size_t pixels = face.Bytes().size() / 4;
        return glm::vec3(sum / (static_cast<double>(pixels) * 255.0));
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

// The shipped records copied to `folder`, with fields of the first level changed: the window
// tests play it without its tutorial overlay, which waits for a tap over a dimmed board.
std::filesystem::path DataWithFirstLevel(const std::filesystem::path& folder, const nlohmann::json& changes) {
    std::filesystem::path data = folder / "records";
    std::filesystem::copy(DECKLINE_DATA_DIR, data, std::filesystem::copy_options::recursive);
    const std::filesystem::path first = data / "levels" / "Level_01.json";
    std::ifstream in(first);
    nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    in.close();
    if (!record.is_object()) {
        return {};
    }
    record.update(changes);
    std::ofstream(first) << record.dump(4);
    return data;
}

TEST(PlayProgram, OpensTheGameDrawsTheBoardAndKeepsProgressInThePlayersFolder) {
    if (!whyNoDisplay.empty()) {
        GTEST_SKIP() << whyNoDisplay;
    }
    engine::testing::TempFolder folder;
    const std::filesystem::path records = DataWithFirstLevel(folder.Path(), {{"uiftue", ""}});
    ASSERT_FALSE(records.empty());
    const std::filesystem::path shot = folder.Path() / "play.ppm";
    // Twenty seconds of play: the first rows of the board have scrolled into view.
    const std::string command = "XDG_DATA_HOME='" + (folder.Path() / "data").string() + "' XDG_CACHE_HOME='" +
                                (folder.Path() / "cache").string() + "' " + program + " --data '" +
                                records.string() + "' --size 540x960 --frames 1200 --screenshot '" +
                                shot.string() + "' >'" + (folder.Path() / "log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = ReadText(folder.Path() / "log");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

    const Canvas2D picture = ReadPpm(shot);
    ASSERT_FALSE(picture.Empty()) << log;
    // The cards: white figures and rims on the board, below the HUD and above the bar.
    EXPECT_GT(Count(picture, {0.0f, 0.1f}, {1.0f, 0.7f}, Bright), 2000);
    // The countdown's white digits, top right, and the red hearts of the lives row beside it.
    EXPECT_GT(Count(picture, {0.6f, 0.0f}, {1.0f, 0.08f}, Bright), 150);
    EXPECT_GT(Count(picture, {0.4f, 0.0f}, {0.8f, 0.08f}, HeartRed), 600);
    // The bar's base across the lower part of the screen.
    EXPECT_GT(Count(picture, {0.1f, 0.7f}, {0.9f, 0.95f},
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
        const std::string command =
            std::string("env ") + settings + " XDG_DATA_HOME='" + (folder.Path() / "data").string() +
            "' XDG_CACHE_HOME='" + (folder.Path() / "cache").string() + "' " + program + " --frames 30 >'" +
            (folder.Path() / "out").string() + "' 2>'" + (folder.Path() / "err").string() + "'";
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

// A level named on the command line is the first and only level the window loads: the
// analytics file hears one start, of that level, and nothing of the level loaded last.
TEST(PlayProgram, ANamedLevelIsTheOnlyLevelLoaded) {
    if (!whyNoDisplay.empty()) {
        GTEST_SKIP() << whyNoDisplay;
    }
    for (const char* level : {"Level_05", "Level_01"}) {
        SCOPED_TRACE(level);
        engine::testing::TempFolder folder;
        const std::string command = std::string(program) + " --level " + level + " --save '" +
                                    (folder.Path() / "save").string() + "' --frames 30 >'" +
                                    (folder.Path() / "log").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        const std::string log = ReadText(folder.Path() / "log");
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
        std::ifstream reports(folder.Path() / "save" / "analytics.jsonl");
        std::vector<std::string> started;
        for (std::string line; std::getline(reports, line);) {
            const nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
            ASSERT_TRUE(report.is_object()) << line;
            if (report.value("kind", "") == "game_started") {
                started.push_back(report.value("level", ""));
            }
        }
        const std::string expected = std::string(level) == "Level_05" ? "4_Level_05" : "0_Level_01";
        EXPECT_EQ(started, std::vector<std::string>{expected}) << log;
        EXPECT_EQ(log.find("Level_0" + std::string(std::string(level) == "Level_05" ? "1" : "5")),
                  std::string::npos)
            << "another level was loaded: " << log;
    }
}

// The program as a player meets it, driven by xdotool through the X server: a click on a card
// sends it to the bar, a click on the go-home button shows the home page. The first level is
// played here standing still, so a card's place on the screen is known from the same game built
// headless and seen through the game camera at the window's size.
class ClickedProgram : public GameSceneTest {
protected:
    static constexpr glm::ivec2 windowSize{540, 960};

    void SetUp() override {
        if (!whyNoDisplay.empty()) {
            GTEST_SKIP() << whyNoDisplay;
        }
        if (std::system("command -v xdotool >/dev/null 2>&1 && command -v import >/dev/null 2>&1") != 0) {
            GTEST_SKIP()
                << "xdotool or ImageMagick's import is not installed (scripts/bootstrap installs them)";
        }
        // The first level, standing still.
        records = DataWithFirstLevel(folder.Path(), {{"uiftue", ""}, {"scrollGrid", false}});
        ASSERT_FALSE(records.empty());
    }

    void TearDown() override {
        Stop();
        GameSceneTest::TearDown();
    }

    // A card to click once the level has been dealt: a board card well inside the board that a
    // ray through its place meets first; where it is, and where it lands in the bar when it is
    // clicked. Pixels from the top-left of the window.
    struct Target {
        EntityValue value = EntityValue::Ace;
        glm::vec2 onBoard{0.0f};
        glm::vec2 inBar{0.0f};
    };
    std::optional<Target> CardToClick() {
        GameScene game(Scene(), GameSceneOptions{records, {}, {}});
        game.Input().SetScreenSize(windowSize);
        game.GameCamera().SetViewport(windowSize.x, windowSize.y);
        game.InterfaceCamera().SetViewport(windowSize.x, windowSize.y);
        Step(180); // the first level, dealt
        hasHomeButton = Scene().Find("GoHomeButton") != nullptr;
        const glm::vec2 size(windowSize);
        const auto fromTop = [&size](glm::vec2 at) { return glm::vec2(at.x, size.y - at.y); };
        Item* chosen = nullptr;
        Target target;
        for (const KV::Grid::GridCell* cell : game.Grid().Cells()) {
            Item* card = nullptr;
            if (cell == nullptr || !cell->GetEntity(card) || card->IsFlying()) {
                continue;
            }
            const glm::vec2 at = Bot::ScreenPosition(game, *card);
            if (at.x > size.x * 0.15f && at.x < size.x * 0.85f && at.y > size.y * 0.3f &&
                at.y < size.y * 0.7f && Bot::CardUnder(game, at) == card &&
                !game.Input().IsOverInterface(at)) {
                chosen = card;
                target.value = card->Value();
                target.onBoard = fromTop(at);
                game.Input().QueuePointerDown(0, at);
                game.Input().QueuePointerUp(0, at);
                break;
            }
        }
        Step(120);
        const bool landed = chosen != nullptr && chosen->inInventory && !chosen->IsFlying();
        if (landed) {
            target.inBar = fromTop(Bot::ScreenPosition(game, *chosen));
        }
        DestroyScene();
        return landed ? std::optional<Target>(target) : std::nullopt;
    }

    void Start(const std::string& arguments) {
        const std::string command = "exec env XDG_CACHE_HOME='" + (folder.Path() / "cache").string() + "' " +
                                    program + " " + arguments + " >'" + (folder.Path() / "out").string() +
                                    "' 2>'" + (folder.Path() / "err").string() + "'";
        pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // The exit status once the program has ended, after asking it to quit; -1 if it had to be
    // killed.
    int Stop() {
        if (pid <= 0) {
            return -1;
        }
        kill(pid, SIGTERM); // SDL hears it as the window being closed
        int status = 0;
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(100000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        pid = -1;
        return -1;
    }

    // The X id of the shown window of that title, waited for up to 30 s; empty if none shows.
    static std::string VisibleWindow(const std::string& title) {
        std::string id =
            testsupport::CommandOutput("timeout 30 xdotool search --sync --onlyvisible --name '^" + title +
                                       "$' 2>/dev/null | head -n 1");
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) {
            id.pop_back();
        }
        return id;
    }

    // What the window shows now, read from the X server.
    Canvas2D Shot(const std::string& name) {
        const std::filesystem::path path = folder.Path() / (name + ".ppm");
        std::system(("import -window " + windowId + " -depth 8 '" + path.string() + "' 2>/dev/null").c_str());
        return ReadPpm(path);
    }

    // Shots until one passes the test, for up to `seconds`; the last one taken.
    template <typename Test> Canvas2D ShotUntil(const std::string& name, double seconds, Test test) {
        Canvas2D picture;
        for (int i = 0; i < static_cast<int>(seconds * 4.0); ++i) {
            picture = Shot(name);
            if (!picture.Empty() && test(picture)) {
                break;
            }
            usleep(250000);
        }
        return picture;
    }

    void Click(glm::vec2 at) {
        std::system(("xdotool mousemove --window " + windowId + " " + std::to_string(std::lround(at.x)) +
                     " " + std::to_string(std::lround(at.y)) + " click 1")
                        .c_str());
    }

    engine::testing::TempFolder folder;
    std::filesystem::path records;
    bool hasHomeButton = false;
    pid_t pid = -1;
    std::string windowId;
};

// Pixels of the part of a picture (fractions, top left first) near a card's colour.
int CardColoured(const Canvas2D& picture, glm::vec2 from, glm::vec2 to, EntityValue value) {
    const glm::vec3 colour = CardColour(value);
    return Count(picture, from, to, [colour](glm::vec3 rgb) { return glm::distance(rgb, colour) < 0.1f; });
}

TEST_F(ClickedProgram, ACardClickedGoesToTheBarAndTheHomeButtonLeavesPlay) {
    const std::optional<Target> target = CardToClick();
    ASSERT_TRUE(target) << "no card of the still board in reach of a click";

    Start("--data '" + records.string() + "' --save '" + (folder.Path() / "save").string() +
          "' --size 540x960 --stats");
    windowId = VisibleWindow("Deckline");
    ASSERT_FALSE(windowId.empty()) << "the window did not show: " << ReadText(folder.Path() / "err");

    // Boxes around a point (pixels from the top left) as fractions of the window.
    const glm::vec2 size(windowSize);
    const glm::vec2 around{0.04f, 0.025f};
    const glm::vec2 card = target->onBoard / size;
    const glm::vec2 slot = target->inBar / size;
    const auto cardAt = [&](const Canvas2D& shot, glm::vec2 where) {
        return CardColoured(shot, where - around, where + around, target->value);
    };
    const int cardBox = static_cast<int>(around.x * around.y * 4.0f * size.x * size.y);

    // The board once dealt: the card's colour where the card lies, and the slot empty.
    const Canvas2D inGame =
        ShotUntil("in-game", 15.0, [&](const Canvas2D& shot) { return cardAt(shot, card) > cardBox / 4; });
    ASSERT_EQ(inGame.Width(), windowSize.x);
    ASSERT_EQ(inGame.Height(), windowSize.y);
    ASSERT_GT(cardAt(inGame, card), cardBox / 4) << "the card is not where the headless game has it";
    EXPECT_LT(cardAt(inGame, slot), cardBox / 20) << "the slot is taken before the click";
    // Not blank: the board's area holds cards of several colours, white figures among them.
    EXPECT_GT(Count(inGame, {0.0f, 0.25f}, {1.0f, 0.75f}, Bright), 500);
    int coloured = 0;
    for (const auto& entry : engine::EnumNames<EntityValue>::entries) {
        coloured += CardColoured(inGame, {0.0f, 0.1f}, {1.0f, 0.75f}, entry.value) > 300 ? 1 : 0;
    }
    EXPECT_GE(coloured, 2) << "cards of at least two values on the board";

    Click(target->onBoard);
    const Canvas2D inBar =
        ShotUntil("in-bar", 5.0, [&](const Canvas2D& shot) { return cardAt(shot, slot) > cardBox / 4; });
    EXPECT_GT(cardAt(inBar, slot), cardBox / 4) << "the card did not land in the bar";

    if (!hasHomeButton) {
        EXPECT_EQ(Stop(), 0) << ReadText(folder.Path() / "err");
        GTEST_SKIP() << "the in-game page has no GoHomeButton yet: the go-home click is not checked";
    }
    // The go-home button, top left, in the display band's first row.
    const glm::vec2 home = (glm::vec2(HudLayout::homeButtonPosition.x, -HudLayout::homeButtonPosition.y) +
                            HudLayout::roundButtonSize * 0.5f) *
                           (static_cast<float>(windowSize.x) / 1080.0f);
    const auto differing = [&inBar](const Canvas2D& shot) {
        int count = 0;
        for (int y = 0; y < shot.Height(); y += 2) {
            for (int x = 0; x < shot.Width(); x += 2) {
                const glm::vec3 a = glm::vec3(glm::vec4(shot.Pixel(x, y))) / 255.0f;
                const glm::vec3 b = glm::vec3(glm::vec4(inBar.Pixel(x, y))) / 255.0f;
                count += glm::distance(a, b) > 0.2f ? 1 : 0;
            }
        }
        return count;
    };
    const int quarterOfTheScreen = windowSize.x * windowSize.y / 16;
    Click(home);
    const Canvas2D homePage =
        ShotUntil("home", 5.0, [&](const Canvas2D& shot) { return differing(shot) > quarterOfTheScreen; });
    EXPECT_GT(differing(homePage), quarterOfTheScreen) << "the home page looks like the game in play";

    EXPECT_EQ(Stop(), 0) << ReadText(folder.Path() / "err");
    // The frame report, in the lines the benchmarks read: the first two, and when the first frame
    // was shown further down.
    const std::string out = ReadText(folder.Path() / "out");
    std::istringstream lines(out);
    std::string firstLine;
    std::string secondLine;
    std::getline(lines, firstLine);
    std::getline(lines, secondLine);
    long long shownAt = 0;
    const std::size_t shownLine = out.find("first frame shown at: ");
    ASSERT_NE(shownLine, std::string::npos) << out;
    EXPECT_EQ(std::sscanf(out.c_str() + shownLine, "first frame shown at: %lld ns", &shownAt), 1) << out;
    EXPECT_GT(shownAt, 0) << out;
    double ms = 0.0;
    double mean = 0.0;
    double worst = 0.0;
    int frames = 0;
    EXPECT_EQ(std::sscanf(firstLine.c_str(), "first frame: %lf ms", &ms), 1) << out;
    EXPECT_EQ(std::sscanf(secondLine.c_str(), "frame time: mean %lf ms, worst %lf ms over %d frames", &mean,
                          &worst, &frames),
              3)
        << out;
    EXPECT_GT(frames, 10) << out;
    EXPECT_LE(mean, worst) << out;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "save" / "progress.db"));
}

// A window of this test's own, somewhere else on the screen, for the game's window to lose the
// focus to.
class OtherWindow {
public:
    OtherWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            video_ = true;
            window_ = SDL_CreateWindow("Elsewhere", 700, 40, 240, 120, SDL_WINDOW_SHOWN);
        }
    }
    ~OtherWindow() {
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        if (video_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    bool Open() const { return window_ != nullptr; }

private:
    bool video_ = false;
    SDL_Window* window_ = nullptr;
};

// Pixels that differ between the same part of two pictures (fractions, top left first).
int Differing(const Canvas2D& a, const Canvas2D& b, glm::vec2 from, glm::vec2 to) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return -1;
    }
    int count = 0;
    for (auto y = static_cast<int>(from.y * static_cast<float>(a.Height()));
         y < static_cast<int>(to.y * static_cast<float>(a.Height())); ++y) {
        for (auto x = static_cast<int>(from.x * static_cast<float>(a.Width()));
             x < static_cast<int>(to.x * static_cast<float>(a.Width())); ++x) {
            count += a.Pixel(x, y) == b.Pixel(x, y) ? 0 : 1;
        }
    }
    return count;
}

TEST_F(ClickedProgram, AwayThePauseHoldsTheCountdownBehindThePausePageAndResumeGoesOn) {
    Start("--data '" + records.string() + "' --save '" + (folder.Path() / "save").string() +
          "' --size 540x960");
    windowId = VisibleWindow("Deckline");
    ASSERT_FALSE(windowId.empty()) << "the window did not show: " << ReadText(folder.Path() / "err");

    // The countdown's digits, top right; the pause page's Resume button, 300 units square, 70 units
    // above the middle of the screen (pixels from the top left).
    const glm::vec2 countdownFrom{0.6f, 0.0f};
    const glm::vec2 countdownTo{1.0f, 0.08f};
    const glm::vec2 size(windowSize);
    const float scale = size.x / 1080.0f;
    const glm::vec2 resume = size * 0.5f - glm::vec2(0.0f, 70.0f * scale);
    const glm::vec2 half = glm::vec2(150.0f * scale) / size;
    const auto resumeGreen = [&](const Canvas2D& shot) {
        return Count(shot, resume / size - half, resume / size + half, [](glm::vec3 rgb) {
            return rgb.g > 0.55f && rgb.g > rgb.r + 0.2f && rgb.g > rgb.b + 0.25f;
        });
    };
    const int resumeArea = static_cast<int>(150.0f * scale * 150.0f * scale * 3.14f);
    const auto shown = [&](const Canvas2D& shot) { return resumeGreen(shot) > resumeArea / 2; };
    const auto ticking = [&](const Canvas2D& before) {
        return [&, before](const Canvas2D& shot) {
            return Differing(before, shot, countdownFrom, countdownTo) > 20;
        };
    };

    // In play, the countdown ticks; the game's window has the focus.
    const Canvas2D first = ShotUntil("first", 15.0, [&](const Canvas2D& shot) {
        return Count(shot, countdownFrom, countdownTo, Bright) > 150;
    });
    ASSERT_GT(Count(first, countdownFrom, countdownTo, Bright), 150) << "no countdown in sight";
    std::system(("xdotool windowfocus --sync " + windowId).c_str());
    const Canvas2D playing = ShotUntil("playing", 4.0, ticking(first));
    ASSERT_GT(Differing(first, playing, countdownFrom, countdownTo), 20) << "the countdown does not run";
    EXPECT_FALSE(shown(playing));

    // Away: another window takes the focus. The pause page comes, and the countdown stands.
    {
        OtherWindow elsewhere;
        ASSERT_TRUE(elsewhere.Open()) << SDL_GetError();
        const std::string other = VisibleWindow("Elsewhere");
        ASSERT_FALSE(other.empty());
        std::system(("xdotool windowfocus --sync " + other).c_str());
        const Canvas2D away = ShotUntil("away", 5.0, shown);
        ASSERT_TRUE(shown(away)) << "no pause page with the focus elsewhere";
        usleep(2500000);
        EXPECT_EQ(Differing(away, Shot("still-away"), countdownFrom, countdownTo), 0)
            << "the countdown ran while the player was away";

        // Back: still paused, nothing moved.
        std::system(("xdotool windowfocus --sync " + windowId).c_str());
        usleep(1500000);
        const Canvas2D back = Shot("back");
        EXPECT_TRUE(shown(back)) << "coming back resumed without the player";
        EXPECT_EQ(Differing(away, back, {0.0f, 0.0f}, {1.0f, 1.0f}), 0) << "something moved behind the pause";
    }

    // A click on Resume: the page goes and the countdown runs on.
    Click(resume);
    const Canvas2D resumed = ShotUntil("resumed", 5.0, [&](const Canvas2D& shot) { return !shown(shot); });
    EXPECT_FALSE(shown(resumed)) << "Resume did not close the pause page";
    const Canvas2D onwards = ShotUntil("onwards", 4.0, ticking(resumed));
    EXPECT_GT(Differing(resumed, onwards, countdownFrom, countdownTo), 20)
        << "the countdown stands after Resume";

    // Hidden as a minimised window is, and shown again: paused; Escape goes on without closing.
    std::system(("xdotool windowunmap --sync " + windowId + " windowmap --sync " + windowId).c_str());
    const Canvas2D hidden = ShotUntil("hidden", 5.0, shown);
    EXPECT_TRUE(shown(hidden)) << "no pause page after the window was hidden";
    std::system(("xdotool key --window " + windowId + " Escape").c_str());
    const Canvas2D escaped = ShotUntil("escaped", 5.0, [&](const Canvas2D& shot) { return !shown(shot); });
    EXPECT_FALSE(shown(escaped)) << "Escape did not resume";
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "Escape closed the window";

    EXPECT_EQ(Stop(), 0) << "the program ended before it was asked to: " << ReadText(folder.Path() / "err");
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
        options.pictureCache.clear(); // the player's cache folder is not the tests' to fill
        ASSERT_TRUE(window.Open(options));
        window.UseCamera(game_->GameCameraHandle());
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

    void Click(Uint32 type, glm::vec2 screen) { testing_sdl::PushClick(window.GetWindow(), type, screen); }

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
        // The first level's tutorial holds the board back, beyond the far end, until it is
        // tapped away.
        if (engine::SceneObject* overlay = game_->Pages().tutorial->CurrentFtue()) {
            if (auto* ftue = overlay->GetComponent<FtueBase>(); ftue != nullptr && ftue->AnimationDone()) {
                ftue->OnTutClicked();
            }
        }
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
