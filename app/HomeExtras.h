// The extras of the home screen, as the scene assembly builds them: the coin counter in the
// top-right corner (the money amount beside a coin image, with the spawner that flies coin
// bursts to it and the coin template of the pool), the daily-puzzle button in the top-left
// corner with the calendar it can be offered dates from, and the contents of the rank tab (the
// rank board, its one-time explanation and the tab's manager with the badge on the tab button).
//
// Layout is in units of the 1080 x 1920 portrait reference: the counter and the daily-puzzle
// button are 48 units in from their corners and 144 units high. The rank board fills the middle
// of its tab; the explanation covers the whole tab while it shows. The pointers are the scene's;
// they live as long as it does.
//
// As the game stands nothing starts a coin burst, offers the daily-puzzle button a date or opens
// the calendar; the pieces are built complete for whoever does.
#pragma once

#include "engine/scene/Handle.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FlyingObjSpawner;
class FlyingObjSpawnTweenSettings;
class LeaderboardPageManager;
class PlayDailyPuzzleButton;
class UIFlyingObjController;
class UIFlyingObjImage;
class UIPagePopup;

namespace engine {
class DatePicker;
class ObjectPool;
class RankBoard;
class SceneObject;
class Text;
} // namespace engine

namespace KV::UI {
class UIPageSlide;
}

namespace HomeExtras {

// The three coin-burst records of data/coins: RegularMatch.json (a regular match),
// SameColorMatch.json (a match of one colour) and EndWin.json (a won level). The caller keeps
// them for as long as the scene lives.
struct CoinBursts {
    std::unique_ptr<FlyingObjSpawnTweenSettings> regularMatch;
    std::unique_ptr<FlyingObjSpawnTweenSettings> sameColorMatch;
    std::unique_ptr<FlyingObjSpawnTweenSettings> endWin;

    CoinBursts();
    CoinBursts(CoinBursts&&) noexcept;
    CoinBursts& operator=(CoinBursts&&) noexcept;
    ~CoinBursts();

    // Reads the three records of dataFolder/coins; a record with a problem stays empty and its
    // problems are logged and added to `errors`.
    static CoinBursts Load(const std::filesystem::path& dataFolder,
                           std::vector<std::string>* errors = nullptr);
};

// Registers Assets::Templates::coin with the pool (the scene assembly does, with its other templates).
bool RegisterCoinTemplate(engine::ObjectPool& pool);

struct CoinCounter {
    engine::Handle<UIFlyingObjController> controller;
    engine::Handle<UIFlyingObjImage> image;
    engine::Handle<FlyingObjSpawner> spawner;
    engine::Handle<engine::Text> amount;
};
// The counter under `parent` (an element under a drawing surface), active: in the top-right
// corner, 48 units in from both edges, unless told to sit at `anchor` of the parent (both its
// anchor and its pivot) moved by `offset` units. Its coins come from the pool's coin template.
CoinCounter BuildCoinCounter(engine::SceneObject& parent, const CoinBursts& bursts);
CoinCounter BuildCoinCounter(engine::SceneObject& parent, const CoinBursts& bursts, glm::vec2 anchor,
                             glm::vec2 offset);

struct DailyPuzzle {
    engine::Handle<PlayDailyPuzzleButton> button;
    engine::Handle<engine::DatePicker> calendar; // closed
};
// The daily-puzzle button, top left under `parent`, captioned "Daily puzzle" until it is given a
// date, and a closed calendar in the middle of `parent`, drawn over what was built before it.
DailyPuzzle BuildDailyPuzzle(engine::SceneObject& parent);

struct RankTab {
    engine::Handle<LeaderboardPageManager> manager;
    engine::Handle<UIPagePopup> onboarding;
    engine::Handle<engine::RankBoard> board;
    engine::ObjectHandle badge; // on the tab button, hidden
};
// The rank board and the explanation under `page`, and the manager that drives them. The badge
// goes in the top-right corner of `tabButton` (an element), or of the page without one.
RankTab BuildRankTab(KV::UI::UIPageSlide& page, engine::SceneObject* tabButton);

} // namespace HomeExtras
