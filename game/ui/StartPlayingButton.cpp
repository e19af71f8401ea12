/*
 * Hooks the click in Awake and passes it on as OnClicked; without a button on the object, nothing
 * is hooked.
 */
#include "game/ui/StartPlayingButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace KV::UI {

void StartPlayingButton::Awake() {
    _button = Object().GetComponent<engine::Button>();
    if (_button != nullptr) {
        _button->AddClickListener([this] { OnClick(); });
    }
}

void StartPlayingButton::OnClick() {
    OnClicked.Raise();
}

} // namespace KV::UI
