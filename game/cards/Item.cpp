/*
 * Moves a card between the board, the bar and the pool. Clicked leads to SwitchPos or
 * ActivateEffect, which raise events; the bar, for one, answers by calling MoveTo on the card.
 * MoveTo, MatchTo and StarMatch each kill the running sequence, build a new one and keep it in
 * currentSequence_, so a card follows one flight at a time. A landing after MoveTo raises
 * CheckMatch, which may send the card off again, while the other two flights end in DespawnSelf.
 * Initialize has to come first, since the flights read their times and shapes from itemSetting.
 */
#include "game/cards/Item.h"

#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/GridCell.h"
#include "game/cards/CardSetting.h"
#include "game/core/Channels.h"
#include "game/core/RandomManager.h"
#include "game/utilities/Maths.h"

#include <array>
#include <glm/geometric.hpp>

using KV::Grid::GridCell;
using KV::Grid::GridManagerEvents;
using KV::Grid::InventoryManagerEvents;
using KV::Utilities::Maths;

namespace {

constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 somersault{-360.0f, 0.0f, 0.0f}; // one full turn about x, any yaw unwound
constexpr glm::quat noRotation{1.0f, 0.0f, 0.0f, 0.0f};
constexpr float shortest = 1e-5f;           // below this a length counts as none
constexpr float matchShot = -3.0f;          // world units along z of the match flight
constexpr float bombLandingDepth = -8.0f;   // world depth where a bomb flight lands
constexpr float bombStagger = 0.05f;        // seconds between two cards of one explosion
constexpr float specialGravityDelay = 0.5f; // seconds

// Gives the zero vector for a length near 0, where the division would yield infinities or NaN and
// spoil the whole path.
glm::vec3 Normalise(glm::vec3 v) {
    const float length = glm::length(v);
    return length > shortest ? v / length : glm::vec3(0.0f);
}

} // namespace

void Item::SetTapVolume(bool enabled) {
    entityCollider->SetEnabled(enabled);
}

void Item::ShowShine(bool shown) {
    if (engine::SceneObject* shine = shineStarMatch.Get()) {
        shine->SetActive(shown);
    }
}

void Item::Initialize(EntityValue value, float positionOffset, float rotationOffset,
                      const CardSetting& setting, GridCell& homeCell) {
    // The card may come from the pool with the marks of its last use: StarMatch leaves inInventory
    // true, and both flights out of play leave the tap volume off.
    ShowShine(false);
    SetTapVolume(true);
    cell = homeCell.Object().GetHandle(&homeCell);
    gridPosition_ = homeCell.GridPosition();
    inInventory = false;
    itemSetting = &setting;
    value_ = value;
    // Three draws, always in this order: they share the level's seeded source with every other
    // draw of the deal.
    const float x = KV::RandomManager::NextFloat(-positionOffset, positionOffset);
    const float z = KV::RandomManager::NextFloat(-positionOffset, positionOffset);
    const float yaw = KV::RandomManager::NextFloat(-rotationOffset, rotationOffset);
    randomPosOffset = {x, 0.0f, z};
    randomRotOffset = {0.0f, yaw, 0.0f};
    SetPosition();
    std::string_view model;
    // A missing model is logged but does not stop the deal: InitModel runs all the same and fits
    // the default tap volume when the name is empty.
    if (!setting.TryGetCardModel(value, model)) {
        engine::Log::Error("Card settings '{0}' name no model for {1}.", setting.Name(),
                           engine::NameOf(value));
    }
    InitModel(model);
}

void Item::SetPosition() {
    GetTransform().SetLocalPosition(randomPosOffset);
    GetTransform().SetEulerAngles(randomRotOffset);
}

void Item::Clicked() {
    // A card going down the hole with its cell is already lost to the player: a tap on it (its
    // volume may be on again if a move home ended during the fall) changes nothing.
    if (const KV::Grid::GridCell* home = cell.Get(); home != nullptr && home->IsFalling()) {
        return;
    }
    if (IsSpecialValue(Value())) {
        ActivateEffect();
        return;
    }
    SwitchPos();
}

