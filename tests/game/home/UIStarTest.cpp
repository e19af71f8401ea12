// Stars: a row showing a level's stars, and a single star's pop-up as the win page plays it.
#include "game/home/UIStar.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/home/UIStarsView.h"
#include "tests/support/GameSceneTest.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

// Drives three UIStar objects, both through the UIStarsView that holds them and one by one, and
// reads the result from their pictures. The row starts inactive and is switched on once the images
// and handles are set. Row turns the two pictures of each star into a word, which the tests
// compare after UpdateStars, Hide, Reset, SetOnImage or ShowAnimated. The animated show also needs
// the tween system and Step to move time on.
class UIStarTest : public GameSceneTest {
protected:
    UIStarTest() {
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& object = Scene().CreateObject("Star", &row.GetTransform());
            auto& star = object.AddComponent<UIStar>();
            star.offImage = object.GetHandle(&object.AddComponent<engine::Image>());
            engine::SceneObject& on = Scene().CreateObject("On", &object.GetTransform());
            star.onImage = on.GetHandle(&on.AddComponent<engine::Image>());
            stars.push_back(&star);
            view.starControllers.push_back(object.GetHandle(&star));
        }
        row.SetActive(true); // the stars wake wired
    }

    // Each star as "lit", "unlit" or "hidden".
    std::vector<std::string> Row() const {
        std::vector<std::string> shown;
        for (const UIStar* star : stars) {
            const bool on = star->onImage->Enabled();
            const bool off = star->offImage->Enabled();
            // A star lit by the row has both pictures on. "lit alone" means the lit picture is on
            // without the unlit one, which is what SetOnImage(true) leaves after a Hide.
            shown.push_back(on && off ? "lit" : on ? "lit alone" : off ? "unlit" : "hidden");
        }
        return shown;
    }

    // Members are initialised in this order and before the constructor body, so the row and its
    // view exist by the time the stars are added.
    engine::TweenSystem& tweens = Scene().AddSystem<engine::TweenSystem>(Scene());
    engine::SceneObject& row = Scene().CreateObject("Row", nullptr, false);
    UIStarsView& view = row.AddComponent<UIStarsView>();
    std::vector<UIStar*> stars;
};

TEST_F(UIStarTest, TheRowLightsTheFirstStarsAndShowsTheRestUnlit) {
    // A count of 5 is more than the row has and lights all three; the 1 after it shows that stars
    // lit earlier go out again.
    const struct {
        int count;
        std::vector<std::string> row;
    } cases[] = {
        {0, {"unlit", "unlit", "unlit"}}, {2, {"lit", "lit", "unlit"}},   {3, {"lit", "lit", "lit"}},
        {5, {"lit", "lit", "lit"}},       {1, {"lit", "unlit", "unlit"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.count);
        view.Hide(); // whatever came before
        view.UpdateStars(each.count);
        EXPECT_THAT(Row(), ElementsAreArray(each.row));
    }
    view.Hide();
    EXPECT_THAT(Row(), ElementsAreArray({"hidden", "hidden", "hidden"}));
}

TEST_F(UIStarTest, AStarResetsAndSwitchesItsLitPictureAlone) {
    view.UpdateStars(3);
    stars[0]->Reset();
    // Turns off the lit picture and leaves the unlit one on, so here it ends up looking the same
    // as the Reset before it.
    stars[1]->SetOnImage(false);
    EXPECT_THAT(Row(), ElementsAreArray({"unlit", "unlit", "lit"}));
    view.Hide();
    stars[2]->SetOnImage(true);
    EXPECT_THAT(Row(), ElementsAreArray({"hidden", "hidden", "lit alone"}));
}

TEST_F(UIStarTest, TheAnimatedShowPopsTheStarFromNothingPastItsSizeAndBack) {
    view.Hide();
    UIStar& star = *stars[0];
    star.ShowAnimated(true);
    EXPECT_EQ(Row()[0], "lit alone") << "the unlit picture is left as it was";
    // The scale is zero at once, before any frame has run, so the star does not flash at full
    // size.
    EXPECT_EQ(star.Object().GetTransform().LocalScale(), glm::vec3(0.0f));

    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) { // the half second of its apparition time
        Step();
        largest = std::max(largest, star.Object().GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.05f) << "an out-back ease overshoots";
    // Compared exactly: the tween has to end on one itself and not merely near it, and then no
    // longer counts as live.
    EXPECT_EQ(star.Object().GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(tweens.LiveCount(), 0u);

    stars[1]->apparitionTime = 1.0f;
    // Showing a star as not earned still gives a tween, with the time set on that star. The lit
    // picture stays off, and as Hide had turned off the unlit one too, nothing is seen.
    const engine::Tween unlit = stars[1]->ShowAnimated(false);
    EXPECT_FLOAT_EQ(unlit.Duration(), 1.0f);
    EXPECT_EQ(Row()[1], "hidden");
}

} // namespace
