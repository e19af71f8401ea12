// The screen during play at the three window sizes the game is made for, measured through the
// cameras as a player's screen shows it: the display band across the top holds every element
// of the display on its solid backing, the board's cards never reach into the band or down to
// the bar's tray, and on every shipped level a card reaching the line is wide enough to read
// and tap.
#include "app/BoardFraming.h"
#include "app/GamePages.h"
#include "app/HudLayout.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/home/HomeLevelSelector.h"
#include "game/hud/CompletionSlider.h"
#include "game/hud/DebugLevelName.h"
#include "game/hud/FtueBase.h"
#include "game/hud/FtueContainer.h"
#include "game/hud/HardLevelAnnouncerUI.h"
#include "game/hud/InGameProgressionUI.h"
#include "game/hud/LevelName.h"
#include "game/hud/LevelNumberUI.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataContainer.h"
#include "game/levels/LevelLoader.h"
#include "game/rules/GameTimer.h"
#include "game/rules/LifeManager.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/UIGameStatePage.h"
#include "tests/support/PlaySceneTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/core.h>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct WindowCase {
    glm::ivec2 pixels;
    float narrowestCard; // pixels, for the card nearest the line
};
constexpr std::array<WindowCase, 3> windows{
    {{{1080, 1920}, 90.0f}, {{540, 960}, 45.0f}, {{1920, 1080}, 70.0f}}};

// A card lies on the floor 2.4 wide and 3.2 long (app/GamePictures.h); turned any way, it stays
// within its half-diagonal of its centre, and it is at most this high.
constexpr float cardHalfWidth = 1.2f;
constexpr float cardReach = 2.0f;
constexpr float cardHeight = 0.3f;
// The bar's tray reaches this far toward the board from the bar's middle (app/GamePictures.cpp).
constexpr float trayHalfDepth = 1.9f;

