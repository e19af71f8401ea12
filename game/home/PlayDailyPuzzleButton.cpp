/*
 * Holds the date last given and raises Clicked with it when the button on the same object is
 * pressed; the caption is written from that date and not read back.
 */
#include "game/home/PlayDailyPuzzleButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/services/ShortDate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <fmt/core.h>

void PlayDailyPuzzleButton::Awake() {
    if (!engine::RequireWiring(*this, {{"text", text}})) {
        return;
    }
    // With no button component here nothing is hooked, and OnDestroy then finds an empty handle
    // and removes nothing.
    if (auto* button = Object().GetComponent<engine::Button>()) {
        _button = Object().GetHandle(button);
        _clickListener = button->AddClickListener([this] { OnClick(); });
    }
}

void PlayDailyPuzzleButton::OnDestroy() {
    if (engine::Button* button = _button.Get()) {
        button->RemoveClickListener(_clickListener);
    }
}

void PlayDailyPuzzleButton::UpdateDate(engine::DateTime dateTime) {
    text->SetText(fmt::format("Play {0}", engine::FormatShortDate(dateTime)));
    _dateTime = dateTime;
}

void PlayDailyPuzzleButton::OnClick() {
    Clicked.Raise(_dateTime);
}
