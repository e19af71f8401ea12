// Every class-level event channel of the game, grouped by the class that owns the event. Each
// owner inherits its events struct (class GridManager : ..., public GridManagerEvents), so the
// channels are reached by the owner's name (GridManager::PlaceCard), and any part of the game
// can raise or hear a channel before its owner exists. Channels live for the whole run and
// start empty; every subscriber keeps its handlers in a Subscriptions list and drops them when
// it is disabled.
//
// A raise that nobody hears does nothing, so raisers simply raise. Six channels count on their
// single listener, which is always in the game scene: LifeManager.InitLife,
// FtueContainer.DrawFtue, InGameFeedbackText.ShowSpriteFeedback, LevelController.ManyDestroyed,
// InventoryManager.AddCard and GridManager.PlaceCard.
#pragma once

#include "engine/services/DateTime.h"
#include "game/cards/EntityValue.h"
#include "game/core/Channel.h"
#include "game/core/GameState.h"

#include <span>
#include <string_view>

class Item;
class LevelController;
class LevelData;
class UIPage;
class UIPageSelector;

namespace KV::Grid {
class GridCell;
}

namespace KV::Delegates {
using LevelDataDelegate = void(const LevelData* levelData);
}

struct GameManagerEvents {
    using GameStateDelegate = void(GameState gameState);
    // The new state, after each real change of state; CurrentState already holds it.
    static inline Channel<GameStateDelegate> GameStateChanged;
};

namespace KV::LevelManagement {
struct LevelLoaderEvents {
    // Every level load, after the level random source has been re-seeded.
    static inline Channel<KV::Delegates::LevelDataDelegate> OnLoadLevelData;
};
} // namespace KV::LevelManagement

struct LevelControllerEvents {
    using LevelInfoDelegate = void(const LevelData* levelData, LevelController* levelController);
    // Part of the authored contract: nothing raises it today; kept on purpose.
    static inline Channel<LevelInfoDelegate> LevelSpawned;
    static inline Channel<LevelInfoDelegate> LevelCleared; // after the stars have been stored
    static inline Channel<LevelInfoDelegate> LevelFailed;
    static inline Channel<void()> DestroyLevel;
    static inline Channel<void(EntityValue matched)> MatchCompleted;
    static inline Channel<void(int removed)> ManyDestroyed; // cards removed by a bomb, possibly 0
    static inline Channel<void(int livesLeft, const LevelData* levelData)> SetFinalScore;
};

namespace KV::Grid {

struct GridManagerEvents {
    // A card in the bar asks to go back to its home cell; answers whether it went.
    static inline Channel<bool(Item* item)> PlaceCard;
    static inline Channel<void(Item* item)> SpawnItem;
    static inline Channel<void(EntityValue unused)> ApplyGravity;
    static inline Channel<void(float delay)> DelayedGravity;     // seconds
    static inline Channel<void(EntityValue value)> ExplodeItems; // -1: the front card's value
    // Part of the authored contract: nothing raises it today; kept on purpose.
    static inline Channel<void(GridCell* cell)> PreventOverlap;
};

struct GridCellEvents {
    static inline Channel<void()> EntitySpawned;
};

struct InventoryManagerEvents {
    // A tapped board card asks for a slot in the bar; answers whether it got one.
    static inline Channel<bool(Item* item)> AddCard;
    static inline Channel<void(Item* item)> RemoveCard;
    static inline Channel<void(Item* landed)> CheckMatch;
    static inline Channel<void(EntityValue value)> ExplodeItems;
};

} // namespace KV::Grid

struct GridScrollingEvents {
    static inline Channel<void(bool scroll)> SetScroll;
    // -1 asks for the level's own value.
    static inline Channel<void(float time, float speed)> SetRewind; // seconds, speed
    static inline Channel<void(float time)> SetFreeze;              // seconds
};

struct LimitWallEvents {
    static inline Channel<void()> CardOutOfBound;
};

