/*
 * Hooks the click in Awake and raises OnClick with the offset's value at the time of the click.
 */
#include "game/ui/LevelSelectorButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

void LevelSelectorButton::Awake() {
    _button = Object().GetComponent<engine::Button>();
    if (_button != nullptr) {
        _button->AddClickListener([this] { OnClickButton(); });
    }
}

void LevelSelectorButton::OnClickButton() {
    OnClick.Raise(indexOffset);
}
