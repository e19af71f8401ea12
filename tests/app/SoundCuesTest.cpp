// What the player hears, on the game as the program assembles it: a recording sound service in
// place of the mixer, and the game played, tapped and clicked through. Which sound each moment
// makes, the ones that must not sound, the switches and where they are stored.
#include "game/services/SoundCues.h"

#include "app/Bot.h"
#include "app/GamePages.h"
#include "app/HomeExtras.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/SoundService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/core/Subscriptions.h"
#include "game/hud/FlyingObjSpawner.h"
#include "game/hud/InGameFeedbackText.h"
#include "game/rules/GameTimer.h"
#include "game/ui/UIPageSelector.h"
#include "tests/support/PlaySceneTest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using engine::Music;
using engine::Sound;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Remembers every call the game makes to its sound.
class RecordingSound final : public engine::SoundService {
public:
    struct Played {
        Sound sound;
        float pitch;
        float volume;
    };
    std::vector<Played> played;
    std::vector<Music> music;
    std::vector<float> ducks;
    bool effectsOn = true;
    bool musicOn = true;
    bool muted = false;
    bool paused = false;
    bool musicPaused = false;

    void Play(Sound sound, float pitch, float volume) override { played.push_back({sound, pitch, volume}); }
    void PlayMusic(Music loop) override { music.push_back(loop); }
    void DuckMusic(float seconds) override { ducks.push_back(seconds); }
    void SetEffectsOn(bool on) override { effectsOn = on; }
    void SetMusicOn(bool on) override { musicOn = on; }
    void SetMuted(bool mute) override { muted = mute; }
    bool Muted() const override { return muted; }
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
    void PauseMusic() override { musicPaused = true; }
    void ResumeMusic() override { musicPaused = false; }

    std::vector<Sound> Sounds() const {
        std::vector<Sound> sounds;
        for (const Played& p : played) {
            sounds.push_back(p.sound);
        }
        return sounds;
    }
    int Count(Sound sound) const {
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [sound](const Played& p) { return p.sound == sound; }));
    }
    std::vector<float> Pitches(Sound sound) const {
        std::vector<float> pitches;
        for (const Played& p : played) {
            if (p.sound == sound) {
                pitches.push_back(p.pitch);
            }
        }
        return pitches;
    }
};

// Installed before the game scene is built, so that it hears the game's first frame.
struct InstalledSound {
    InstalledSound() { engine::SoundService::Use(&sound); }
    ~InstalledSound() { engine::SoundService::Use(nullptr); }
    RecordingSound sound;
};

// Three lanes of three rows of Aces and Twos that stay where they are, a bar of three.
constexpr std::string_view restingBoard =
    R"({"seed": 5, "scrollGrid": false, "width": 3, "height": 3, "spawnQuantityLimit": 9,
        "minValue": "Ace", "maxValue": "Two", "inventoryVerticalOffset": -6,
        "freezeRate": 0, "rewindRate": 0, "bombRate": 0})";

class SoundCuesTest : public InstalledSound, public PlaySceneTest {
protected:
    static constexpr float pageShown = 1.0f; // seconds for a page to show and take clicks
    RecordingSound& Heard() { return sound; }
    void Forget() { sound.played.clear(); }
    void PressKey(engine::Key key) {
        Game().Input().QueueKeyDown(key);
        Step();
        Game().Input().QueueKeyUp(key);
        Step();
    }
};

