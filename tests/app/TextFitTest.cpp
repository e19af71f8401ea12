// Every text of every page, laid out with the real font exactly as the window draws it, lies
// inside its own box, inside the panel it is written on (clear of the panel's rim) and inside
// the screen, at a phone's size, a tall one and a landscape window; also while a panel grows in.
#include "app/GamePages.h"
#include "app/InGameHud.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/DatePicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"
#include "frontend/gl/FontLibrary.h"
#include "frontend/gl/TextLayout.h"
#include "game/home/PlayDailyPuzzleButton.h"
#include "game/hud/FtueBase.h"
#include "game/hud/FtueContainer.h"
#include "game/hud/LeaderboardPageManager.h"
#include "game/rules/LifeManager.h"
#include "game/ui/UIPagePopup.h"
#include "game/ui/UIPageSelector.h"
#include "tests/support/PlaySceneTest.h"

#include <algorithm>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

// How far the ink stays in from the edge of a panel drawn with a picture (its rim), units.
constexpr float rimClearance = 24.0f;
constexpr float tolerance = 1.0f; // pixels: placement is rounded to whole pixels

std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        path = at->Object().Name() + "/" + path;
    }
    return path;
}

std::string Show(const engine::Rect& rect) {
    return fmt::format("({:.1f}, {:.1f})-({:.1f}, {:.1f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.min.x >= outer.min.x - tolerance && inner.min.y >= outer.min.y - tolerance &&
           inner.max.x <= outer.max.x + tolerance && inner.max.y <= outer.max.y + tolerance;
}

// The nearest element above the text that draws something: the panel the text is written on.
const engine::Image* PanelOf(const engine::SceneObject& object) {
    for (const engine::Transform* at = object.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        const auto* image = at->Object().GetComponent<engine::Image>();
        if (image != nullptr && image->Enabled() && (!image->Picture().empty() || image->Color().a > 0.0f)) {
            return image;
        }
    }
    return nullptr;
}

class TextFitTest : public PlaySceneTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        ASSERT_TRUE(fonts.Open()) << "DejaVu Sans is installed by scripts/bootstrap";
        ASSERT_TRUE(Game().Input().SetScreenSize(GetParam()));
        Step();
    }

    // Checks every text drawn now; `moment` names what is on the screen. While a page slides in,
    // its texts ride along partly off the screen, within their panels.
    void CheckTexts(const std::string& moment, bool atRest = true) {
        const engine::UiSystem& ui = Game().Ui();
        const float canvasScale = ui.CanvasScale();
        const engine::Rect screen{{0.0f, 0.0f}, glm::vec2(GetParam())};
        std::vector<engine::UiSystem::DrawItem> items;
        ui.CollectDrawList(items);
        for (const engine::UiSystem::DrawItem& item : items) {
            const auto* text = dynamic_cast<const engine::Text*>(item.graphic);
            const glm::vec2 size = item.screenRect.Size();
            if (text == nullptr || text->GetText().empty() || text->Color().a * item.opacity <= 0.0f ||
                size.x <= 0.0f || size.y <= 0.0f) {
                continue;
            }
            ++checked_;
            seen_.insert(text->GetText());
            const frontend::PlacedText placed =
                frontend::PlaceText(fonts, *text, item.screenRect, item.scale, canvasScale);
            const engine::SceneObject& object = text->Object();
            const auto fail = [&](std::string_view what, const engine::Rect& outer) {
                failures_.push_back(fmt::format("{}: {} \"{}\" at {} px: ink {} {} {}", moment,
                                                PathOf(object), text->GetText(), placed.layout.pixelSize,
                                                Show(placed.ink), what, Show(outer)));
            };
            if (!placed.layout.fits) {
                fail("does not fit its box", item.screenRect);
            }
            if (!Inside(placed.ink, item.screenRect)) {
                fail("outside its box", item.screenRect);
            }
            // A text in a scroll view may be scrolled partly out of sight (and is cut there);
            // only the rest of the interface is held to the screen.
            const bool scrolled = !Inside(screen, item.clip);
            if (atRest && !scrolled && !Inside(placed.ink, screen)) {
                fail("outside the screen", screen);
            }
            if (const engine::Image* panel = PanelOf(object)) {
                const engine::UiFrame panelFrame = engine::FrameOf(panel->Object()).frame;
                engine::Rect inner = panelFrame.ScreenRect();
                if (!panel->Picture().empty()) {
                    const glm::vec2 rim = glm::abs(panelFrame.pixelsPerUnit) * rimClearance;
                    inner = {inner.min + rim, inner.max - rim};
                }
                if (!Inside(placed.ink, inner)) {
                    fail(fmt::format("outside its panel {}", PathOf(panel->Object())), inner);
                }
            }
        }
    }
    // Checks the texts at every frame for `seconds` as the page comes up, then at rest.
    void CheckWhile(const std::string& moment, float seconds) {
        for (int step = 0; step < static_cast<int>(seconds * 60.0f); ++step) {
            CheckTexts(fmt::format("{} (frame {})", moment, step), false);
            Step();
        }
        CheckTexts(moment);
    }
    void PressKey(engine::Key key) {
        Game().Input().QueueKeyDown(key);
        Step();
        Game().Input().QueueKeyUp(key);
    }
    void ExpectNoFailures() {
        std::string all;
        for (const std::string& failure : failures_) {
            all += failure + "\n";
        }
        EXPECT_TRUE(failures_.empty()) << failures_.size() << " texts do not fit:\n" << all;
    }

    frontend::FontLibrary fonts;
    int checked_ = 0;
    std::set<std::string> seen_;
    std::vector<std::string> failures_;
};

