/*
 * Turns two game events into showers of coins. When a match starts, the positions and lanes of the
 * cards in the bar give a centre point and a burst record, and the spawner over play does the
 * flying. When a level is cleared, a fixed pool of hidden coin pictures is popped out and flown by
 * tweens run here, and each landing is raised on the win counter's spawner. BuildCoinRewards makes
 * the counters, the pool and the component, and activates the component last, once its fields are
 * filled.
 */
#include "app/CoinRewards.h"

#include "app/AssetNames.h"
#include "app/HomeExtras.h"
#include "app/Widgets.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/hud/FlyingObjSpawnTweenSettings.h"
#include "game/hud/FlyingObjSpawner.h"
#include "game/hud/UIFlyingObjController.h"
#include "game/hud/UIFlyingObjImage.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

namespace Pictures = Assets::Pictures;

namespace {

// How far the win's coins pop out of their source before they fly, interface units for each
// world unit of the burst record (the record is written for the board's world).
constexpr float interfaceUnitsPerWorldUnit = 40.0f;
// Coin pictures on the win page: as many as a win's burst can pour.
constexpr int winCoinPictures = 24;
constexpr glm::vec2 winCoinSize{96.0f, 96.0f}; // units
// The counter over play, from the bottom-right corner: under the bar's tray, clear of the board.
constexpr glm::vec2 playCounterOffset{-32.0f, 20.0f}; // units

} // namespace

// The burst records and winCoins are left out of this check because they may be absent: the
// methods that use them test for that and then pour nothing.
void CoinRewards::Awake() {
    engine::RequireWiring(*this, {{"inventory", inventory},
                                  {"matchSpawner", matchSpawner},
                                  {"winCounter", winCounter},
                                  {"winCounterImage", winCounterImage},
                                  {"winSource", winSource}});
}

void CoinRewards::OnEnable() {
    subscriptions_.Add(InGameFeedbackTextEvents::ShowSpriteFeedback, this,
                       &CoinRewards::OnShowSpriteFeedback);
    subscriptions_.Add(LevelControllerEvents::LevelCleared, this, &CoinRewards::OnLevelCleared);
}

void CoinRewards::OnDisable() {
    subscriptions_.RemoveAll();
}

// Lanes share a colour when they leave the same remainder. With 3 colours, lanes 1, 4 and 7 all
// leave 1 and earn the same-colour burst, while 1 and 2 do not. An empty list or a negative lane
// gets the regular burst. The result is null when the chosen record is missing, so callers must
// test it.
const FlyingObjSpawnTweenSettings* CoinRewards::MatchBurst(const std::vector<int>& lanes) const {
    // At least 1, so that the remainder below never divides by zero; with 1, any set of
    // non-negative lanes counts as one colour.
    const int colours = std::max(1, laneColourCount);
    const bool oneColour =
        !lanes.empty() && std::all_of(lanes.begin(), lanes.end(), [&lanes, colours](int lane) {
            return lane >= 0 && lane % colours == lanes.front() % colours;
        });
    return oneColour && sameColorMatch != nullptr ? sameColorMatch : regularMatch;
}

void CoinRewards::OnShowSpriteFeedback() {
    // A match is starting: the cards are still in the bar, about to fly off.
    const std::vector<Item*> cards = inventory->GetCards();
    // Leaving here also keeps the division by the card count below from being by zero.
    if (cards.empty()) {
        return;
    }
    glm::vec3 middle{0.0f};
    std::vector<int> lanes;
    for (const Item* card : cards) {
        middle += card->GetTransform().Position();
        lanes.push_back(card->GridPosition().x);
    }
    // The burst starts at the mean of the card positions: cards at x = 0 and x = 4 give x = 2.
    middle /= static_cast<float>(cards.size());
    if (const FlyingObjSpawnTweenSettings* burst = MatchBurst(lanes)) {
        matchSpawner->SpawnFlyingObjects(middle, *burst);
    }
}

void CoinRewards::OnLevelCleared(const LevelData* /*levelData*/, LevelController* /*levelController*/) {
    PourWinCoins();
}

