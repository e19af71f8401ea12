/*
 * Turns game events into short-lived pictures: a red flash at the line, a warning on the
 * countdown, a red bar and a sentence on the lose page. Each behaviour subscribes in OnEnable and
 * drops its subscriptions in OnDisable, so it hears nothing while disabled. They share no fields,
 * but LineFlash raises the same CameraShake channel that BarFlash listens to. LineFlash only notes
 * a lost life when told, then draws it on the next cell arrival or, failing that, in Update.
 * BuildPlayFeedback attaches and wires the line, countdown and bar behaviours, whose handlers
 * return early while a handle they need is unset.
 */
#include "app/PlayFeedback.h"

#include "app/AssetNames.h"
#include "app/GameScene.h"
#include "engine/media/Renderer.h"
#include "engine/media/RendererTweens.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "game/board/GridCell.h"
#include "game/board/LimitWall.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/levels/LevelData.h"
#include "game/rules/GameTimer.h"

#include <algorithm>

namespace Pictures = Assets::Pictures;
namespace Meshes = Assets::Meshes;

namespace {

// Just over the belt, the stripes and the cells' tiles, under the cards.
constexpr float flashHeight = 0.03f;
constexpr std::int32_t flashLayer = 2;

} // namespace

// ---------------------------------------------------------------------------------------------
// The line

void LineFlash::OnEnable() {
    subscriptions_.Add(LimitWallEvents::CardOutOfBound, this, &LineFlash::OnCardOutOfBound);
}

void LineFlash::OnDisable() {
    subscriptions_.RemoveAll();
    // Without this, a life lost just before disabling would flash the line once the behaviour is
    // enabled again.
    pending_ = false;
}

// The shake starts at once, but the flash has to wait because the channel does not say which cell
// crossed. The note is a flag and not a count, so two losses before the next arrival give one
// flash.
void LineFlash::OnCardOutOfBound() {
    pending_ = true;
    CameraControllerEvents::CameraShake.Raise(shakeAmplitude, shakeFrequency, shakeTime);
}

void LineFlash::OnTriggerEnter(engine::Component& other) {
    const auto* cell = other.Object().GetComponent<KV::Grid::GridCell>();
    // Arrivals that cost no life end here. Something other than a grid cell leaves the note
    // standing, so the cell can still claim it.
    if (!pending_ || cell == nullptr) {
        return;
    }
    pending_ = false;
    const LevelData* level = cell->GetLevelData();
    // The lane is the cell's grid column, kept for FlashedLane(), while the flash itself is placed
    // by the cell's world x.
    flashedLane_ = cell->GridPosition().x;
    Flash(cell->GetTransform().Position().x, level != nullptr ? level->WidthSpacing() : 1.0f,
          level != nullptr && level->InvertLevel());
}

void LineFlash::Update() {
    if (!pending_) {
        return;
    }
    // A life lost with no cell at the line: the whole line flashes.
    pending_ = false;
    flashedLane_ = -1;
    const engine::Transform& wall = GetTransform();
    Flash(wall.Position().x, wall.LocalScale().x, false);
}

// Both callers end here, with a lane's spacing or the wall's own scale as the width. A lane
// spacing of 1 gives a flash 1.2 across, slightly wider than the lane.
void LineFlash::Flash(float x, float width, bool inverted) {
    engine::Renderer* renderer = flash.Get();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (renderer == nullptr || tweens == nullptr) {
        return;
    }
    engine::SceneObject& object = renderer->Object();
    engine::Transform& placement = object.GetTransform();
    // The bright edge of the picture lies on the line, the glow reaching up the lane.
    placement.SetPosition({x, flashHeight, (inverted ? -0.5f : 0.5f) * flashLength});
    placement.SetEulerAngles({0.0f, inverted ? 180.0f : 0.0f, 0.0f});
    placement.SetLocalScale({width * flashWidth, 1.0f, flashLength});
    // An earlier fade still running would go on lowering the alpha of the new flash, so it is
    // stopped before the colour is set back to full.
    fade_.Kill();
    renderer->SetColor(colour);
    object.SetActive(true);
    // The lambda refers to the scene object itself, not to a local of this call, so it can run
    // after Flash has returned.
    fade_ = engine::TweenAlpha(*tweens, *renderer, 0.0f, flashTime).OnComplete([&object] {
        object.SetActive(false);
    });
}

// ---------------------------------------------------------------------------------------------
// The countdown

void CountdownWarning::OnEnable() {
    subscriptions_.Add(GameTimerEvents::StartTimer, this, &CountdownWarning::OnStartTimer);
}

void CountdownWarning::OnDisable() {
    subscriptions_.RemoveAll();
    Calm();
}

// A new countdown may itself start under ten seconds, where Update would not calm the text.
// Forgetting the shown second here lets the new run punch even if it begins on the same second.
void CountdownWarning::OnStartTimer(float /*time*/) {
    Calm();
}

void CountdownWarning::Update() {
    engine::Text* shown = text.Get();
    if (!countdown || shown == nullptr) {
        return;
    }
    const float left = countdown->CurrentTime();
    // The warning also goes when UpdateTime() is false, however little time is left. Once it is
    // true again, the colour returns with a fresh punch.
    if (!countdown->UpdateTime() || left >= warningTime) {
        Calm();
        return;
    }
    if (!warning_) {
        // The text's own colour is read once, before the first warning covers it. A colour given
        // to the text later is not picked up, and Calm puts back the first one.
        if (!colourKnown_) {
            calmColour_ = shown->Color();
            colourKnown_ = true;
        }
        shown->SetColor(warningColour);
        warning_ = true;
    }
    // A punch as each whole second begins, as the display changes to it.
    const auto second = static_cast<long long>(left);
    if (second != shownSecond_) {
        shownSecond_ = second;
        if (auto* tweens = GetScene().GetSystem<engine::TweenSystem>()) {
            // The last punch is brought to its end before another starts, so that two never work
            // on the text's scale together.
            punch_.Complete();
            punch_ = tweens->PunchScale(shown->Object(), punch, punchTime, 2, 0.5f);
        }
    }
}