struct CameraControllerEvents {
    static inline Channel<void(float amplitude, float frequency, float duration)>
        CameraShake; // duration in seconds
    static inline Channel<void()> CameraPlaced;
};

struct LifeManagerEvents {
    static inline Channel<void(int lives)> InitLife;
    static inline Channel<void()> Death;
    static inline Channel<void(const LevelData* levelData)> SetLifeScore;
};

struct GameTimerEvents {
    static inline Channel<void()> TimerOut;
    static inline Channel<void(float time)> StartTimer; // seconds
    static inline Channel<void(bool paused)> PauseTimer;
    static inline Channel<void(float time)> AddTimer; // seconds
};

struct FtueContainerEvents {
    // The name of the tutorial overlay template to show; empty for none.
    static inline Channel<void(std::string_view overlay)> DrawFtue;
};

struct CompletionSliderEvents {
    static inline Channel<void()> ResetGoal;
    static inline Channel<void(int cleared)> AddCompletion;
};

struct InGameFeedbackTextEvents {
    static inline Channel<void()> ShowSpriteFeedback;
};

struct PauseControllerEvents {
    // The game stopped (true) or went on again (false); the pause overlay, and anything that
    // plays on while the game runs (music, effects), follows it.
    static inline Channel<void(bool paused)> PauseChanged;
};

struct PauseButtonEvents {
    static inline Channel<void()> Clicked;
};

struct ResumeButtonEvents {
    static inline Channel<void()> Clicked;
};

struct GoHomeButtonEvents {
    static inline Channel<void()> Clicked;
};

struct EndGameRestartButtonEvents {
    static inline Channel<void()> Clicked;
};

struct EndGameContinueButtonEvents {
    static inline Channel<void()> Clicked;
};

namespace KV::Scripts::UI::Buttons {
struct InGameRestartButtonEvents {
    static inline Channel<void()> Clicked;
};
} // namespace KV::Scripts::UI::Buttons

namespace KV::UI {
struct StartPlayingButtonEvents {
    static inline Channel<void()> OnClicked;
};
} // namespace KV::UI

struct LevelSelectorButtonEvents {
    static inline Channel<void(int indexOffset)> OnClick;
};

struct HomeLevelSelectorEvents {
    static inline Channel<KV::Delegates::LevelDataDelegate> ClickedPlayButton; // the selected level
};

struct PlayDailyPuzzleButtonEvents {
    using DateTimeDelegate = void(engine::DateTime date);
    static inline Channel<DateTimeDelegate> Clicked;
};

struct UIPageSelectorEvents {
    using UIPageSelectorDelegate = void(UIPageSelector* selector);
    static inline Channel<UIPageSelectorDelegate> ButtonClicked; // the clicked tab button
};

namespace KV::Scripts::UI {
struct UIHomeScreenManagerEvents {
    using UIPageDelegate = void(UIPage* page);
    static inline Channel<UIPageDelegate> PageSelected; // the new current tab
};
} // namespace KV::Scripts::UI

// One catalogue channel under its full name ("GridManager.PlaceCard").
struct ChannelInfo {
    std::string_view name;
    ChannelBase* channel;
};

// The full name and the channel come from the same two words, so they cannot disagree.
#define DECKLINE_CHANNEL(ns, owner, member)                                                                  \
    ChannelInfo {                                                                                            \
#owner "." #member, &ns owner##Events::member                                                        \
    }