TEST_P(TextFitTest, EveryTextOfEveryPageLiesInsideItsPanelAndTheScreen) {
    // The first level's tutorial, growing in and standing.
    LoadLevel("Level_01");
    StepSeconds(1.8f);
    CheckWhile("tutorial", 1.0f);
    ASSERT_NE(Game().Pages().tutorial->CurrentFtue(), nullptr);
    EXPECT_TRUE(seen_.contains("Tap a card to send it to the bar"));

    // Play, with the HUD's caption, on the widest board.
    LoadLevel("Level_30");
    StepSeconds(1.0f);
    CheckTexts("play");

    // The information pages, one after the other.
    PressKey(engine::Key::O);
    for (std::size_t page = 0; page < Game().Pages().informationButtons.size(); ++page) {
        CheckWhile(fmt::format("information page {}", page + 1), 1.0f);
        Click(*Game().Pages().informationButtons[page]);
    }
    StepSeconds(1.0f);

    PressKey(engine::Key::Return);
    CheckWhile("win", 1.5f);
    EXPECT_TRUE(seen_.contains("Level complete!"));
    Click(*Game().Pages().winRestart);
    StepSeconds(1.0f);

    for (int life = 0; life < 3; ++life) {
        Game().Lives().OnRemoveLife();
    }
    CheckWhile("lose", 1.5f);
    Click(*Game().Pages().loseHome);

    CheckWhile("home, levels tab", 1.0f);
    // The daily puzzle's calendar, built into the home page though nothing opens it in play,
    // and the button captioned with a date.
    engine::DatePicker& calendar = *Game().Pages().dailyPuzzle.calendar;
    engine::DateTime date;
    date.year = 2026;
    date.month = 9; // the longest month's name
    date.day = 30;
    ASSERT_TRUE(calendar.Show({date, {}, {}, {}, {}, {}, {}}, {}));
    Game().Pages().dailyPuzzle.button->UpdateDate(date);
    CheckWhile("home with the calendar", 1.0f);
    EXPECT_TRUE(std::any_of(seen_.begin(), seen_.end(),
                            [](const std::string& text) { return text.find("2026") != std::string::npos; }));
    calendar.Hide();
    Click(Game().Pages().rankTabButton->Object());
    CheckWhile("rank tab with its first-visit popup", 1.0f);
    EXPECT_TRUE(seen_.contains("Climb the leaderboard"));
    Click(Game().Pages().rank.onboarding->closeButton.Get()->Object());
    CheckWhile("rank tab", 1.0f);

    EXPECT_GT(checked_, 100);
    ExpectNoFailures();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, TextFitTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920),
                                           glm::ivec2(1920, 1080)),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.x, size.param.y); });

} // namespace
