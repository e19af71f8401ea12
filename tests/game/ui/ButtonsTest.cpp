// The command buttons clicked as a player clicks them: each raises its own channel, with its
// payload, and a click that nobody listens to does nothing and says nothing. The button that
// knows its caption finds it on itself or below itself.
#include "engine/ui/Text.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/core/Subscriptions.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/EndGameContinueButton.h"
#include "game/ui/EndGameRestartButton.h"
#include "game/ui/GoHomeButton.h"
#include "game/ui/InGameRestartButton.h"
#include "game/ui/LevelSelectorButton.h"
#include "game/ui/StartPlayingButton.h"
#include "tests/game/ui/UiSceneTest.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using KV::Scripts::UI::Buttons::InGameRestartButton;
using KV::UI::StartPlayingButton;

// Builds buttons under a common root, clicks them and listens on their static channels. A button
// knows nothing of its listeners, so one test records what each channel says and another lets the
// real GameManager answer. The captioned button is tested on its search for a Text, which may end
// on its own object, on a descendant or nowhere.
class ButtonsTest : public UiSceneTest {};

TEST_F(ButtonsTest, EachButtonRaisesItsOwnChannelOnAClick) {
    std::vector<std::string> heard;
    Subscriptions listening;
    listening.Add(GoHomeButton::Clicked, this, [&] { heard.push_back("home"); });
    listening.Add(InGameRestartButton::Clicked, this, [&] { heard.push_back("restart in game"); });
    listening.Add(EndGameRestartButton::Clicked, this, [&] { heard.push_back("restart at the end"); });
    listening.Add(EndGameContinueButton::Clicked, this, [&] { heard.push_back("continue"); });
    listening.Add(StartPlayingButton::OnClicked, this, [&] { heard.push_back("start"); });
    // This channel carries the offset of the button, which is written down as text so that it fits
    // the same list as the others.
    listening.Add(LevelSelectorButton::OnClick, this,
                  [&](int offset) { heard.push_back(std::to_string(offset)); });

    struct Case {
        engine::SceneObject* button;
        std::string heard;
    };
    // Made ahead of the table because its offset has to differ from the default. The \"Next\"
    // button below keeps the default and is expected to send 1.
    LevelSelectorButton& back = MakeButton<LevelSelectorButton>("Back", root, {0.0f, -700.0f});
    back.indexOffset = -3;
    // Each button has a place of its own, so that a click on one does not land on another.
    const std::vector<Case> cases{
        {&MakeButton<GoHomeButton>("GoHomeButton", root, {-300.0f, 700.0f}).Object(), "home"},
        {&MakeButton<InGameRestartButton>("InGameRestartButton", root, {0.0f, 700.0f}).Object(),
         "restart in game"},
        {&MakeButton<EndGameRestartButton>("Restart", root, {300.0f, 700.0f}).Object(), "restart at the end"},
        {&MakeButton<EndGameContinueButton>("Continue", root, {-300.0f, 0.0f}).Object(), "continue"},
        {&MakeButton<StartPlayingButton>("Play", root, {0.0f, 0.0f}).Object(), "start"},
        {&MakeButton<LevelSelectorButton>("Next", root, {300.0f, 0.0f}).Object(), "1"},
        {&back.Object(), "-3"},
    };
    for (const Case& c : cases) {
        // Emptied before each click, so the comparison with a list of one entry proves two things:
        // the right channel was raised exactly once, and none of the other channels was raised
        // with it.
        heard.clear();
        Click(*c.button);
        EXPECT_EQ(heard, std::vector<std::string>{c.heard}) << c.button->Name();
    }
    EXPECT_TRUE(log.Entries().empty());

    // The buttons stay and only the listeners go, so the second round of clicks meets empty
    // channels.
    listening.RemoveAll();

    // Nobody listens now: the clicks do nothing and log nothing.
    for (const Case& c : cases) {
        Click(*c.button);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ButtonsTest, GoingHomeReachesTheGameManager) {
    engine::SceneObject& game = Scene().CreateObject("Game", nullptr, false);
    // The starting state is set while the object is inactive, before the manager can act on it.
    game.AddComponent<GameManager>().StartingGameState = GameState::InGame;
    game.SetActive(true);
    auto& goHome = MakeButton<GoHomeButton>("GoHomeButton", root);
    Step();
    // Without this check the test could pass on a manager that had been at Home from the start.
    ASSERT_EQ(GameManager::CurrentState(), GameState::InGame);
    Click(goHome.Object());
    // Nothing here calls the manager; the click reaches it through the button's channel alone.
    EXPECT_EQ(GameManager::CurrentState(), GameState::Home);
}

TEST_F(ButtonsTest, AButtonWithTextFindsItsCaptionOnItselfOrBelow) {
    // On its own object.
    engine::SceneObject& own = Scene().CreateObject("Own", &root.GetTransform(), false);
    own.AddComponent<engine::RectTransform>();
    engine::Text& ownText = own.AddComponent<engine::Text>();
    ButtonWithText& ownButton = own.AddComponent<ButtonWithText>();
    own.SetActive(true);
    EXPECT_EQ(ownButton.Text(), &ownText);

    // Below it: the first caption on an active child, depth first.
    engine::SceneObject& play = Scene().CreateObject("PlayButton", &root.GetTransform(), false);
    play.AddComponent<engine::RectTransform>().SetSizeOffset({640.0f, 180.0f});
    play.AddComponent<engine::Image>();
    ButtonWithText& playButton = play.AddComponent<ButtonWithText>();
    // Created first and given a Text, this child would win the search if inactive children
    // counted.
    engine::SceneObject& hidden = Scene().CreateObject("Hidden", &play.GetTransform(), false);
    hidden.AddComponent<engine::Text>();
    engine::SceneObject& box = Scene().CreateObject("Frame", &play.GetTransform());
    engine::SceneObject& label = Scene().CreateObject("Label", &box.GetTransform());
    engine::Text& caption = label.AddComponent<engine::Text>();
    // Nearer to the button than the label inside the frame, but later in the child order. A search
    // level by level would find this one; depth first goes down through the frame and finds the
    // label.
    Scene().CreateObject("Second", &play.GetTransform()).AddComponent<engine::Text>();
    int clicks = 0;
    playButton.AddClickListener([&] { ++clicks; });
    play.SetActive(true);
    EXPECT_EQ(playButton.Text(), &caption);
    playButton.SetText("Play level 3");
    EXPECT_EQ(caption.GetText(), "Play level 3");
    Click(play);
    EXPECT_EQ(clicks, 1) << "still a button";

    // Nowhere.
    engine::SceneObject& bare = Scene().CreateObject("Bare", &root.GetTransform(), false);
    ButtonWithText& bareButton = bare.AddComponent<ButtonWithText>();
    bare.SetActive(true);
    EXPECT_EQ(bareButton.Text(), nullptr);
    // With no caption there is nothing to write to, and the call must simply return.
    bareButton.SetText("nothing to write to");
    // A single entry for the whole test: the two searches that succeed log nothing, and activating
    // the bare button, asking for its caption and setting its text together report the failure
    // just once.
    EXPECT_EQ(Logged(), (std::vector<std::string>{
                            "error: Did not find any Text in this object or any of its children."}));
}

} // namespace