std::string Describe(const engine::Rect& rect) {
    return fmt::format("({:.0f}, {:.0f})-({:.0f}, {:.0f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class ScreenLayoutTest : public PlaySceneTest {
protected:
    void UseWindow(glm::ivec2 pixels) {
        Game().Input().SetScreenSize(pixels);
        Game().GameCamera().SetViewport(pixels.x, pixels.y);
        Game().InterfaceCamera().SetViewport(pixels.x, pixels.y);
        Step();
    }

    glm::vec2 Screen() const {
        return {static_cast<float>(game().GameCamera().PixelWidth()),
                static_cast<float>(game().GameCamera().PixelHeight())};
    }
    // The lower edge of the band's backing, pixels from the bottom of the screen.
    float BandBottom() { return Backing().ScreenRect().min.y; }
    engine::RectTransform& Backing() {
        return *Game().Pages().hud.backing->GetComponent<engine::RectTransform>();
    }

    // Everything the band shows, by name, with its place on the screen.
    std::vector<std::pair<std::string, engine::Rect>> HudElements() {
        const GamePages& pages = Game().Pages();
        const auto rectOf = [](const engine::SceneObject& object) {
            return object.GetComponent<engine::RectTransform>()->ScreenRect();
        };
        return {
            {"home button", rectOf(*pages.goHome)},
            {"restart button", rectOf(*pages.restart)},
            {"lives", rectOf(Game().Lives().Object())},
            {"countdown", rectOf(Game().Countdown().Object())},
            {"level caption", rectOf(pages.hud.levelName->Object())},
            {"debug caption", rectOf(pages.hud.debugName->Object())},
            {"progression strip", rectOf(pages.hud.progression->Object())},
            {"level number", rectOf(pages.hud.levelNumber->Object())},
            {"completion bar", rectOf(pages.hud.completion->Object())},
        };
    }
    // Where a third round button would go beside restart.
    engine::Rect SpareButton() {
        const float scale = Game().Ui().CanvasScale();
        const glm::vec2 topLeft{HudLayout::spareButtonPosition.x * scale,
                                Screen().y + HudLayout::spareButtonPosition.y * scale};
        const glm::vec2 size = HudLayout::roundButtonSize * scale;
        return {{topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}};
    }

    // The cards on the board (not in the bar, not in flight).
    std::vector<Item*> CardsInPlay() {
        std::vector<Item*> cards;
        for (const KV::Grid::GridCell* cell : Game().Grid().Cells()) {
            Item* card = nullptr;
            if (cell != nullptr && cell->GetEntity(card) && !card->inInventory && !card->IsFlying()) {
                cards.push_back(card);
            }
        }
        return cards;
    }
    // The screen box that holds a card however it is turned.
    engine::Rect CardBox(const Item& card) {
        const glm::vec3 centre = card.GetTransform().Position();
        engine::Rect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (float dx : {-cardReach, cardReach}) {
            for (float dz : {-cardReach, cardReach}) {
                for (float y : {0.0f, cardHeight}) {
                    const glm::vec3 at =
                        Game().GameCamera().WorldToScreenPoint(centre + glm::vec3(dx, y, dz));
                    box.min = glm::min(box.min, glm::vec2(at));
                    box.max = glm::max(box.max, glm::vec2(at));
                }
            }
        }
        return box;
    }
    // How wide the card shows lying square across its lane where it is, pixels.
    float CardWidth(const Item& card) {
        const glm::vec3 centre = card.GetTransform().Position();
        const glm::vec3 left =
            Game().GameCamera().WorldToScreenPoint(centre - glm::vec3(cardHalfWidth, 0.0f, 0.0f));
        const glm::vec3 right =
            Game().GameCamera().WorldToScreenPoint(centre + glm::vec3(cardHalfWidth, 0.0f, 0.0f));
        return right.x - left.x;
    }
    // The top of the bar's tray on the screen, pixels from the bottom.
    float TrayTop() {
        const glm::vec3 bar = Game().Inventory().GetTransform().Position();
        return Game().GameCamera().WorldToScreenPoint(bar + glm::vec3(0.0f, 0.0f, trayHalfDepth)).y;
    }

    // The first level's tutorial stops the board until it is tapped away: tap it once it is up.
    void DismissTutorial() {
        if (engine::SceneObject* overlay = Game().Pages().tutorial->CurrentFtue()) {
            auto* ftue = overlay->GetComponent<FtueBase>();
            if (ftue != nullptr && ftue->AnimationDone() && !dismissed_) {
                ftue->OnTutClicked();
                dismissed_ = true;
            }
        } else {
            dismissed_ = false;
        }
    }
    bool dismissed_ = false;

    const GameScene& game() const { return const_cast<ScreenLayoutTest*>(this)->Game(); }
};

TEST_F(ScreenLayoutTest, TheBandHoldsTheDisplayOnASolidBackingAtEverySize) {
    LoadLevel("Level_07");
    for (const WindowCase& window : windows) {
        SCOPED_TRACE(fmt::format("{}x{}", window.pixels.x, window.pixels.y));
        UseWindow(window.pixels);
        const glm::vec2 screen = Screen();
        // Across the whole width, from the top, as high as the framing keeps clear.
        const engine::Rect backing = Backing().ScreenRect();
        EXPECT_FLOAT_EQ(backing.min.x, 0.0f);
        EXPECT_FLOAT_EQ(backing.max.x, screen.x);
        EXPECT_FLOAT_EQ(backing.max.y, screen.y);
        EXPECT_NEAR(screen.y - backing.min.y, BoardFraming::BandShare(screen) * screen.y, 0.5f);
        // Solid, and drawn first on the page: under every element, over the board.
        const auto* picture = Game().Pages().hud.backing->GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->Color().a, 1.0f);
        EXPECT_EQ(Game().Pages().inGame->Object().GetTransform().Children().front(),
                  &Game().Pages().hud.backing->GetTransform());

        const auto elements = HudElements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const auto& [name, rect] = elements[i];
            EXPECT_GE(rect.min.x, 0.0f) << name << " " << Describe(rect);
            EXPECT_LE(rect.max.x, screen.x) << name << " " << Describe(rect);
            EXPECT_LE(rect.max.y, screen.y) << name << " " << Describe(rect);
            EXPECT_GE(rect.min.y, backing.min.y) << name << " reaches below the band: " << Describe(rect);
            EXPECT_FALSE(Overlap(rect, SpareButton())) << name << " takes the room kept for a third button";
            for (std::size_t j = i + 1; j < elements.size(); ++j) {
                EXPECT_FALSE(Overlap(rect, elements[j].second))
                    << name << " " << Describe(rect) << " overlaps " << elements[j].first << " "
                    << Describe(elements[j].second);
            }
        }
        EXPECT_TRUE(Overlap(SpareButton(), backing)) << "the room for a third button lies in the band";
    }
}

TEST_F(ScreenLayoutTest, TheHiddenDisplayElementsAreBuiltAsTheGameLeavesThem) {
    const LevelData& level = LoadLevel("Level_07");
    Step();
    const InGameHud& hud = Game().Pages().hud;
    // The progression strip keeps the look it was built with: five markers 1 to 5.
    ASSERT_EQ(hud.progression->Elements().size(), static_cast<std::size_t>(HudLayout::progressionMarkers));
    EXPECT_TRUE(hud.progression->Object().ActiveInHierarchy());
    EXPECT_EQ(hud.levelNumber->Label()->GetText(), "Level");
    EXPECT_EQ(Game().Pages().hud.debugName->Object().GetComponent<engine::Text>()->GetText(), level.Name());
    // The notice is there, shrunk away and letting every touch through.
    EXPECT_FALSE(hud.hardLevel->Visible());
    EXPECT_EQ(hud.hardLevel->GetTransform().LocalScale(), glm::vec3(0.0f));
    const glm::vec2 middle = Screen() * 0.5f;
    EXPECT_FALSE(Game().Ui().IsOverInterface(middle)) << "the hidden notice catches a touch on the board";
}

