// The highlighted zone: a fade-in, then a pulse without end between full size and 0.97 and
// between the image's colour and the yellow, 0.75 s each way, until it is hidden.
#include "game/hud/HighlightZone.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/GameSceneTest.h"

#include <cmath>

namespace {

// Drives one highlighted zone through real tween frames and reads back its scale, its colour and
// the state of its two tweens. The fixture builds the zone with a transparent image and wakes it
// only once it is wired. The tests then move time on in fractions of a second, so each check lands
// inside or at the end of a fade or a pulse leg. Showing, hiding with a fade, hiding at once and
// resetting are covered.
constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

class HighlightZoneTest : public GameSceneTest {
protected:
    HighlightZoneTest() {
        Scene().AddSystem<engine::TweenSystem>(Scene());
        engine::SceneObject& object = Scene().CreateObject("Zone", nullptr, false);
        image = &object.AddComponent<engine::Image>();
        image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        zone = &object.AddComponent<HighlightZone>();
        // Wired while the object is still switched off, so the zone finds its image, already at
        // alpha 0, when it wakes.
        zone->image = engine::Handle<engine::Graphic>(object.Handle(), image);
        object.SetActive(true);
        Step();
    }

    // Rounds to the nearest frame, because a quotient a hair under a whole number would lose a
    // frame if it were cut off.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / frame))); }
    float Scale() const { return zone->GetTransform().LocalScale().x; }
    void ExpectColour(glm::vec4 expected) const {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(image->Color()[i], expected[i], 1e-4f) << "component " << i;
        }
    }

    engine::Image* image = nullptr;
    HighlightZone* zone = nullptr;
};

TEST_F(HighlightZoneTest, ItFadesInThenPulsesWithoutEndUntilHidden) {
    EXPECT_EQ(zone->startColor, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)) << "recorded before the first frame";
    zone->Show();
    StepSeconds(0.25f);
    EXPECT_GT(image->Color().a, 0.0f);
    EXPECT_LT(image->Color().a, 1.0f);
    EXPECT_FALSE(zone->HighlightTween().IsActive()) << "the pulse waits for the fade";
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(image->Color().a, 1.0f);
    ASSERT_TRUE(zone->HighlightTween().IsPlaying());

    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        StepSeconds(0.75f);
        EXPECT_NEAR(Scale(), 0.97f, 1e-4f);
        ExpectColour(yellow);
        StepSeconds(0.75f);
        EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
        ExpectColour(white);
    }

    StepSeconds(0.4f); // part way down
    zone->Hide(true);
    // Read after Hide, so the last check catches a pulse that still moves the scale during the
    // fade-out.
    const float held = Scale();
    EXPECT_FALSE(zone->HighlightTween().IsActive());
    EXPECT_FALSE(zone->ColorTween().IsActive());
    StepSeconds(0.25f);
    EXPECT_GT(image->Color().a, 0.0f) << "fading out over half a second";
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(image->Color().a, 0.0f);
    EXPECT_FLOAT_EQ(Scale(), held) << "the pulse stopped where it was";
}

TEST_F(HighlightZoneTest, HidingAtOnceOrDuringTheFadeInStartsNoPulse) {
    zone->Show();
    // Still inside the half-second fade-in, so the pulse has not begun.
    StepSeconds(0.2f);
    zone->Hide(false);
    Step();
    EXPECT_FLOAT_EQ(image->Color().a, 0.0f) << "at once";
    // Longer than the 0.3 s left of the fade-in, so a pulse still queued behind it would have
    // started by now.
    StepSeconds(1.0f);
    EXPECT_FALSE(zone->HighlightTween().IsActive()) << "the fade-in was called off with its pulse";
    EXPECT_FLOAT_EQ(image->Color().a, 0.0f);

    zone->Show();
    // Half a second of fade and 0.1 s of pulse, so both tweens have something to stop.
    StepSeconds(0.6f);
    ASSERT_TRUE(zone->HighlightTween().IsPlaying());
    zone->ResetValues();
    EXPECT_FALSE(zone->HighlightTween().IsActive());
    EXPECT_FALSE(zone->ColorTween().IsActive());
}

} // namespace
