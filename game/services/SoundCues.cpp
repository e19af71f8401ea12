/*
 * Plays effects and music in answer to channel events, and once a frame compares the bar, the
 * countdown and the stars with what it remembered of them, sounding the differences. OnEnable
 * passes the stored switches to the service, subscribes the handlers and takes a first look at the
 * bar; OnDisable drops the subscriptions and the click observer. Two flags tie events together
 * between one Update and the next: one lets a mismatch silence the cards going back, the other
 * lets a tab silence the button click.
 */
#include "game/services/SoundCues.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/SoundService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/board/GridCell.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/core/GameManager.h"
#include "game/home/UIStar.h"
#include "game/hud/FlyingObjSpawner.h"
#include "game/hud/InGameFeedbackText.h"
#include "game/rules/GameTimer.h"

#include <algorithm>
#include <cmath>

using engine::Sound;

namespace {

// Turns semitones into a pitch factor: 12 steps give 2.0, 5 give about 1.335, and 0 leaves the
// pitch at 1.0.
float Semitones(float steps) {
    return std::exp2(steps / 12.0f);
}

} // namespace

engine::SoundService& SoundCues::Sound() {
    return engine::SoundService::Current();
}

bool SoundCues::EffectsEnabled() {
    return engine::Storage::GetInt(soundKey, 1) != 0;
}

bool SoundCues::MusicEnabled() {
    return engine::Storage::GetInt(musicKey, 1) != 0;
}

void SoundCues::SetEffectsEnabled(bool on) {
    engine::Storage::SetInt(soundKey, on ? 1 : 0);
    ApplySwitches();
}

void SoundCues::SetMusicEnabled(bool on) {
    engine::Storage::SetInt(musicKey, on ? 1 : 0);
    ApplySwitches();
}

void SoundCues::ToggleAll() {
    // Worked out before the mute is lifted: a muted game with both switches on counts as silent,
    // so the key turns everything on. Lifting the mute first would make the same key press turn
    // everything off.
    const bool audible = !Sound().Muted() && (EffectsEnabled() || MusicEnabled());
    Sound().SetMuted(false);
    engine::Storage::SetInt(soundKey, audible ? 0 : 1);
    engine::Storage::SetInt(musicKey, audible ? 0 : 1);
    ApplySwitches();
}

// Both switches are read back from storage, so the service follows what is stored whichever setter
// was called.
void SoundCues::ApplySwitches() {
    Sound().SetEffectsOn(EffectsEnabled());
    Sound().SetMusicOn(MusicEnabled());
}

void SoundCues::OnEnable() {
    using KV::Grid::InventoryManagerEvents;
    ApplySwitches(); // before anything is played

    subscriptions_.Add(GameManagerEvents::GameStateChanged, this, &SoundCues::OnGameStateChanged);
    subscriptions_.Add(PauseControllerEvents::PauseChanged, this, &SoundCues::OnPauseChanged);
    subscriptions_.Add(InventoryManagerEvents::CheckMatch, this, &SoundCues::OnCheckMatch);
    subscriptions_.Add(InventoryManagerEvents::RemoveCard, this, &SoundCues::OnRemoveCard);
    subscriptions_.Add(CameraControllerEvents::CameraShake, this, &SoundCues::OnCameraShake);
    subscriptions_.Add(LevelControllerEvents::MatchCompleted, this, &SoundCues::OnMatchCompleted);
    subscriptions_.Add(GridScrollingEvents::SetFreeze, this, &SoundCues::OnSetFreeze);
    subscriptions_.Add(GridScrollingEvents::SetRewind, this, &SoundCues::OnSetRewind);
    subscriptions_.Add(KV::Grid::GridManagerEvents::ExplodeItems, this, &SoundCues::OnExplodeItems);
    subscriptions_.Add(LimitWallEvents::CardOutOfBound, this, &SoundCues::OnCardOutOfBound);
    subscriptions_.Add(LevelControllerEvents::LevelCleared, this, &SoundCues::OnLevelCleared);
    subscriptions_.Add(LevelControllerEvents::LevelFailed, this, &SoundCues::OnLevelFailed);
    subscriptions_.Add(UIPageSelectorEvents::ButtonClicked, this, &SoundCues::OnButtonClicked);
    // Each spawner raises an event of its own, so the coins are subscribed one by one; empty
    // handles are skipped.
    for (const engine::Handle<FlyingObjSpawner>& handle : coins) {
        if (FlyingObjSpawner* spawner = handle.Get()) {
            subscriptions_.Add(spawner->FlyingObjArrivedToUI, this, &SoundCues::OnFlyingObjArrivedToUI);
        }
    }
    if (auto* ui = GetScene().GetSystem<engine::UiSystem>()) {
        clickObserver_ = ui->AddClickObserver([this] {
            // Reading the flag also clears it, so one tab click silences one button sound and the
            // next click is heard again.
            if (!std::exchange(tabClicked_, false)) {
                Sound().Play(Sound::Button);
            }
        });
    }
    slotCards_.clear();
    WatchBar();
}

