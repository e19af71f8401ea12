// The tutorial holder and its overlay: the delayed appearance, the board stopped while the
// overlay is up, taps ignored during the pop-in, the close that gives the board back the motion
// of its level, and a new level start that removes the overlay and calls off one still waiting.
#include "game/hud/FtueContainer.h"

#include "engine/pool/ObjectPool.h"
#include "engine/records/RecordReader.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/hud/FtueBase.h"
#include "game/hud/HighlightZone.h"
#include "game/levels/LevelData.h"
#include "tests/support/GameSceneTest.h"

#include <cmath>
#include <vector>

namespace {

// Raising DrawFtue makes the holder wait, take a copy of the named template from the pool and show
// it. The overlay then stops the board through SetScroll and starts it again when closed. The
// fixture registers one template with a panel and one without, and records each SetScroll value so
// that tests can check the order.
class FtueContainerTest : public GameSceneTest {
protected:
    FtueContainerTest() {
        Scene().AddSystem<engine::TweenSystem>(Scene());
        auto& pool = Scene().AddSystem<engine::ObjectPool>(Scene());
        pool.RegisterTemplate(
            "Overlay", [](engine::Scene& scene) -> engine::SceneObject& { return Overlay(scene, true); });
        pool.RegisterTemplate(
            "NoPanel", [](engine::Scene& scene) -> engine::SceneObject& { return Overlay(scene, false); });
        engine::SceneObject& object = Scene().CreateObject("TutorialHolder");
        holder = &object.AddComponent<FtueContainer>();
        listening.Add(GridScrollingEvents::SetScroll, this,
                      [this](bool scroll) { scrolls.push_back(scroll); });
    }
    // The handler writes to a member of this fixture, so it has to be removed before the fixture
    // goes away.
    void TearDown() override {
        listening.RemoveAll();
        GameSceneTest::TearDown();
    }

    static engine::SceneObject& Overlay(engine::Scene& scene, bool withPanel) {
        // Left inactive, so that the handles below are set before the overlay wakes.
        engine::SceneObject& root = scene.CreateObject("Overlay", nullptr, false);
        root.AddComponent<engine::RectTransform>();
        auto& group = root.AddComponent<engine::CanvasGroup>();
        auto& ftue = root.AddComponent<FtueBase>();
        ftue.overlayGroup = root.GetHandle(&group);
        engine::SceneObject& zone = scene.CreateObject("Zone", &root.GetTransform());
        auto& ring = zone.AddComponent<engine::Image>();
        // Starts fully transparent, which makes the highlight's fade-in measurable from 0 to 1.
        ring.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        auto& highlight = zone.AddComponent<HighlightZone>();
        // The field is typed for the base class Graphic, so the handle is built with that type and
        // not as a handle to Image.
        highlight.image = engine::Handle<engine::Graphic>(zone.Handle(), &ring);
        ftue.previewMask = zone.GetHandle(&highlight);
        if (withPanel) {
            ftue.infoPanel = scene.CreateObject("Panel", &root.GetTransform()).Handle();
        }
        return root;
    }

    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / frame))); }
    // Null while no overlay is up. PanelScale and ZoneAlpha use the result without a check, so
    // call them only once an overlay is shown.
    FtueBase* Shown() const {
        engine::SceneObject* copy = holder->CurrentFtue();
        return copy != nullptr ? copy->GetComponent<FtueBase>() : nullptr;
    }
    float PanelScale() const { return Shown()->infoPanel.Get()->GetTransform().LocalScale().x; }
    float ZoneAlpha() const { return Shown()->previewMask->image->Color().a; }
    // Overlays under the holder, the destroyed ones gone.
    std::size_t Copies() const { return holder->GetTransform().ChildCount(); }

    FtueContainer* holder = nullptr;
    std::vector<bool> scrolls; // what GridScrolling.SetScroll was told, in order
    Subscriptions listening;
};

TEST_F(FtueContainerTest, TheOverlayAppearsAfterItsDelayStopsTheBoardAndIgnoresTapsUntilItIsUp) {
    FtueContainer::DrawFtue.Raise("Overlay");
    // Three frames short of the delay. The next step of 0.1 s passes it by about 0.05 s, which
    // still lies inside the panel's own 0.2 s wait.
    StepSeconds(1.75f);
    EXPECT_EQ(Shown(), nullptr) << "waiting its 1.8 seconds";
    EXPECT_TRUE(holder->Pending());
    StepSeconds(0.1f);
    FtueBase* ftue = Shown();
    ASSERT_NE(ftue, nullptr);
    EXPECT_EQ(&holder->CurrentFtue()->GetTransform(), holder->GetTransform().Child(0))
        << "a child of the holder";
    EXPECT_EQ(scrolls, std::vector<bool>{false}) << "the board stops";
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f) << "the panel waits 0.2 s before it grows";

    // About 0.55 s after the overlay appeared, so still within the 0.7 s pop-in. The later 0.25 s
    // brings it to about 0.8 s.
    StepSeconds(0.5f); // the pop-in is still going (0.7 s in all)
    EXPECT_FALSE(ftue->AnimationDone());
    ftue->OnTutClicked();
    EXPECT_EQ(scrolls, std::vector<bool>{false}) << "a tap during the pop-in is ignored";
    EXPECT_TRUE(ftue->overlayGroup->BlocksTouches());

    StepSeconds(0.25f);
    EXPECT_TRUE(ftue->AnimationDone());
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    EXPECT_FLOAT_EQ(ZoneAlpha(), 1.0f) << "the highlight faded in";
    // The same call now closes the overlay. The board is released at once, while the visible fade
    // runs on afterwards, so a player need not wait for it.
    ftue->OnTutClicked();
    EXPECT_EQ(scrolls, (std::vector<bool>{false, true})) << "the board moves again";
    EXPECT_FALSE(ftue->overlayGroup->Interactable());
    EXPECT_FALSE(ftue->overlayGroup->BlocksTouches()) << "the board can be tapped at once";
    EXPECT_FLOAT_EQ(ftue->overlayGroup->Opacity(), 1.0f);

    StepSeconds(0.45f); // 0.2 s wait, 0.2 s shrinking
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
    EXPECT_GT(ftue->overlayGroup->Opacity(), 0.0f) << "the fade follows the shrink";
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(ftue->overlayGroup->Opacity(), 0.0f);
    EXPECT_FLOAT_EQ(ZoneAlpha(), 0.0f);
    EXPECT_EQ(Shown(), ftue) << "it stays, invisible, until the next level start";
}

