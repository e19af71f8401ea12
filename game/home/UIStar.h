// One star of a star row: an unlit picture with the lit picture over it. The level list shows a
// level's stars at once; the win page pops them one after the other, each from nothing up to its
// full size, lit for every life the player kept.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

class UIStar : public engine::Behaviour {
public:
    UIStar() = default;

    // Seconds the animated show takes to pop the star to its full size.
    float apparitionTime = 0.5f;
    // Set in the scene: the lit and the unlit picture.
    engine::Handle<engine::Image> onImage;
    engine::Handle<engine::Image> offImage;

    // The unlit picture shows, the lit one over it exactly when `active`.
    void Show(bool active);
    // The lit picture shows exactly when `active` (the unlit one is left as it is); the star
    // shrinks to nothing and grows back to its full size with an out-back ease. The tween is
    // returned for the caller to place in a sequence; without a tween system in the scene the
    // star keeps its size and an empty tween comes back.
    engine::Tween ShowAnimated(bool active);
    void SetOnImage(bool active);
    // Hides the lit picture.
    void Reset();
    // Hides both pictures.
    void Hide();

protected:
    void Awake() override;
};