TEST_F(SoundCuesTest, AWholeLevelIsHeardTapByTapMatchByMatchToTheStarsOfTheWin) {
    LoadLevel("Level_01");
    WaitForFlights();
    Forget();
    std::vector<float> praisePitches; // what each match's praise should sound like
    const InGameFeedbackText& praise = *Game().Pages().hud.praise;
    Subscriptions listening;
    listening.Add(LevelControllerEvents::MatchCompleted, this, [&](EntityValue) {
        const auto found = std::find(praise.sprites.begin(), praise.sprites.end(), *praise.LastShownSprite());
        praisePitches.push_back(
            std::exp2(SoundCues::praiseStep * static_cast<float>(found - praise.sprites.begin()) / 12.0f));
    });
    Bot bot(Game(), BotStrategy::Greedy, 1);
    for (int i = 0; i < static_cast<int>(120.0f / frame) && GameManager::CurrentState() == GameState::InGame;
         ++i) {
        bot.BeforeFrame();
        Step();
    }
    listening.RemoveAll();
    ASSERT_EQ(GameManager::CurrentState(), GameState::EndWin);
    StepSeconds(5.0f); // the count-up and the stars

    const RecordingSound& heard = Heard();
    // Every card that left the board landed in the bar; each match took three of them.
    const int matches = static_cast<int>(praisePitches.size());
    ASSERT_GT(matches, 0);
    EXPECT_EQ(heard.Count(Sound::CardLift), heard.Count(Sound::CardLand));
    EXPECT_GE(heard.Count(Sound::CardLand), 3 * matches);
    // One chime a match, as high as its praise.
    EXPECT_EQ(heard.Pitches(Sound::Match), praisePitches);
    EXPECT_EQ(heard.Count(Sound::Win), 1);
    EXPECT_THAT(heard.ducks, ElementsAre(SoundCues::stingDuck));
    EXPECT_EQ(heard.Count(Sound::Loss), 0);
    // Three lives kept: three lit stars, each a step higher than the one before, after the win.
    const std::vector<float> stars = heard.Pitches(Sound::Star);
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_FLOAT_EQ(stars[0], 1.0f);
    EXPECT_GT(stars[1], stars[0]);
    EXPECT_GT(stars[2], stars[1]);
    const std::vector<Sound> sounds = heard.Sounds();
    const auto winAt = std::find(sounds.begin(), sounds.end(), Sound::Win);
    EXPECT_EQ(std::count(winAt, sounds.end(), Sound::Star), 3);
    // The one interface click was the tutorial, tapped away; the countdown of a level this short
    // never came near its end.
    EXPECT_EQ(heard.Count(Sound::Button), 1);
    EXPECT_EQ(heard.Count(Sound::Tick), 0);
    EXPECT_EQ(heard.Count(Sound::LifeLost), 0);
}

TEST_F(SoundCuesTest, TheBarSoundsEachLiftAndLandingAMismatchOnceAndACardSentBackOnItsOwn) {
    LoadRecord(restingBoard);
    WaitForFlights();
    PutCard(0, 0, EntityValue::Ace);
    PutCard(1, 0, EntityValue::Two);
    PutCard(2, 0, EntityValue::Ace);
    Forget();

    Tap(*CardAt(0, 0));
    WaitForFlights();
    EXPECT_THAT(Heard().Sounds(), ElementsAre(Sound::CardLift, Sound::CardLand));
    // Back home from the bar: its own sound, and no landing sound when it is home again.
    Forget();
    Tap(*BarCards().front());
    WaitForFlights();
    EXPECT_THAT(Heard().Sounds(), ElementsAre(Sound::CardBack));
    // Two cards of different values: the second one's landing is the mismatch, and the cards
    // going home make no sound of their own under it.
    Forget();
    Tap(*CardAt(0, 0));
    WaitForFlights();
    Tap(*CardAt(1, 0));
    WaitForFlights();
    EXPECT_THAT(Heard().Sounds(),
                ElementsAre(Sound::CardLift, Sound::CardLand, Sound::CardLift, Sound::Mismatch));
    EXPECT_THAT(BarCards(), IsEmpty());
}