void SoundCues::OnDisable() {
    subscriptions_.RemoveAll();
    // An id of 0 means no observer was added, which is the case when OnEnable found no UiSystem.
    if (auto* ui = GetScene().GetSystem<engine::UiSystem>(); ui != nullptr && clickObserver_ != 0) {
        ui->RemoveClickObserver(clickObserver_);
    }
    clickObserver_ = 0;
}

void SoundCues::Start() {
    // Asks for the music of the state the game is already in, since a change raised before the
    // subscription was not heard.
    OnGameStateChanged(GameManager::CurrentState());
}

void SoundCues::Update() {
    // Both flags last from the event that sets them to the next Update, so a mismatch or tab does
    // not silence later, unrelated sounds.
    quietBacks_ = false;
    tabClicked_ = false;
    WatchBar();
    WatchCountdown();
    WatchStars();
    if (const auto* input = GetScene().GetSystem<engine::InputSystem>();
        input != nullptr && input->GetKeyDown(engine::Key::M)) {
        ToggleAll();
    }
}

void SoundCues::OnPauseChanged(bool paused) {
    // Music and effects stand with the game.
    if (paused) {
        Sound().Pause();
    } else {
        Sound().Resume();
    }
}

void SoundCues::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        Sound().ResumeMusic();
    } else {
        Sound().PauseMusic();
    }
}

// Compares each slot with the card remembered for it. However many slots gained a card since the
// last look, one lift is played, and a slot that became empty is silent. The memory is brought up
// to date in every game state, but the sound is kept to InGame. Remembered cards are compared by
// address and not followed.
void SoundCues::WatchBar() {
    const KV::Grid::InventoryManager* bar = inventory.Get();
    const auto slots = bar != nullptr ? static_cast<std::size_t>(bar->Width()) : 0u;
    if (slotCards_.size() != slots) { // a new bar: what it holds now is not news
        slotCards_.assign(slots, nullptr);
    }
    std::size_t index = 0;
    bool lifted = false;
    if (bar != nullptr) {
        for (const KV::Grid::GridCell* slot : bar->Cells()) {
            if (index >= slots) {
                break;
            }
            Item* card = nullptr;
            if (slot == nullptr || !slot->GetEntity(card)) {
                card = nullptr;
            }
            lifted = lifted || (card != nullptr && card != slotCards_[index]);
            slotCards_[index++] = card;
        }
    }
    if (lifted && GameManager::CurrentState() == GameState::InGame) {
        Sound().Play(Sound::CardLift);
    }
}

void SoundCues::WatchCountdown() {
    const GameTimer* timer = countdown.Get();
    if (timer == nullptr || !timer->UpdateTime() || GameManager::CurrentState() != GameState::InGame) {
        // Zero makes the first look after a break silent: a whole second of 1 or more cannot be
        // below it, so the countdown needs one frame to find its place.
        lastWholeSecond_ = 0;
        return;
    }
    // The whole seconds shown: 10 during the tenth second before the end, down to 1.
    const int whole = static_cast<int>(std::ceil(timer->CurrentTime()));
    // Only a drop ticks, so time added to the clock is silent and a fall of several seconds in one
    // frame gives one tick. Going from 11 to 9.8 seconds left shows 10 and ticks at pitch 1.0;
    // reaching 2.9 shows 3 and ticks at about 1.335.
    if (whole < lastWholeSecond_ && whole >= 1 && whole <= tickSeconds) {
        // The last three ticks a little higher and louder.
        Sound().Play(Sound::Tick, whole <= 3 ? Semitones(5.0f) : 1.0f, whole <= 3 ? 1.0f : 0.8f);
    }
    lastWholeSecond_ = whole;
}

void SoundCues::WatchStars() {
    // New entries start as already growing, so a star first seen at full size makes no sound; it
    // must be seen at scale zero before its growth counts.
    starGrowing_.resize(winStars.size(), true);
    for (std::size_t k = 0; k < winStars.size(); ++k) {
        const UIStar* star = winStars[k].Get();
        // A star that is missing or inactive keeps its remembered value until it is seen active
        // again.
        if (star == nullptr || !star->Object().ActiveInHierarchy()) {
            continue;
        }
        const bool growing = star->Object().GetTransform().LocalScale().x > 0.0f;
        if (growing && !starGrowing_[k]) {
            const engine::Image* lit = star->onImage.Get();
            if (lit != nullptr && lit->Enabled()) {
                // Each lit star sounds higher than the one to its left: the third, k = 2, is 8
                // semitones up, a pitch of about 1.587.
                Sound().Play(Sound::Star, Semitones(starStep * static_cast<float>(k)));
            } else {
                Sound().Play(Sound::Star, unlitStarPitch, 0.6f);
            }
        }
        starGrowing_[k] = growing;
    }
}