// Sends up to a pool's worth of coins from the win source to the counter's coin. Positions are in
// that coin's own units, where zero is the landing place. Each coin runs three tweens: it grows
// and pops outward at once, then flies home after a delay.
void CoinRewards::PourWinCoins() {
    const engine::RectTransform* source = winSource.Get();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr || endWin == nullptr || winCoins.empty()) {
        return;
    }
    // The width is a divisor just below, so a counter coin without one ends the pour.
    const auto* target = winCounterImage->Object().GetComponent<engine::RectTransform>();
    if (target == nullptr || target->Size().x <= 0.0f) {
        return;
    }
    // The source's place in the units of the counter's coin (the flying coins are its children).
    const float scale = target->ScreenRect().Size().x / target->Size().x;
    // Screen distance divided by scale gives interface units. A counter coin 100 units wide drawn
    // 50 wide on screen has scale 0.5, so a source 200 to its left on screen starts at x = -400.
    const glm::vec2 from = scale > 0.0f
                               ? (source->ScreenRect().Center() - target->ScreenRect().Center()) / scale
                               : glm::vec2(0.0f);
    // The + 1 is there so that the record's maximum can itself be drawn.
    const int wanted = engine::Random::Range(endWin->MinFlyingObjAmount(), endWin->MaxFlyingObjAmount() + 1);
    // The pool caps the draw: 30 wanted from 24 pictures gives 24. Coins skipped in the loop are
    // not replaced, so a pour that overlaps an earlier one may show fewer.
    const int count = std::min(wanted, static_cast<int>(winCoins.size()));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* coin = winCoins[static_cast<std::size_t>(i)].Get();
        auto* rect = coin != nullptr ? coin->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr || coin->ActiveSelf()) {
            continue; // still flying from the last win
        }
        // A random direction over the full circle and a random distance: a range of 2 world units
        // puts the coin 80 interface units from the source.
        const float angle = engine::Random::Range(0.0f, glm::two_pi<float>());
        const float range = interfaceUnitsPerWorldUnit *
                            engine::Random::Range(endWin->MinExplosionRange(), endWin->MaxExplosionRange());
        const glm::vec2 popped = from + glm::vec2(std::cos(angle), std::sin(angle)) * range;
        const float delay = engine::Random::Range(endWin->MinSequenceDelay(), endWin->MaxSequenceDelay());
        // Place and zero scale are set before the coin is activated, so it never shows at the spot
        // or size its last flight left.
        rect->SetAnchoredPosition(from);
        coin->GetTransform().SetLocalScale(glm::vec3(0.0f));
        coin->SetActive(true);
        // Paired with the decrement at landing; the two keep WinCoinsInFlight in step with the
        // pour.
        ++winInFlight_;
        tweens->LocalScale(*coin, 1.0f, endWin->ApparitionTime()).SetEase(endWin->ApparitionEase());
        engine::TweenAnchoredPosition(*tweens, *rect, popped, endWin->ExplosionDuration())
            .SetEase(endWin->ExplosionMovementEase());
        const engine::ObjectHandle handle = coin->Handle();
        // Both position tweens drive the same rectangle, so this one waits until the pop is over.
        // With a pop of 0.4 s and a delay of 0.1 s, the flight home begins at 0.5 s.
        engine::TweenAnchoredPosition(*tweens, *rect, glm::vec2(0.0f), endWin->MovementDuration())
            .SetDelay(endWin->ExplosionDuration() + delay)
            .SetEase(endWin->MovementEase())
            .OnComplete([this, handle] {
                // Looked up by handle because the coin may have been destroyed during the flight.
                // Deactivating it returns it to the pool, since the next pour takes only inactive
                // coins.
                if (engine::SceneObject* arrived = handle.Get()) {
                    arrived->SetActive(false);
                }
                --winInFlight_;
                // The last coins may land while the scene is torn down.
                if (UIFlyingObjImage* pulse = winCounterImage.Get()) {
                    pulse->Shake();
                }
                // Announced as any coin's arrival: the counter adds its value, and it is heard.
                const UIFlyingObjController* money = winCounter.Get();
                if (FlyingObjSpawner* spawner = money != nullptr ? money->flyingObjSpawner.Get() : nullptr) {
                    spawner->FlyingObjArrivedToUI.Raise(nullptr);
                }
            });
    }
}

// Both counters come first, because the component is wired to their spawner, controller and image.
// The component keeps plain pointers to the records held by `bursts`, so those must outlive it.
CoinRewardPieces BuildCoinRewards(engine::SceneObject& inGamePage, engine::SceneObject& winPage,
                                  engine::RectTransform& winSource, KV::Grid::InventoryManager& bar,
                                  int laneColours, const HomeExtras::CoinBursts& bursts) {
    CoinRewardPieces built;
    const HomeExtras::CoinCounter play =
        HomeExtras::BuildCoinCounter(inGamePage, bursts, {1.0f, 0.0f}, playCounterOffset);
    const HomeExtras::CoinCounter win = HomeExtras::BuildCoinCounter(winPage, bursts);
    built.playCounter = play.controller;
    built.winCounter = win.controller;

    engine::Scene& scene = inGamePage.GetScene();
    // Created inactive so that Awake, which checks the wiring, runs only after the fields below
    // are set.
    engine::SceneObject& object = scene.CreateObject("CoinRewards", nullptr, false);
    auto& rewards = object.AddComponent<CoinRewards>();
    rewards.inventory = bar.Object().GetHandle(&bar);
    rewards.laneColourCount = laneColours;
    rewards.matchSpawner = play.spawner;
    rewards.winCounter = win.controller;
    rewards.winCounterImage = win.image;
    rewards.winSource = winSource.Object().GetHandle(&winSource);
    for (int i = 0; i < winCoinPictures; ++i) {
        // Over the counter's own coin, so that they land on it.
        engine::SceneObject& coin = scene.CreateObject("WinCoin", &win.image->Object().GetTransform(), false);
        Widgets::Centred(coin, {0.0f, 0.0f}, winCoinSize);
        Widgets::Picture(coin, Pictures::coin);
        rewards.winCoins.push_back(coin.Handle());
    }
    rewards.regularMatch = bursts.regularMatch.get();
    rewards.sameColorMatch = bursts.sameColorMatch.get();
    rewards.endWin = bursts.endWin.get();
    // Must stay after the last assignment: activation starts the wiring check and the event
    // subscriptions.
    object.SetActive(true);
    built.rewards = engine::HandleTo(rewards);
    return built;
}
