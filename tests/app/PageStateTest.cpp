// What the web page's tests read of the game: every place it gives, turned back into the
// screen point a touch there reaches, lands on what it names, on a phone's dense screen too.
#include "app/web/PageState.h"

#include "app/Bot.h"
#include "app/GamePages.h"
#include "engine/media/Camera.h"
#include "frontend/web/BrowserInput.h"
#include "game/cards/Item.h"
#include "tests/support/PlaySceneTest.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

using frontend::web::CanvasMetrics;
using frontend::web::CanvasToScreen;
using nlohmann::json;

TEST(ScreenToCanvas, UndoesTheTouchTranslation) {
    struct Case {
        const char* screen;
        CanvasMetrics metrics;
    };
    const Case cases[] = {
        {"one pixel per CSS pixel", {{540.0f, 960.0f}, {540, 960}}},
        {"a phone at three device pixels each", {{360.0f, 640.0f}, {1080, 1920}}},
        {"a fractional ratio", {{412.0f, 915.0f}, {1082, 2402}}},
        {"landscape", {{1920.0f, 1080.0f}, {1920, 1080}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        for (const glm::vec2 css : {glm::vec2(0.0f), glm::vec2(17.0f, 300.0f), c.metrics.cssSize - 1.0f}) {
            const glm::vec2 back = web::ScreenToCanvas(CanvasToScreen(css, c.metrics), c.metrics);
            EXPECT_NEAR(back.x, css.x, 1e-3f);
            EXPECT_NEAR(back.y, css.y, 1e-3f);
        }
    }
}

class PageStateTest : public PlaySceneTest {
protected:
    // The fixture's screen as the drawing buffer of a phone's canvas at three device pixels to a
    // CSS pixel.
    CanvasMetrics Phone() {
        const glm::ivec2 drawable(Game().GameCamera().PixelWidth(), Game().GameCamera().PixelHeight());
        // The size is turned to floats before the division; dividing the integers would drop the
        // fraction of a width that is no multiple of 3.
        return {glm::vec2(drawable) / 3.0f, drawable};
    }
    // A snapshot of one moment: after a tap or a step the places must be read anew.
    json State() { return json::parse(web::DescribePage(Game(), Phone())); }
    glm::vec2 ScreenAt(const json& place) {
        return CanvasToScreen({place.at("x").get<float>(), place.at("y").get<float>()}, Phone());
    }
};

TEST_F(PageStateTest, ATouchWhereACardIsSaidToBeTapsThatCard) {
    LoadLevel("Level_02");
    // The cards have to be at rest before the snapshot, or the places it gives would no longer
    // match the board.
    WaitForFlights();
    const json state = State();
    ASSERT_EQ(state.at("page"), "InGame");
    EXPECT_EQ(state.at("level").at("name"), "Level_02");
    // The key must be present and hold null, since at() throws on a missing one.
    EXPECT_EQ(state.at("tutorial"), nullptr);
    const json& cards = state.at("cards");
    ASSERT_FALSE(cards.empty());
    for (const json& card : cards) {
        const Item* under = Bot::CardUnder(Game(), ScreenAt(card));
        ASSERT_NE(under, nullptr) << card.dump();
        EXPECT_EQ(engine::NameOf(under->Value()), card.at("value").get<std::string>()) << card.dump();
        EXPECT_FALSE(under->inInventory) << card.dump();
    }
    EXPECT_TRUE(state.at("bar").at("cards").empty());

    TapScreen(ScreenAt(cards.front()));
    WaitForFlights();
    // Kept in a variable because `bar` refers into it; a reference into a temporary State() would
    // dangle.
    const json after = State();
    const json& bar = after.at("bar").at("cards");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar.front().at("value"), cards.front().at("value"));
    EXPECT_TRUE(bar.front().at("landed").get<bool>());
    // Compares pointers, so it must be the very card in the bar and not another of equal value.
    EXPECT_EQ(Bot::CardUnder(Game(), ScreenAt(bar.front())), BarCards().front());
}

TEST_F(PageStateTest, TheHomeButtonLeadsToTheLevelListWithItsLocks) {
    LoadLevel("Level_02");
    const json inPlay = State();
    // Stays null when no button is called home, which the assertion after the loop reports along
    // with the buttons found.
    json home;
    for (const json& button : inPlay.at("buttons")) {
        if (button.at("name") == "home") {
            home = button;
        }
    }
    ASSERT_FALSE(home.is_null()) << inPlay.at("buttons").dump();
    EXPECT_TRUE(inPlay.at("home").empty()) << "no level list is shown in play";

    TapScreen(ScreenAt(home));
    Step();
    const json state = State();
    ASSERT_EQ(state.at("page"), "Home");
    // Levels count from zero here, so just the first one is open.
    EXPECT_EQ(state.at("unlocked"), json::array({0}));
    std::map<int, bool> locked;
    for (const json& cell : state.at("home")) {
        locked[cell.at("level").get<int>()] = cell.at("locked").get<bool>();
    }
    // Checked before the lookups below: operator[] would add a missing level as false, and level 0
    // would pass as unlocked without being listed.
    ASSERT_TRUE(locked.contains(0) && locked.contains(1)) << state.at("home").dump();
    EXPECT_FALSE(locked[0]);
    EXPECT_TRUE(locked[1]);
}

} // namespace
