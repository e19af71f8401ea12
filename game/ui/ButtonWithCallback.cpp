/*
 * Routes clicks to the virtual OnButtonClick, so a derived class needs no wiring of its own.
 */
#include "game/ui/ButtonWithCallback.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

void ButtonWithCallback::Awake() {
    _button = Object().GetComponent<engine::Button>();
    if (_button != nullptr) {
        _button->AddClickListener([this] { OnButtonClick(); });
    }
}
