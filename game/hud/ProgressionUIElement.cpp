/*
 * Tweens a marker between two sizes, both derived from the size offset recorded in Awake, and
 * writes its number. Without a RectTransform or a tween system, selection changes nothing.
 */
#include "game/hud/ProgressionUIElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <string>

void ProgressionUIElement::Awake() {
    if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
        _rect = Object().GetHandle(rect);
        _defaultSize = rect->SizeOffset();
    }
}

void ProgressionUIElement::SetSelected(bool value) {
    engine::RectTransform* rect = _rect.Get();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (rect == nullptr || tweens == nullptr) {
        return;
    }
    // The old tween is stopped first so that two never drive the same size. The target comes from
    // the recorded size, so selecting twice does not compound: a width of 100 goes to 120 both
    // times.
    _sizeTween.Kill();
    _sizeTween = engine::TweenSizeOffset(*tweens, *rect, value ? _defaultSize * selectedScale : _defaultSize,
                                         scaleDuration);
}

void ProgressionUIElement::SetNumberText(int number) {
    if (engine::Text* label = text.Get()) {
        label->SetText(std::to_string(number));
    }
}