void Item::SwitchPos() {
    if (inInventory) {
        // The board always has its one listener here; the answer says whether the home cell was
        // found.
        if (GridManagerEvents::PlaceCard.Raise(this)) {
            inInventory = false;
        }
        GridManagerEvents::ApplyGravity.Raise(EntityValue::Ace);
        return;
    }
    // On true the bar has already given the card a slot and called MoveTo. The flag is set now,
    // not at the landing, so a SwitchPos during the flight sends the card home.
    if (InventoryManagerEvents::AddCard.Raise(this)) {
        inInventory = true;
    } else {
        engine::Log::Info("INVENTORY FULL");
    }
}

void Item::ActivateEffect() {
    switch (Value()) {
    case EntityValue::Freeze:
        GridScrollingEvents::SetFreeze.Raise(-1.0f);
        break;
    case EntityValue::Rewind:
        GridScrollingEvents::SetRewind.Raise(-1.0f, -1.0f);
        break;
    case EntityValue::Bomb:
        GridManagerEvents::ExplodeItems.Raise(AnyEntityValue);
        break;
    // Clicked brings only special values here. With a normal one no effect would be raised, but
    // the card would still leave and gravity would follow.
    default:
        break;
    }
    // The effect has been raised by now, so the card leaves after it. The flight is asked for
    // through the home cell, not by calling MatchTo directly.
    if (GridCell* home = cell.Get()) {
        home->MatchAnimate();
    }
    GridManagerEvents::DelayedGravity.Raise(specialGravityDelay);
}

// Reads the tweens and itemSetting unchecked; MoveTo and StarMatch make sure of both before they
// come here.
engine::Tween Item::CurveTween(glm::vec3 start, glm::vec3 target, float time, bool worldSpace) {
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    const CardSetting& setting = *itemSetting;
    const glm::vec3 d = target - start;
    const float length = glm::length(d);
    const glm::vec3 dir = length > shortest ? d / length : glm::vec3(0.0f);
    const glm::vec3 mid = start + d * 0.5f;
    // Two cross products give the direction square to the path that points most upward: for dir
    // (0, 0, 1), right is (-1, 0, 0) and upward (0, 1, 0). On a vertical or zero-length path both
    // are zero, and the top stays at the midpoint.
    const glm::vec3 right = Normalise(glm::cross(dir, up));
    const glm::vec3 upward = Normalise(glm::cross(right, dir));
    const glm::vec3 top = Maths::Offset(mid, upward * setting.pathMiddlePullUpStrength);
    const glm::vec3 lift = Maths::OffsetY(start, setting.startPointPullUp);
    // Grows with the distance, so short and long jumps keep their shape. From z = 0 to z = 4 with
    // strength 0.25 the pull is 1, and the control points beside the top lie at z = 1 and z = 3.
    const float pull = length * setting.middleControlPointPullStrength;
    // The two control points beside the top lie on one line through it: the path turns smoothly
    // over the top.
    const std::array<engine::PathSegment, 2> segments{{
        {top, lift, top - dir * pull},
        {target, top + dir * pull, target},
    }};
    engine::Tween tween =
        worldSpace ? tweens->Path(Object(), segments, time) : tweens->LocalPath(Object(), segments, time);
    // Uniform speed along the path; the jump curve decides how much of it is covered, read over
    // its own keyed length.
    const engine::AnimationCurve* jump = &setting.jumpAnimationCurve;
    const float curveLength = jump->LastKeyTime();
    tween.SetEase(
        engine::EaseCurve([jump, curveLength](float t) { return jump->Evaluate(t * curveLength); }));
    return tween;
}

engine::Tween Item::MoveLocalCurve(glm::vec3 targetLocalPosition, float time) {
    return CurveTween(GetTransform().LocalPosition(), targetLocalPosition, time, false);
}

engine::Tween Item::MoveGlobalCurve(glm::vec3 targetPosition, float time) {
    return CurveTween(GetTransform().Position(), targetPosition, time, true);
}