void SoundCues::OnGameStateChanged(GameState state) {
    switch (state) {
    case GameState::Home:
        Sound().PlayMusic(engine::Music::Home);
        break;
    case GameState::InGame:
        Sound().PlayMusic(engine::Music::Play);
        break;
    default:
        break; // the end pages keep the music of play, ducked under their sting
    }
}

void SoundCues::OnCheckMatch(Item* landed) {
    // A card landing in the bar; when its landing empties the bar with a mismatch, the mismatch
    // (heard first, from the bar) stands for it.
    if (landed != nullptr && landed->inInventory) {
        Sound().Play(Sound::CardLand);
    }
}

void SoundCues::OnRemoveCard(Item* /*card*/) {
    // After a mismatch the cards going back stay silent until the next Update; a card removed for
    // another reason during play is heard.
    if (!quietBacks_ && GameManager::CurrentState() == GameState::InGame) {
        Sound().Play(Sound::CardBack);
    }
}

void SoundCues::OnCameraShake(float /*amplitude*/, float /*frequency*/, float /*duration*/) {
    // The bar shakes the view when its cards do not match, while they are still in it; they all
    // go home right after. Other shakes (a card at the line) have sounds of their own.
    const KV::Grid::InventoryManager* bar = inventory.Get();
    const std::vector<Item*> cards = bar != nullptr ? bar->GetCards() : std::vector<Item*>{};
    // Every card is compared with the first, which is enough to find a difference. With an empty
    // bar the test is not run at all, so front() is not reached.
    const bool mixed = std::any_of(cards.begin(), cards.end(), [&cards](const Item* card) {
        return card->Value() != cards.front()->Value();
    });
    if (!mixed) {
        return;
    }
    Sound().Play(Sound::Mismatch);
    // Set while the cards are still in the bar, ahead of the removals that OnRemoveCard will hear.
    quietBacks_ = true;
}

void SoundCues::OnMatchCompleted(EntityValue /*value*/) {
    // The praise picture was chosen just before: the better it is, the higher the chime.
    float step = 0.0f;
    // The position of the picture in the list is its rank. The third picture, index 2, gives 4
    // semitones and a pitch of about 1.26; with no picture shown the step stays 0 and the pitch
    // 1.0.
    if (const InGameFeedbackText* text = praise.Get(); text != nullptr && text->LastShownSprite()) {
        const auto found = std::find(text->sprites.begin(), text->sprites.end(), *text->LastShownSprite());
        step = static_cast<float>(std::distance(text->sprites.begin(), found));
    }
    const float pitch = Semitones(praiseStep * step);
    engine::Log::Info("Match: chime at pitch {0:.3f}, {1:.3f} s into the sound.", pitch,
                      Sound().StreamSeconds());
    Sound().Play(Sound::Match, pitch);
}

void SoundCues::OnSetFreeze(float time) {
    if (time < 0.0f) { // the Freeze card asks for the level's own time
        Sound().Play(Sound::Freeze);
    }
}

void SoundCues::OnSetRewind(float time, float /*speed*/) {
    if (time < 0.0f) { // the Rewind card; a life lost pushes the board back with times of its own
        Sound().Play(Sound::Rewind);
    }
}

void SoundCues::OnExplodeItems(EntityValue /*value*/) {
    Sound().Play(Sound::Bomb);
}

void SoundCues::OnCardOutOfBound() {
    Sound().Play(Sound::LifeLost);
}

void SoundCues::OnLevelCleared(const LevelData* /*levelData*/, LevelController* /*controller*/) {
    // The music is lowered before the sting starts; the loss does the same.
    Sound().DuckMusic(stingDuck);
    Sound().Play(Sound::Win);
}

void SoundCues::OnLevelFailed(const LevelData* /*levelData*/, LevelController* /*controller*/) {
    Sound().DuckMusic(stingDuck);
    Sound().Play(Sound::Loss);
}

void SoundCues::OnButtonClicked(UIPageSelector* /*selector*/) {
    Sound().Play(Sound::Tab);
    // Tells the click observer that this click has already been given its sound.
    tabClicked_ = true;
}

void SoundCues::OnFlyingObjArrivedToUI(FlyingObj* /*coin*/) {
    Sound().Play(Sound::Coin);
}
