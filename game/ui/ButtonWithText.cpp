/*
 * Looks up the caption once in Awake and keeps it as a handle, which later writes go through.
 */
#include "game/ui/ButtonWithText.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeName.h"
#include "engine/ui/Text.h"

#include <utility>

void ButtonWithText::Awake() {
    // This override replaces the toolkit button's Awake, so the base version has to be called
    // here.
    engine::Button::Awake();
    engine::Text* found = Object().GetComponentInChildren<engine::Text>();
    if (found == nullptr) {
        engine::Log::Error("Did not find any {0} in this object or any of its children.",
                           engine::TypeName<engine::Text>());
        return;
    }
    SetText(found);
}

void ButtonWithText::SetText(engine::Text* text) {
    // Passing nullptr empties the handle, after which text writes do nothing.
    _text = text != nullptr ? text->Object().GetHandle(text) : engine::Handle<engine::Text>();
}

void ButtonWithText::SetText(std::string s) {
    if (engine::Text* caption = _text.Get()) {
        caption->SetText(std::move(s));
    }
}
