// The lives display: icons made per level, lost from the right with a push back of the board,
// the death when none is left, and the lives reported at a win.
#include "engine/input/InputSystem.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/levels/LevelData.h"
#include "game/rules/LifeManager.h"
#include "tests/support/GameSceneTest.h"

#include <algorithm>
#include <cstddef>
#include <fmt/core.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;

constexpr glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};

// A lives row on an interface surface: 80-unit icons from the pool, laid out left to right by
// the row. Records what the display raises, with the icons lit at that moment.
class LivesTest : public GameSceneTest {
protected:
    LivesTest() {
        pool.RegisterTemplate("LifeIcon", [](engine::Scene& scene) -> SceneObject& {
            SceneObject& icon = scene.CreateObject("LifeIcon", nullptr, false);
            icon.AddComponent<engine::RectTransform>().SetSizeOffset({80.0f, 80.0f});
            icon.AddComponent<engine::Image>().SetColor({0.2f, 0.3f, 0.4f, 1.0f});
            return icon;
        });
        SceneObject& surface = Scene().CreateObject("Hud");
        surface.AddComponent<engine::Canvas>();
        surface.AddComponent<engine::RectTransform>();
        display.AddComponent<engine::RectTransform>().SetSizeOffset({600.0f, 100.0f});
        display.AddComponent<engine::HorizontalLayout>().SetSpacing(10.0f);
        display.GetTransform().SetParent(&surface.GetTransform(), false);
        lives.lifeIconTemplate = "LifeIcon";
        display.SetActive(true);

        listening.Add(GridScrollingEvents::SetRewind, this, [this](float time, float speed) {
            events.push_back(fmt::format("rewind {0} {1}, {2} lit", time, speed, lives.ActiveLifeCount()));
        });
        listening.Add(LifeManager::Death, this, [this] {
            events.push_back(fmt::format("death, {0} icons out", pool.CountInUse("LifeIcon")));
        });
        listening.Add(LevelControllerEvents::SetFinalScore, this,
                      [this](int livesLeft, const LevelData* level) {
                          events.push_back(fmt::format("final score {0} for {1}", livesLeft, level->Name()));
                      });
    }

    void TearDown() override {
        listening.RemoveAll();
        GameSceneTest::TearDown();
    }

    engine::Image& Icon(std::size_t i) const { return *lives.LifeList().at(i).Get(); }
    float Left(std::size_t i) const {
        return Icon(i).Object().GetComponent<engine::RectTransform>()->ScreenRect().min.x;
    }
    // The icons' colours, left to right as laid out, after a frame for the row to catch up.
    std::vector<glm::vec4> ColoursOnScreen() {
        Step();
        std::vector<glm::vec4> colours;
        for (std::size_t i = 0; i < lives.LifeList().size(); ++i) {
            if (i > 0) {
                EXPECT_LT(Left(i - 1), Left(i)) << "icon " << i << " is not right of the one before";
            }
            colours.push_back(Icon(i).Color());
        }
        return colours;
    }
    std::size_t Built() const { return pool.CountFree("LifeIcon") + pool.CountInUse("LifeIcon"); }

    engine::InputSystem& input = Scene().AddSystem<engine::InputSystem>();
    engine::UiSystem& ui = Scene().AddSystem<engine::UiSystem>(Scene(), input);
    engine::TweenSystem& tweens = Scene().AddSystem<engine::TweenSystem>(Scene());
    engine::ObjectPool& pool = Scene().AddSystem<engine::ObjectPool>(Scene());
    SceneObject& display = Scene().CreateObject("Lives", nullptr, false);
    LifeManager& lives = display.AddComponent<LifeManager>();
    std::vector<std::string> events;
    Subscriptions listening;
};

TEST_F(LivesTest, ThreeLossesGreyTheIconsFromTheRightAndTheThirdIsDeath) {
    LifeManager::InitLife.Raise(3);
    ASSERT_EQ(lives.LifeList().size(), 3u);
    EXPECT_EQ(ColoursOnScreen(), (std::vector{white, white, white}));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Icon(i).GetTransform().Parent(), &display.GetTransform());
    }

    // The first loss pushes the board back before the icon goes grey, and the icon punches and
    // settles back at its own scale; the others do not move.
    LimitWallEvents::CardOutOfBound.Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"rewind 2 3, 3 lit"}));
    EXPECT_EQ(ColoursOnScreen(), (std::vector{white, white, grey}));
    float widest = 0.0f;
    for (int f = 0; f < 30; ++f) {
        widest = std::max(widest, Icon(2).GetTransform().LocalScale().x);
        EXPECT_EQ(Icon(0).GetTransform().LocalScale(), glm::vec3(1.0f));
        Step();
    }
    EXPECT_GT(widest, 1.5f);
    EXPECT_EQ(Icon(2).GetTransform().LocalScale(), glm::vec3(1.0f));

    LimitWallEvents::CardOutOfBound.Raise();
    EXPECT_EQ(ColoursOnScreen(), (std::vector{white, grey, grey}));

    // The third loss takes every icon away before Death is heard.
    LimitWallEvents::CardOutOfBound.Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"rewind 2 3, 3 lit", "rewind 2 3, 2 lit", "rewind 2 3, 1 lit",
                                                "death, 0 icons out"}));
    EXPECT_TRUE(lives.LifeList().empty());
    EXPECT_EQ(pool.CountFree("LifeIcon"), 3u);
}