// What each announcement of the game sounds like, and those that must stay silent: the belt
// stopped or pushed back by a life lost is not the Freeze or Rewind card.
TEST_F(SoundCuesTest, EachAnnouncementHasItsSoundAndOnlyTheCardsSoundTheirEffects) {
    const LevelData& level = LoadRecord(restingBoard);
    WaitForFlights();
    struct Case {
        const char* moment;
        std::function<void()> raise;
        std::vector<Sound> heard;
    };
    const std::vector<Case> cases{
        {"the Freeze card", [] { GridScrollingEvents::SetFreeze.Raise(-1.0f); }, {Sound::Freeze}},
        {"a freeze of a set time", [] { GridScrollingEvents::SetFreeze.Raise(2.0f); }, {}},
        {"the Rewind card", [] { GridScrollingEvents::SetRewind.Raise(-1.0f, -1.0f); }, {Sound::Rewind}},
        {"a push back of a set time", [] { GridScrollingEvents::SetRewind.Raise(1.0f, 3.0f); }, {}},
        // The life lost pushes the board back too: only the life's sound is heard.
        {"a card at the line", [] { LimitWallEvents::CardOutOfBound.Raise(); }, {Sound::LifeLost}},
        {"the Bomb card",
         [] { KV::Grid::GridManagerEvents::ExplodeItems.Raise(AnyEntityValue); },
         {Sound::Bomb}},
        {"a tab chosen",
         [this] { UIPageSelectorEvents::ButtonClicked.Raise(Game().Pages().rankTabButton.Get()); },
         {Sound::Tab}},
        {"the level lost",
         [this, &level] { LevelControllerEvents::LevelFailed.Raise(&level, &Game().Rules()); },
         {Sound::Loss}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        Forget();
        Heard().ducks.clear();
        c.raise();
        EXPECT_EQ(Heard().Sounds(), c.heard);
    }
    EXPECT_THAT(Heard().ducks, ElementsAre(SoundCues::stingDuck)); // under the loss
}

TEST_F(SoundCuesTest, TheLastTenSecondsTickOnceASecondTheLastThreeHigher) {
    LoadRecord(restingBoard);
    WaitForFlights();
    Forget();
    GameTimerEvents::StartTimer.Raise(12.5f);
    StepSeconds(12.4f);
    const std::vector<float> ticks = Heard().Pitches(Sound::Tick);
    ASSERT_EQ(ticks.size(), 10u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i] > 1.0f, i >= 7) << "tick " << i;
    }
    StepSeconds(0.5f); // the time runs out
    EXPECT_EQ(Heard().Count(Sound::Tick), 10);
    EXPECT_EQ(Heard().Count(Sound::Loss), 1);
}

TEST_F(SoundCuesTest, TheMusicFollowsTheScreenAndPausesInTheBackground) {
    EXPECT_EQ(Heard().music.back(), Music::Play); // the game opens in play
    Click(*Game().Pages().goHome);
    EXPECT_EQ(Heard().music.back(), Music::Home);
    Scene().SetApplicationFocus(false);
    EXPECT_TRUE(Heard().musicPaused);
    Scene().SetApplicationFocus(true);
    EXPECT_FALSE(Heard().musicPaused);
}

TEST_F(SoundCuesTest, MusicAndEffectsStandWhileTheGameIsPaused) {
    StepSeconds(pageShown);
    Game().Input().QueueKeyDown(engine::Key::P);
    Step();
    Game().Input().QueueKeyUp(engine::Key::P);
    Step();
    EXPECT_TRUE(Heard().paused);
    Game().Input().QueueKeyDown(engine::Key::P);
    Step();
    Game().Input().QueueKeyUp(engine::Key::P);
    Step();
    EXPECT_FALSE(Heard().paused);
    Scene().SetApplicationFocus(false); // away: the game pauses, and so does its sound
    Step();
    EXPECT_TRUE(Heard().paused);
}

TEST_F(SoundCuesTest, ButtonsClickTabsSoundAsTabsAndEveryCoinInIsHeard) {
    StepSeconds(pageShown);
    Forget();
    Click(*Game().Pages().goHome);
    EXPECT_THAT(Heard().Sounds(), ElementsAre(Sound::Button));
    StepSeconds(pageShown);
    Forget();
    Click(Game().Pages().rankTabButton->Object());
    EXPECT_THAT(Heard().Sounds(), ElementsAre(Sound::Tab));

    Forget();
    FlyingObjSpawner& spawner = *Game().Pages().coins.spawner;
    int arrived = 0;
    Subscriptions listening;
    listening.Add(spawner.FlyingObjArrivedToUI, this, [&arrived](FlyingObj*) { ++arrived; });
    const HomeExtras::CoinBursts bursts = HomeExtras::CoinBursts::Load(DECKLINE_DATA_DIR);
    ASSERT_NE(bursts.regularMatch, nullptr);
    spawner.SpawnFlyingObjects(glm::vec3(0.0f, 0.0f, 8.0f), *bursts.regularMatch);
    StepSeconds(4.0f);
    listening.RemoveAll();
    ASSERT_GT(arrived, 0);
    EXPECT_EQ(Heard().Count(Sound::Coin), arrived);
}