void Item::MoveTo(glm::vec3 localPosition, bool disableOffset) {
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr || itemSetting == nullptr) {
        engine::Log::Error("Card '{0}' cannot move: it has no tweens or no card settings.", Object().Name());
        return;
    }
    // The effect is placed at the card's world position before the flight begins, so it marks the
    // place the card leaves.
    if (!tapFX.empty()) {
        if (engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>()) {
            pool->Take(tapFX, GetTransform().Position(), noRotation);
        }
    }
    GetTransform().SetEulerAngles(disableOffset ? glm::vec3(0.0f) : randomRotOffset);
    // Ends the old flight before MoveLocalCurve reads the position below, so the new path starts
    // where the card stands and there is no jump.
    currentSequence_.Kill();
    const float moveTime = itemSetting->MoveTime();
    engine::Sequence sequence = tweens->CreateSequence();
    // Switched off as a step of the sequence. A killed flight never reaches OnComplete, so the
    // volume then stays off until a later MoveTo lands or the card is dealt again.
    sequence.AppendCallback([this] { SetTapVolume(false); })
        .Append(MoveLocalCurve(localPosition, moveTime))
        .Join(tweens->LocalRotate(Object(), somersault, moveTime))
        .SetLink(Object())
        .OnComplete([this] {
            SetTapVolume(true);
            // Raised last, because the bar may answer by sending this same card home, and that
            // starts from a card whose landing is finished.
            InventoryManagerEvents::CheckMatch.Raise(this);
        });
    currentSequence_ = sequence;
}

engine::Sequence Item::MatchTo() {
    currentSequence_.Kill();
    // The home cell is freed at the start of the flight, not at its end, so it already counts as
    // empty while the card is still in view.
    if (GridCell* home = cell.Get()) {
        home->ClearEntity(false);
    }
    const glm::vec3 start = GetTransform().Position();
    if (!matchFX.empty() && itemSetting != nullptr) {
        if (engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>()) {
            pool->Take(matchFX, Maths::Offset(start, itemSetting->MatchFXPositionOffset()), noRotation);
        }
    }
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr || itemSetting == nullptr) {
        engine::Log::Error("Card '{0}' cannot fly off: it has no tweens or no card settings.",
                           Object().Name());
        return {};
    }
    const CardSetting& setting = *itemSetting;
    engine::Sequence sequence = tweens->CreateSequence();
    // The steps run one after another: a punch of 0.3 s, a wait of 0.1 s and a move of 0.4 s would
    // despawn the card after 0.8 s. The shot aims from the position read above, so a card at z = 2
    // ends at z = -1.
    sequence.AppendCallback([this] { SetTapVolume(false); })
        .Append(tweens->PunchScale(Object(), setting.MatchScaleForce(), setting.MatchScaleTime(), 10, 1.0f))
        .AppendInterval(setting.MatchDelayBeforeMovement())
        .Append(tweens->Move(Object(), Maths::OffsetZ(start, matchShot), setting.MatchMovementTime())
                    .SetEase(setting.MatchMovementEase()))
        .AppendCallback([this] { DespawnSelf(); })
        .SetLink(Object());
    currentSequence_ = sequence;
    return sequence;
}

engine::Sequence Item::StarMatch(int index) {
    currentSequence_.Kill();
    if (GridCell* home = cell.Get()) {
        home->ClearEntity(false);
    }
    ShowShine(true);
    inInventory = true;
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr || itemSetting == nullptr) {
        engine::Log::Error("Card '{0}' cannot fly off: it has no tweens or no card settings.",
                           Object().Name());
        return {};
    }
    const float moveTime = itemSetting->MoveTime();
    // Keeps the card's own x, so cards of one explosion land side by side in their columns.
    const glm::vec3 landing{GetTransform().Position().x, 0.0f, bombLandingDepth};
    engine::Sequence sequence = tweens->CreateSequence();
    sequence.AppendCallback([this] { SetTapVolume(false); })
        .AppendInterval(static_cast<float>(index) * bombStagger)
        .Append(MoveGlobalCurve(landing, moveTime))
        .Join(tweens->LocalRotate(Object(), somersault, moveTime))
        .AppendCallback([this] { DespawnSelf(); })
        .SetLink(Object());
    currentSequence_ = sequence;
    return sequence;
}

void Item::DespawnSelf() {
    // The model is a pool object of its own and goes back first; the next Initialize takes a new
    // one to suit the new value.
    DestroyModel();
    ShowShine(false);
    if (engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>()) {
        // Often runs as the last step of the card's own flight, the very sequence that
        // OnReturnedToPool then kills, so nothing may be added to that flight after it.
        pool->Return(Object());
    }
}

void Item::OnReturnedToPool() {
    // The base part clears the grid position; an override that left it out would keep the old
    // cell's place on a pooled card.
    Entity::OnReturnedToPool();
    currentSequence_.Kill();
}
