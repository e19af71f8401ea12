// When coins are earned. Every match bursts coins from the bar, where the matched cards leave
// play, into the counter of the display over play: the regular burst, or the richer one when
// every matched card came from lanes of one colour. Every win pours the win's coins into the
// counter of the win page. Each coin adds the counter's value to the stored money as it
// arrives; a burst never delays or changes play (the coins are decoration in flight).
//
// The win page lies over the board, so its coins fly in the interface itself: pictures of a
// coin that pop out around the stars and then fly to the counter, with the counts and timings
// of the win's burst record.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Subscriptions.h"

#include <glm/vec2.hpp>
#include <vector>

class FlyingObjSpawnTweenSettings;
class FlyingObjSpawner;
class LevelController;
class LevelData;
class UIFlyingObjController;
class UIFlyingObjImage;

namespace KV::Grid {
class InventoryManager;
}

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

namespace HomeExtras {
struct CoinBursts;
struct CoinCounter;
} // namespace HomeExtras

class CoinRewards : public engine::Behaviour {
public:
    CoinRewards() = default;

    // Set in the scene.
    engine::Handle<KV::Grid::InventoryManager> inventory;
    int laneColourCount = 1;                          // the lane colours repeat every this many lanes
    engine::Handle<FlyingObjSpawner> matchSpawner;    // flies to the counter over play
    engine::Handle<UIFlyingObjController> winCounter; // the win page's counter
    engine::Handle<UIFlyingObjImage> winCounterImage; // its coin, which pulses
    engine::Handle<engine::RectTransform> winSource;  // where the win's coins pop out
    std::vector<engine::ObjectHandle> winCoins;       // coin pictures on the win page, hidden
    // The bursts, from the coin records; when those did not load, a match or a win pours no
    // coins, and without the same-colour burst a one-colour match earns the regular one.
    const FlyingObjSpawnTweenSettings* regularMatch = nullptr;
    const FlyingObjSpawnTweenSettings* sameColorMatch = nullptr;
    const FlyingObjSpawnTweenSettings* endWin = nullptr;

    // The burst a match of these cards' lanes earns.
    const FlyingObjSpawnTweenSettings* MatchBurst(const std::vector<int>& lanes) const;
    // Coins of the win's burst in flight on the win page.
    int WinCoinsInFlight() const { return winInFlight_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShowSpriteFeedback();
    void OnLevelCleared(const LevelData* levelData, LevelController* levelController);
    void PourWinCoins();

    int winInFlight_ = 0;

    Subscriptions subscriptions_;
};

// The counters over play (in the bottom-right corner, beside the bar) and on the win page (in
// its top-right corner),
// the win's coin pictures, and the behaviour that starts the bursts, active. `winSource` is
// where the win's coins pop out (the stars); the lane colours repeat every `laneColours` lanes.
struct CoinRewardPieces {
    engine::Handle<CoinRewards> rewards;
    engine::Handle<UIFlyingObjController> playCounter;
    engine::Handle<UIFlyingObjController> winCounter;
};
CoinRewardPieces BuildCoinRewards(engine::SceneObject& inGamePage, engine::SceneObject& winPage,
                                  engine::RectTransform& winSource, KV::Grid::InventoryManager& bar,
                                  int laneColours, const HomeExtras::CoinBursts& bursts);