// The levels tab: the play button under the list in a tall window, beside it in a wide one,
// where the list takes the height the button leaves.
TEST_F(ScreenLayoutTest, TheLevelsTabPutsThePlayButtonBesideTheListInAWideWindow) {
    for (const WindowCase& window : windows) {
        SCOPED_TRACE(fmt::format("{}x{}", window.pixels.x, window.pixels.y));
        UseWindow(window.pixels);
        const HomeLevelList& home = Game().Pages().levels;
        const engine::Rect list = home.list->Object().GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Rect play =
            home.playButton->Object().GetComponent<engine::RectTransform>()->ScreenRect();
        const glm::vec2 screen = Screen();
        EXPECT_FALSE(Overlap(list, play)) << Describe(list) << " and " << Describe(play);
        EXPECT_GE(play.min.x, 0.0f);
        EXPECT_LE(play.max.x, screen.x);
        if (window.pixels.x > window.pixels.y) {
            EXPECT_GT(play.min.x, list.Center().x) << "beside the list";
            EXPECT_LT(play.min.y, list.Center().y) << "half-way up";
            EXPECT_GT(play.max.y, list.Center().y) << "half-way up";
        } else {
            EXPECT_LE(play.max.y, list.min.y) << "under the list";
        }
    }
}

TEST_F(ScreenLayoutTest, EveryShippedLevelShowsWideCardsClearOfTheBandAndTheBar) {
    std::string table = "level     ";
    for (const WindowCase& window : windows) {
        table += fmt::format("{:>11}", fmt::format("{}x{}", window.pixels.x, window.pixels.y));
    }
    table += "\n";
    const LevelDataContainer& levels = Game().Levels().MainLevels();
    std::vector<std::string> rows(static_cast<std::size_t>(levels.Count()));
    for (const WindowCase& window : windows) {
        UseWindow(window.pixels);
        for (int index = 0; index < levels.Count(); ++index) {
            const LevelData& level = *levels.GetLevelData(index);
            SCOPED_TRACE(fmt::format("{} at {}x{}", level.Name(), window.pixels.x, window.pixels.y));
            Game().Loader().LoadLevel(&level);
            Step();
            const float farEnd = level.HeightSpacing() * (static_cast<float>(level.Height()) - 0.5f);
            // The board rides in until its front card is within half a row of the line.
            Item* front = nullptr;
            int badFrames = 0;
            for (int step = 0; step < 20 * 120 && front == nullptr; ++step) {
                Scene().Step(1.0f / 20.0f);
                DismissTutorial();
                const float bandBottom = BandBottom();
                const float trayTop = TrayTop();
                for (Item* card : CardsInPlay()) {
                    const float depth = card->GetTransform().Position().z;
                    const engine::Rect box = CardBox(*card);
                    // A card within the board as framed lies between the band and the tray;
                    // one still riding in beyond the far end may be under the backing.
                    if (depth + cardReach <= farEnd && (box.max.y > bandBottom || box.min.y < trayTop) &&
                        badFrames++ < 3) {
                        ADD_FAILURE()
                            << "a card at depth " << depth << " shows at " << Describe(box)
                            << ", the band starts at " << bandBottom << " and the tray at " << trayTop;
                    }
                    if (box.min.y < trayTop && badFrames++ < 3) {
                        ADD_FAILURE() << "a card reaches the tray: " << Describe(box);
                    }
                    if (depth <= level.HeightSpacing() * 0.5f &&
                        (front == nullptr || depth < front->GetTransform().Position().z)) {
                        front = card;
                    }
                }
            }
            ASSERT_NE(front, nullptr) << "no card came near the line in two minutes";
            const float width = CardWidth(*front);
            EXPECT_GE(width, window.narrowestCard);
            rows[static_cast<std::size_t>(index)] += fmt::format("{:>11.1f}", width);
        }
    }
    for (int index = 0; index < levels.Count(); ++index) {
        table += fmt::format("{:<10}", levels.GetLevelData(index)->Name()) +
                 rows[static_cast<std::size_t>(index)] + "\n";
    }
    // The measured widths, for the record.
    std::cout << "Width in pixels of the card nearest the line, as it comes within half a row of it:\n"
              << table;
}

} // namespace
