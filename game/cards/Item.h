// A card: dealt into a board cell, tapped into the inventory bar and back, matched away or blown
// away by a bomb. A tap on a normal card (Ace to King) moves it between its home cell and the
// first free slot of the bar; a tap on a special card (Freeze, Rewind, Bomb) fires its effect
// and the card leaves the board at once.
//
// Every change of place is a flight, held in the card's current sequence; starting a flight ends
// the previous one where it stands. While a flight runs the tap volume is off, so a moving card
// cannot be tapped.
//   MoveTo      a curved jump into a slot or back home, one somersault on the way; on landing
//               the tap volume comes back on and InventoryManager.CheckMatch is raised.
//   MatchTo     a punch of the scale, a short wait, a shot 3 units toward -z, back to the pool.
//   StarMatch   the bomb flight: a curved jump to world height 0 at depth -8 in its own column,
//               staggered by 0.05 seconds per index, back to the pool.
// The card's home cell keeps holding it while it sits in the bar.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/cards/Entity.h"

#include <glm/vec3.hpp>
#include <string>

class CardSetting;

namespace KV::Grid {
class GridCell;
}

class Item final : public Entity {
public:
    Item() = default;

    // The level's card settings; set by Initialize.
    const CardSetting* itemSetting = nullptr;
    // True while the card belongs to the bar (on its way there, or in a slot).
    bool inInventory = false;
    // The card's resting place in its home cell: an offset (x, 0, z) and a yaw (0, y, 0) in
    // degrees, drawn when it is dealt.
    glm::vec3 randomPosOffset{0.0f};
    glm::vec3 randomRotOffset{0.0f};
    // The home cell: the board cell the card was dealt into.
    engine::Handle<KV::Grid::GridCell> cell;
    // Object pool templates of the effects played where a card starts a match flight or a move;
    // empty for none.
    std::string matchFX;
    std::string tapFX;
    // A child of the card, shown while it flies away in a bomb explosion.
    engine::ObjectHandle shineStarMatch;

    // Makes a fresh card of `value` for `cell`: draws its resting offset within
    // +-positionOffset and its yaw within +-rotationOffset from the level random source (x,
    // then z, then yaw), rests it there and shows the model of its value.
    void Initialize(EntityValue value, float positionOffset, float rotationOffset,
                    const CardSetting& itemSetting, KV::Grid::GridCell& cell);
    // Puts the card at its resting offset and yaw.
    void SetPosition();

    // The tap: a special card fires its effect, a normal card switches between board and bar.
    void Clicked();
    // A bar card asks the board to take it home (gravity runs either way); a board card asks the
    // bar for a slot, and logs "INVENTORY FULL" when there is none.
    void SwitchPos();
    // Freeze, Rewind or Bomb; then the card flies off as in a match and delayed gravity follows.
    void ActivateEffect();

    // The flights.
    void MoveTo(glm::vec3 localPosition, bool disableOffset);
    engine::Tween MoveLocalCurve(glm::vec3 targetLocalPosition, float time); // seconds
    engine::Tween MoveGlobalCurve(glm::vec3 targetPosition, float time);     // seconds
    engine::Sequence MatchTo();
    engine::Sequence StarMatch(int index);

    // Back to the pool, with its model, the shine hidden.
    void DespawnSelf();

    // The running flight (possibly ended).
    const engine::Sequence& CurrentSequence() const { return currentSequence_; }
    bool IsFlying() const { return currentSequence_.IsPlaying(); }

    // Leaving for the pool ends the flight, so that a card dealt again is not carried off by the
    // flight of its last use (nor raises CheckMatch for it).
    void OnReturnedToPool() override;

private:
    void SetTapVolume(bool enabled);
    void ShowShine(bool shown);
    // Two Bezier segments from `start` over a raised top to `target`, in one space.
    engine::Tween CurveTween(glm::vec3 start, glm::vec3 target, float time, bool worldSpace);

    engine::Sequence currentSequence_;
};
