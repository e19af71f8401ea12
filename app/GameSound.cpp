/*
 * Builds the two sound switches of the home page and the object that carries SoundCues. A switch
 * keeps no setting of its own: a click flips the value held by SoundCues, and the switch's next
 * Update reads it back and changes the picture. Both builders create their object inactive, fill
 * in the component's fields and activate it last, so that enabling finds the fields set. The cues
 * object takes its handles from the game and its pages at the moment of the call, which is why
 * those must be built before it.
 */
#include "app/GameSound.h"

#include "app/AssetNames.h"
#include "app/GamePages.h"
#include "app/GameScene.h"
#include "app/Widgets.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/cards/InventoryManager.h"
#include "game/home/UIStar.h"
#include "game/hud/FlyingObjSpawner.h"
#include "game/hud/InGameFeedbackText.h"
#include "game/hud/UIFlyingObjController.h"
#include "game/rules/GameTimer.h"
#include "game/services/SoundCues.h"

#include <string>

namespace Pictures = Assets::Pictures;

namespace {

constexpr float cornerMargin = 48.0f;                  // units in from the screen's corner
// The coin counter starts 48 units down and is 144 high, so with a gap of 24 the row starts 216
// units below the top edge.
constexpr float belowCounter = 48.0f + 144.0f + 24.0f; // units down to the row under the coins
constexpr glm::vec2 switchSize{120.0f, 120.0f};
constexpr float switchGap = 20.0f;

// A home switch: flips its setting on a click and shows the setting's state.
class SoundSwitch final : public engine::Behaviour {
public:
    // Must be set before the object is activated, as the first picture is chosen from it.
    bool music = false; // the music's switch, else the effects'
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Button> button;

protected:
    void OnEnable() override {
        if (engine::Button* clicked = button.Get()) {
            // The listener captures this, so OnDisable has to take it off again; enabling adds a
            // new one each time.
            listener_ = clicked->AddClickListener([this] {
                if (music) {
                    SoundCues::SetMusicEnabled(!SoundCues::MusicEnabled());
                } else {
                    SoundCues::SetEffectsEnabled(!SoundCues::EffectsEnabled());
                }
            });
        }
        // Matches neither 0 nor 1, so the next Update sets the picture even if the setting is
        // unchanged.
        shown_ = -1;
    }
    void OnDisable() override {
        if (engine::Button* clicked = button.Get()) {
            clicked->RemoveClickListener(listener_);
        }
    }
    void Update() override {
        const int on = (music ? SoundCues::MusicEnabled() : SoundCues::EffectsEnabled()) ? 1 : 0;
        if (on != shown_) {
            shown_ = on;
            if (engine::Image* picture = image.Get()) {
                // The name is put together from two halves: music off gives "music_off".
                picture->SetPicture(std::string(music ? "music_" : "sound_") + (on != 0 ? "on" : "off"));
            }
        }
    }

private:
    engine::ListenerId listener_ = 0;
    int shown_ = -1;
};

void SwitchButton(engine::Transform& home, const char* name, bool music, float y) {
    engine::Scene& scene = home.Object().GetScene();
    // Inactive until its fields are filled, because OnEnable needs the button handle to add the
    // listener.
    engine::SceneObject& object = scene.CreateObject(name, &home, false);
    Widgets::Place(object, {1.0f, 1.0f}, {1.0f, 1.0f}, {-cornerMargin, y}, switchSize);
    engine::Image& image = Widgets::Picture(object, music ? Pictures::musicOn : Pictures::soundOn);
    image.SetRaycastTarget(true);
    auto& button = object.AddComponent<engine::Button>();
    auto& control = object.AddComponent<SoundSwitch>();
    control.music = music;
    control.image = object.GetHandle(&image);
    control.button = object.GetHandle(&button);
    object.SetActive(true);
}

} // namespace

void BuildSoundButtons(engine::Transform& home) {
    // One above the other, in the strip beside the level list.
    SwitchButton(home, "SoundSwitch", false, -belowCounter);
    // The first switch's top is at -216; this one's is at -216 - 120 - 20 = -356.
    SwitchButton(home, "MusicSwitch", true, -belowCounter - switchSize.y - switchGap);
}

SoundCues& BuildSoundCues(GameScene& game) {
    engine::SceneObject& object = game.Scene().CreateObject("SoundCues", nullptr, false);
    auto& cues = object.AddComponent<SoundCues>();
    const GamePages& pages = game.Pages();
    cues.inventory = game.Inventory().Object().GetHandle(&game.Inventory());
    cues.countdown = game.Countdown().Object().GetHandle(&game.Countdown());
    cues.praise = pages.hud.praise;
    cues.winStars = pages.celebration.stars;
    // Spawners that are absent are left out, so the list holds from none to three.
    if (pages.coins.spawner) {
        cues.coins.push_back(pages.coins.spawner);
    }
    // The counters over play and on the win page, where the coins earned arrive.
    for (const UIFlyingObjController* counter :
         {pages.coinRewards.playCounter.Get(), pages.coinRewards.winCounter.Get()}) {
        if (counter != nullptr && counter->flyingObjSpawner.Get() != nullptr) {
            cues.coins.push_back(counter->flyingObjSpawner);
        }
    }
    object.SetActive(true);
    return cues;
}