// The value sent on closing comes from the loaded level, so a level whose grid stands still is not
// set moving by its tutorial.
TEST_F(FtueContainerTest, ClosingGivesTheBoardBackTheMotionOfItsLevel) {
    for (const bool levelScrolls : {true, false}) {
        SCOPED_TRACE(levelScrolls);
        LevelData level("Level_Test");
        engine::RecordReader reader = engine::RecordReader::FromText(
            "Level_Test.json", levelScrolls ? R"({"scrollGrid": true})" : R"({"scrollGrid": false})");
        level.Read(reader);
        // Raised before the overlay is asked for, so the level's own scrolling is known by the
        // time it closes.
        KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(&level);
        FtueContainer::DrawFtue.Raise("Overlay");
        // Covers the 1.8 s delay and the 0.7 s pop-in. A tap any earlier would be ignored.
        StepSeconds(2.6f);
        // Drops the stop sent when the overlay appeared, so that only the value sent by the close
        // is compared.
        scrolls.clear();
        Shown()->OnTutClicked();
        EXPECT_EQ(scrolls, std::vector<bool>{levelScrolls});
    }
}

TEST_F(FtueContainerTest, ANewLevelStartRemovesTheOverlayAndCallsOffOneStillWaiting) {
    FtueContainer::DrawFtue.Raise("Overlay");
    StepSeconds(2.0f);
    ASSERT_NE(Shown(), nullptr);
    FtueContainer::DrawFtue.Raise(""); // a level without a tutorial
    // Gives the removal one frame to take effect before the children are counted.
    Step();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Copies(), 0u);

    // Two level starts within the delay: only the second level's overlay appears.
    FtueContainer::DrawFtue.Raise("NoPanel");
    StepSeconds(1.0f);
    // The first request would have shown at 1.8 s and this one, made at 1.0 s, shows at 2.8 s. No
    // copy at 2.0 s therefore proves the first was called off, and one copy at 2.9 s that the
    // second was not.
    FtueContainer::DrawFtue.Raise("Overlay");
    StepSeconds(1.0f);
    EXPECT_EQ(Copies(), 0u) << "the first one was called off";
    StepSeconds(0.9f);
    EXPECT_EQ(Copies(), 1u);
    ASSERT_NE(Shown(), nullptr);
    // Only the "Overlay" template has a panel, so this tells which of the two requests was shown.
    EXPECT_TRUE(Shown()->infoPanel) << "the overlay of the last level start";

    // A start without a tutorial within the delay: nothing appears at all.
    scrolls.clear();
    FtueContainer::DrawFtue.Raise("Overlay");
    StepSeconds(0.5f);
    FtueContainer::DrawFtue.Raise("");
    // Well past the point where the request made before it would have appeared.
    StepSeconds(3.0f);
    EXPECT_EQ(Copies(), 0u);
    EXPECT_TRUE(scrolls.empty()) << "no stray overlay stopped the board";
}

// The panel handle is left empty here. The overlay still shows, but it sends no scroll value,
// leaves the highlight transparent and does not react to the tap.
TEST_F(FtueContainerTest, AnOverlayWithoutAPanelShowsButNeitherStopsHighlightsNorCloses) {
    FtueContainer::DrawFtue.Raise("NoPanel");
    StepSeconds(3.0f);
    FtueBase* ftue = Shown();
    ASSERT_NE(ftue, nullptr);
    EXPECT_TRUE(scrolls.empty());
    EXPECT_FLOAT_EQ(ZoneAlpha(), 0.0f);
    ftue->OnTutClicked();
    EXPECT_TRUE(scrolls.empty());
    EXPECT_TRUE(ftue->overlayGroup->BlocksTouches());
}

TEST_F(FtueContainerTest, AnUnknownTemplateShowsNothing) {
    FtueContainer::DrawFtue.Raise("Missing");
    // Waits past the delay, so the name has really been looked up by the time the log is read.
    StepSeconds(2.0f);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No template named Missing."));
}

} // namespace
