#include "game/hud/InGameFeedbackText.h"

#include "engine/media/Animator.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Image.h"
#include "game/utilities/RNG.h"

#include <algorithm>

void InGameFeedbackText::Awake() {
    engine::RequireWiring(*this, {{"animator", animator}, {"imageToChange", imageToChange}});
}

void InGameFeedbackText::OnEnable() {
    _subscriptions.Add(ShowSpriteFeedback, this, &InGameFeedbackText::OnShowFeedBack);
}

void InGameFeedbackText::OnDisable() {
    _subscriptions.RemoveAll();
}

std::string InGameFeedbackText::PickSprite() const {
    // With no other picture than the last one (a single picture, or copies of one name) the draw
    // could never end: that picture is shown again.
    const bool anotherPicture = std::ranges::any_of(sprites, [this](const std::string& sprite) {
        return !_lastShownSprite || sprite != *_lastShownSprite;
    });
    if (!anotherPicture) {
        return sprites.front();
    }
    std::string picked;
    do {
        picked = KV::Utilities::RNG::GetRandom(sprites);
    } while (_lastShownSprite && picked == *_lastShownSprite);
    return picked;
}

void InGameFeedbackText::OnShowFeedBack() {
    if (sprites.empty()) {
        return;
    }
    _lastShownSprite = PickSprite();
    imageToChange->SetPicture(*_lastShownSprite);
    animator->SetTrigger(playTrigger);
}
