// The praise picture shown over the board at every match: a picture drawn at random from a
// small set ("praise_nice", "praise_great"...), never the same one twice in a row, and the
// trigger "Play" on its animation, which pops it up and fades it away.
//
// With a single picture (or copies of one name) that picture is shown at every match; with none
// nothing is shown and nothing plays.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Image;
} // namespace engine

class InGameFeedbackText : public engine::Behaviour, public InGameFeedbackTextEvents {
public:
    static constexpr const char* playTrigger = "Play";

    // Set in the scene.
    engine::Handle<engine::Animator> animator;   // receives the trigger "Play"
    engine::Handle<engine::Image> imageToChange; // shows the chosen picture
    std::vector<std::string> sprites;            // picture names to choose from

    // The picture shown last; none before the first match.
    const std::optional<std::string>& LastShownSprite() const { return _lastShownSprite; }

    // Heard on InGameFeedbackText.ShowSpriteFeedback.
    void OnShowFeedBack();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string PickSprite() const;

    std::optional<std::string> _lastShownSprite;

    Subscriptions _subscriptions;
};