// Every channel above, in the order they are declared. This is the one list of them: the test
// fixtures walk it to check that a scene left no handler behind.
inline constexpr ChannelInfo allChannels[] = {
    DECKLINE_CHANNEL(, GameManager, GameStateChanged),
    DECKLINE_CHANNEL(KV::LevelManagement::, LevelLoader, OnLoadLevelData),
    DECKLINE_CHANNEL(, LevelController, LevelSpawned),
    DECKLINE_CHANNEL(, LevelController, LevelCleared),
    DECKLINE_CHANNEL(, LevelController, LevelFailed),
    DECKLINE_CHANNEL(, LevelController, DestroyLevel),
    DECKLINE_CHANNEL(, LevelController, MatchCompleted),
    DECKLINE_CHANNEL(, LevelController, ManyDestroyed),
    DECKLINE_CHANNEL(, LevelController, SetFinalScore),
    DECKLINE_CHANNEL(KV::Grid::, GridManager, PlaceCard),
    DECKLINE_CHANNEL(KV::Grid::, GridManager, SpawnItem),
    DECKLINE_CHANNEL(KV::Grid::, GridManager, ApplyGravity),
    DECKLINE_CHANNEL(KV::Grid::, GridManager, DelayedGravity),
    DECKLINE_CHANNEL(KV::Grid::, GridManager, ExplodeItems),
    DECKLINE_CHANNEL(KV::Grid::, GridManager, PreventOverlap),
    DECKLINE_CHANNEL(KV::Grid::, GridCell, EntitySpawned),
    DECKLINE_CHANNEL(KV::Grid::, InventoryManager, AddCard),
    DECKLINE_CHANNEL(KV::Grid::, InventoryManager, RemoveCard),
    DECKLINE_CHANNEL(KV::Grid::, InventoryManager, CheckMatch),
    DECKLINE_CHANNEL(KV::Grid::, InventoryManager, ExplodeItems),
    DECKLINE_CHANNEL(, GridScrolling, SetScroll),
    DECKLINE_CHANNEL(, GridScrolling, SetRewind),
    DECKLINE_CHANNEL(, GridScrolling, SetFreeze),
    DECKLINE_CHANNEL(, LimitWall, CardOutOfBound),
    DECKLINE_CHANNEL(, CameraController, CameraShake),
    DECKLINE_CHANNEL(, CameraController, CameraPlaced),
    DECKLINE_CHANNEL(, LifeManager, InitLife),
    DECKLINE_CHANNEL(, LifeManager, Death),
    DECKLINE_CHANNEL(, LifeManager, SetLifeScore),
    DECKLINE_CHANNEL(, GameTimer, TimerOut),
    DECKLINE_CHANNEL(, GameTimer, StartTimer),
    DECKLINE_CHANNEL(, GameTimer, PauseTimer),
    DECKLINE_CHANNEL(, GameTimer, AddTimer),
    DECKLINE_CHANNEL(, FtueContainer, DrawFtue),
    DECKLINE_CHANNEL(, CompletionSlider, ResetGoal),
    DECKLINE_CHANNEL(, CompletionSlider, AddCompletion),
    DECKLINE_CHANNEL(, InGameFeedbackText, ShowSpriteFeedback),
    DECKLINE_CHANNEL(, PauseController, PauseChanged),
    DECKLINE_CHANNEL(, PauseButton, Clicked),
    DECKLINE_CHANNEL(, ResumeButton, Clicked),
    DECKLINE_CHANNEL(, GoHomeButton, Clicked),
    DECKLINE_CHANNEL(, EndGameRestartButton, Clicked),
    DECKLINE_CHANNEL(, EndGameContinueButton, Clicked),
    DECKLINE_CHANNEL(KV::Scripts::UI::Buttons::, InGameRestartButton, Clicked),
    DECKLINE_CHANNEL(KV::UI::, StartPlayingButton, OnClicked),
    DECKLINE_CHANNEL(, LevelSelectorButton, OnClick),
    DECKLINE_CHANNEL(, HomeLevelSelector, ClickedPlayButton),
    DECKLINE_CHANNEL(, PlayDailyPuzzleButton, Clicked),
    DECKLINE_CHANNEL(, UIPageSelector, ButtonClicked),
    DECKLINE_CHANNEL(KV::Scripts::UI::, UIHomeScreenManager, PageSelected),
};

#undef DECKLINE_CHANNEL

constexpr std::span<const ChannelInfo> AllChannels() {
    return allChannels;
}
