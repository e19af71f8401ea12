// The praise picture at every match: a random picture never shown twice in a row, and the
// trigger "Play" on its animation; a set of fewer than two pictures still ends its draw.
#include "game/hud/InGameFeedbackText.h"

#include "engine/media/Animator.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/Channels.h"
#include "tests/support/GameSceneTest.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Raises the match event on a praise component and checks which picture its image shows and
// whether its animator received the trigger. Build makes a complete object from a list of
// pictures, and the tests raise the event directly, with no board or match behind it. One test
// looks at a long run of draws, the other at sets too small to offer a different picture.
class InGameFeedbackTextTest : public GameSceneTest {
protected:
    void Build(std::vector<std::string> sprites) {
        engine::SceneObject& object = Scene().CreateObject("Praise", nullptr, false);
        image = &object.AddComponent<engine::Image>();
        // A picture outside every set, so the empty set can be seen to leave the image as it was.
        image->SetPicture("authored");
        animator = &object.AddComponent<engine::Animator>();
        feedback = &object.AddComponent<InGameFeedbackText>();
        feedback->animator = object.GetHandle(animator);
        feedback->imageToChange = object.GetHandle(image);
        feedback->sprites = std::move(sprites);
        object.SetActive(true);
    }

    // Each Build points these at the newest object; they must not be used between FlushDestroyed
    // and the next Build.
    engine::Image* image = nullptr;
    engine::Animator* animator = nullptr;
    InGameFeedbackText* feedback = nullptr;
};

TEST_F(InGameFeedbackTextTest, EveryMatchShowsAnotherPictureThanTheLastAndPlays) {
    // A fixed seed repeats the same draws on every run, so the count check below cannot fail by
    // chance.
    engine::Random::Seed(7);
    Build({"praise_nice", "praise_great", "praise_perfect"});
    std::map<std::string, int> shown;
    std::string previous;
    for (int match = 0; match < 300; ++match) {
        InGameFeedbackText::ShowSpriteFeedback.Raise();
        ASSERT_NE(image->Picture(), previous) << "match " << match;
        ASSERT_TRUE(animator->ConsumeTrigger("Play")) << "match " << match;
        ASSERT_EQ(feedback->LastShownSprite(), image->Picture());
        previous = image->Picture();
        ++shown[previous];
    }
    EXPECT_EQ(shown.size(), 3u);
    for (const auto& [picture, count] : shown) {
        // 300 matches over 3 pictures average 100 each, and 60 leaves room for uneven draws.
        EXPECT_GT(count, 60) << picture << " is drawn far less than a third of the time";
    }
}

TEST_F(InGameFeedbackTextTest, FewerThanTwoPicturesShowWhatThereIsInsteadOfDrawingForever) {
    struct Case {
        std::vector<std::string> sprites;
        std::string picture; // shown after each match
        bool plays;
    };
    const std::vector<Case> cases{
        {{"praise_nice"}, "praise_nice", true},
        {{"praise_nice", "praise_nice"}, "praise_nice", true},
        {{}, "authored", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.sprites));
        Build(c.sprites);
        for (int match = 0; match < 3; ++match) {
            InGameFeedbackText::ShowSpriteFeedback.Raise();
            EXPECT_EQ(image->Picture(), c.picture);
            EXPECT_EQ(animator->ConsumeTrigger("Play"), c.plays);
        }
        // The event is static and shared, so the old component must be gone before the next case
        // raises it.
        Scene().Destroy(feedback->Object());
        Scene().FlushDestroyed();
    }
}

} // namespace