// Does nothing unless the warning is on, so Update can call it every calm frame without touching
// the text's colour.
void CountdownWarning::Calm() {
    if (!warning_) {
        return;
    }
    warning_ = false;
    // No second of a running countdown is -1, so the next warning punches on its first frame.
    shownSecond_ = -1;
    punch_.Complete();
    // The text is looked up again because OnDisable and OnStartTimer come here without Update's
    // check.
    if (engine::Text* shown = text.Get(); shown != nullptr && colourKnown_) {
        shown->SetColor(calmColour_);
    }
}

// ---------------------------------------------------------------------------------------------
// The bar

void BarFlash::OnEnable() {
    subscriptions_.Add(CameraControllerEvents::CameraShake, this, &BarFlash::OnCameraShake);
}

void BarFlash::OnDisable() {
    subscriptions_.RemoveAll();
}

void BarFlash::OnCameraShake(float /*amplitude*/, float /*frequency*/, float /*duration*/) {
    engine::Renderer* renderer = base.Get();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (!inventory || renderer == nullptr || tweens == nullptr) {
        return;
    }
    // The bar shakes the camera as it sends a mixed row home; its cards are still in it.
    const std::vector<Item*> cards = inventory->GetCards();
    // Comparing with the first card is enough: values A, A, B are mixed because the third differs.
    // For an empty bar the lambda never runs, so front() is not reached and nothing flashes.
    const bool mixed = std::any_of(cards.begin(), cards.end(), [&cards](const Item* card) {
        return card->Value() != cards.front()->Value();
    });
    if (!mixed) {
        return;
    }
    fade_.Kill();
    // Read only once, before the first red. A second shake within the 0.45 second fade would
    // otherwise take a half-red colour as the bar's own and leave the bar tinted.
    if (!colourKnown_) {
        ownColour_ = renderer->Color();
        colourKnown_ = true;
    }
    renderer->SetColor(colour);
    // InQuad starts slowly, so the red lingers: halfway through the time the colour is only a
    // quarter of the way back.
    fade_ = engine::TweenColor(*tweens, *renderer, ownColour_, fadeTime).SetEase(engine::Easing::InQuad);
}

// ---------------------------------------------------------------------------------------------
// The lose page

void LoseReason::Awake() {
    // OnLevelFailed uses both handles without checking them, so they must be set before this
    // object wakes.
    engine::RequireWiring(*this, {{"countdown", countdown}, {"text", text}});
}

void LoseReason::OnEnable() {
    subscriptions_.Add(LevelControllerEvents::LevelFailed, this, &LoseReason::OnLevelFailed);
}

void LoseReason::OnDisable() {
    subscriptions_.RemoveAll();
}

void LoseReason::OnLevelFailed(const LevelData* /*levelData*/, LevelController* /*levelController*/) {
    // The countdown stops at zero when it runs out; a level lost with time left ran out of lives.
    const bool timeRanOut = countdown->CurrentTime() <= 0.0f;
    text->SetText(std::string(timeRanOut ? timeUp : outOfLives));
}

// ---------------------------------------------------------------------------------------------
// Assembly

PlayFeedback BuildPlayFeedback(GameScene& game) {
    engine::Scene& scene = game.Scene();
    PlayFeedback built;

    // Made without a parent, so the position and scale Flash sets are world values and the wall's
    // own scale does not stretch them.
    engine::SceneObject& flash = scene.CreateObject("LineFlash", nullptr, false);
    auto& flashRenderer = flash.AddComponent<engine::Renderer>(Meshes::plane, Pictures::lineFlash);
    flashRenderer.SetColor(LineFlash::colour);
    // Over the belt and the stripes whatever their distance (they are see-through too).
    flashRenderer.SetSortingLayer(flashLayer);
    engine::SceneObject& wall = game.Wall().Object();
    built.line = engine::HandleTo(wall.AddComponent<LineFlash>());
    built.line->flash = flash.GetHandle(&flashRenderer);

    engine::SceneObject& countdown = game.Countdown().Object();
    built.countdown = engine::HandleTo(countdown.AddComponent<CountdownWarning>());
    built.countdown->countdown = countdown.GetHandle<const GameTimer>(&game.Countdown());
    // Takes the timer's own text handle, so the warning colours the very text the timer names as
    // its display.
    built.countdown->text = game.Countdown().countdownText;

    engine::SceneObject& bar = game.Inventory().Object();
    built.bar = engine::HandleTo(bar.AddComponent<BarFlash>());
    built.bar->inventory = bar.GetHandle<const KV::Grid::InventoryManager>(&game.Inventory());
    // The base piece is optional here. Without the object or its renderer the handle stays unset,
    // and BarFlash ignores shakes.
    if (engine::SceneObject* base = game.Inventory().pontonObject.Get()) {
        if (auto* renderer = base->GetComponent<engine::Renderer>()) {
            built.bar->base = base->GetHandle(renderer);
        }
    }
    return built;
}
