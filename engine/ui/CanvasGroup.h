// A group control: opacity, interactable and blocks-touches for everything at and below its
// object. Groups nest: the effective opacity is the product of the opacities of every group on
// the way down from the root, and an element is interactable (or catches touches) only when
// every group above it says so.
//
// Opacity only changes how things are drawn; an element under a transparent group still
// catches touches unless blocks-touches is off. Interactable decides whether buttons and scroll
// views react; a group that does not block touches lets them through to whatever is beneath.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public Component {
public:
    float Opacity() const { return opacity_; }
    // Kept within 0..1.
    void SetOpacity(float opacity);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksTouches() const { return blocksTouches_; }
    void SetBlocksTouches(bool blocks) { blocksTouches_ = blocks; }

private:
    float opacity_ = 1.0f;
    bool interactable_ = true;
    bool blocksTouches_ = true;
};

// What the groups above an element (and on its own object) add up to.
struct GroupState {
    float opacity = 1.0f;
    bool interactable = true;
    bool blocksTouches = true;

    GroupState Under(const CanvasGroup& group) const {
        return {opacity * group.Opacity(), interactable && group.Interactable(),
                blocksTouches && group.BlocksTouches()};
    }
};

// The combined state of every group on the object and its parents.
GroupState EffectiveGroupState(const SceneObject& object);

} // namespace engine
