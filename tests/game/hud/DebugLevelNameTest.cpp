// The level makers' caption writes the record's name at every load; the level number label
// hears the load and keeps its authored text.
#include "game/hud/DebugLevelName.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Channels.h"
#include "game/hud/LevelNumberUI.h"
#include "game/levels/LevelData.h"
#include "tests/support/GameSceneTest.h"

namespace {

using DebugLevelNameTest = GameSceneTest;

// One load channel reaches both objects, so the same raise shows that the caption is written and
// that the number label is left alone.
TEST_F(DebugLevelNameTest, ALoadWritesTheRecordNameAndLeavesTheNumberLabelAsAuthored) {
    engine::SceneObject& debug = Scene().CreateObject("DebugLevelName", nullptr, false);
    auto& debugText = debug.AddComponent<engine::Text>();
    debug.AddComponent<KV::UI::DebugLevelName>();
    // Woken last, once the text and the caption component are both on the object.
    debug.SetActive(true);
    engine::SceneObject& number = Scene().CreateObject("LevelNumber", nullptr, false);
    auto& numberText = number.AddComponent<engine::Text>();
    // Differs from both record names below, so a write by the label would be noticed.
    numberText.SetText("Level 12");
    auto& label = number.AddComponent<KV::UI::LevelNumberUI>();
    number.SetActive(true);

    const LevelData first("Level_07");
    const LevelData second("Hard_Ramp");
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(&first);
    EXPECT_EQ(debugText.GetText(), "Level_07");
    // A second load proves the caption is rewritten each time and not just filled once.
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(&second);
    EXPECT_EQ(debugText.GetText(), "Hard_Ramp");
    EXPECT_EQ(numberText.GetText(), "Level 12");
    EXPECT_EQ(label.prefix, "Level ");
    // The test never hands the label its text, so it must have found the one on its own object.
    EXPECT_EQ(label.Label(), &numberText);
}

} // namespace