// The two switches of the home screen and the M key, stored under their own keys.
TEST_F(SoundCuesTest, TheSwitchesAreStoredShownOnTheirButtonsAndTheMKeySetsBoth) {
    StepSeconds(pageShown);
    Click(*Game().Pages().goHome);
    StepSeconds(pageShown);
    engine::SceneObject* effects = Scene().Find("SoundSwitch");
    engine::SceneObject* music = Scene().Find("MusicSwitch");
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(music, nullptr);
    const auto picture = [](const engine::SceneObject* button) {
        return button->GetComponent<engine::Image>()->Picture();
    };
    EXPECT_FALSE(engine::Storage::HasKey(SoundCues::soundKey)); // on by default
    EXPECT_EQ(picture(effects), "sound_on");
    EXPECT_EQ(picture(music), "music_on");

    Click(*effects);
    EXPECT_EQ(engine::Storage::GetInt(SoundCues::soundKey, 1), 0);
    EXPECT_FALSE(Heard().effectsOn);
    EXPECT_TRUE(Heard().musicOn);
    EXPECT_EQ(picture(effects), "sound_off");
    Click(*music);
    EXPECT_EQ(engine::Storage::GetInt(SoundCues::musicKey, 1), 0);
    EXPECT_FALSE(Heard().musicOn);
    EXPECT_EQ(picture(music), "music_off");

    // M with nothing to hear: everything on; again: everything off.
    PressKey(engine::Key::M);
    EXPECT_EQ(engine::Storage::GetInt(SoundCues::soundKey, 0), 1);
    EXPECT_EQ(engine::Storage::GetInt(SoundCues::musicKey, 0), 1);
    EXPECT_TRUE(Heard().effectsOn && Heard().musicOn);
    EXPECT_EQ(picture(effects), "sound_on");
    EXPECT_EQ(picture(music), "music_on");
    PressKey(engine::Key::M);
    EXPECT_EQ(engine::Storage::GetInt(SoundCues::soundKey, 1), 0);
    EXPECT_EQ(engine::Storage::GetInt(SoundCues::musicKey, 1), 0);
    EXPECT_FALSE(Heard().effectsOn || Heard().musicOn);

    // Muted at the start (--mute) with both switches on: M lifts the mute and stores nothing new.
    SoundCues::SetEffectsEnabled(true);
    SoundCues::SetMusicEnabled(true);
    Heard().muted = true;
    PressKey(engine::Key::M);
    EXPECT_FALSE(Heard().muted);
    EXPECT_EQ(engine::Storage::GetInt(SoundCues::soundKey, 0), 1);
    EXPECT_EQ(engine::Storage::GetInt(SoundCues::musicKey, 0), 1);
}

// A stored choice is what the sound service is told from the first frame.
TEST(SoundCuesStart, TheStoredSwitchesAreAppliedAtStart) {
    // Built by hand here: the store must hold the choices before the scene starts.
    engine::MemoryStore store;
    store.SetInt(SoundCues::soundKey, 0);
    engine::Storage::Use(&store);
    RecordingSound sound;
    engine::SoundService::Use(&sound);
    {
        engine::Scene scene;
        engine::SceneObject& object = scene.CreateObject("SoundCues", nullptr, false);
        object.AddComponent<SoundCues>();
        object.SetActive(true);
        scene.Step(1.0f / 60.0f);
        EXPECT_FALSE(sound.effectsOn);
        EXPECT_TRUE(sound.musicOn);
    }
    engine::SoundService::Use(nullptr);
    engine::Storage::Use(nullptr);
}

} // namespace