TEST_F(LivesTest, TheNextLevelRelightsTheIconsInTheirPlaces) {
    LifeManager::InitLife.Raise(3);
    Step();
    LimitWallEvents::CardOutOfBound.Raise();

    // The old icons come back lit and in the order they are laid out; one more is built.
    LifeManager::InitLife.Raise(4);
    EXPECT_EQ(Built(), 4u);
    EXPECT_EQ(ColoursOnScreen(), (std::vector{white, white, white, white}));
    LimitWallEvents::CardOutOfBound.Raise();
    EXPECT_EQ(ColoursOnScreen(), (std::vector{white, white, white, grey}));

    // A death in the frame of a punch, then a new level at once: the punch does not follow the
    // icon out of the pool.
    LimitWallEvents::CardOutOfBound.Raise();
    LimitWallEvents::CardOutOfBound.Raise();
    LimitWallEvents::CardOutOfBound.Raise();
    ASSERT_TRUE(lives.LifeList().empty());
    LifeManager::InitLife.Raise(2);
    EXPECT_EQ(Built(), 4u);
    for (int f = 0; f < 30; ++f) {
        Step();
        EXPECT_EQ(Icon(0).GetTransform().LocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(Icon(1).GetTransform().LocalScale(), glm::vec3(1.0f));
    }
    EXPECT_EQ(ColoursOnScreen(), (std::vector{white, white}));
}

TEST_F(LivesTest, ALossWithNoLifeLitIsDeathAtOnce) {
    // A level of no lives: nothing to show, and the first card at the line kills.
    LifeManager::InitLife.Raise(0);
    EXPECT_TRUE(lives.LifeList().empty());
    EXPECT_TRUE(events.empty());
    LimitWallEvents::CardOutOfBound.Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"rewind 2 3, 0 lit", "death, 0 icons out"}));

    // Once dead, a further loss is another death (the level has ended by then).
    events.clear();
    LifeManager::InitLife.Raise(1);
    LimitWallEvents::CardOutOfBound.Raise();
    LimitWallEvents::CardOutOfBound.Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"rewind 2 3, 1 lit", "death, 0 icons out",
                                                "rewind 2 3, 0 lit", "death, 0 icons out"}));
}

TEST_F(LivesTest, TheLivesLeftAtAWinAreTheFinalScore) {
    const LevelData level("Level_03");
    for (int lost = 0; lost <= 3; ++lost) {
        SCOPED_TRACE(lost);
        LifeManager::InitLife.Raise(3);
        for (int i = 0; i < lost; ++i) {
            LimitWallEvents::CardOutOfBound.Raise();
        }
        events.clear();
        LifeManager::SetLifeScore.Raise(&level);
        EXPECT_EQ(events, (std::vector{fmt::format("final score {0} for Level_03", 3 - lost)}));
        // The icons stay on screen at a win.
        EXPECT_EQ(lives.LifeList().size(), lost < 3 ? 3u : 0u);
    }
}

TEST(LifeColours, EqualWhenTheSquaredDifferencesSumBelowTheTolerance) {
    const struct {
        glm::vec4 other;
        bool equal;
    } cases[] = {
        {white, true},
        {{1.0f, 1.0f, 1.0f - 6e-6f, 1.0f}, true},                          // 3.6e-11 in all
        {{1.0f - 6e-6f, 1.0f - 6e-6f, 1.0f - 6e-6f, 1.0f - 6e-6f}, false}, // 1.44e-10 in all
        {{1.0f, 1.0f, 1.0f, 1.0f - 2e-5f}, false},
        {grey, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LifeManager::ColorsEqual(white, c.other), c.equal)
            << c.other.r << " " << c.other.g << " " << c.other.b << " " << c.other.a;
    }
}

} // namespace
