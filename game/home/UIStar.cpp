/*
 * Switches a lit and an unlit picture on and off, and can pop the whole star up from nothing by
 * tweening its scale. Both pictures are fetched through scene handles, which Awake checks, so
 * every other method relies on them being set.
 */
#include "game/home/UIStar.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

namespace {

void ShowImage(const engine::Handle<engine::Image>& image, bool shown) {
    image->SetEnabled(shown);
}

} // namespace

void UIStar::Awake() {
    engine::RequireWiring(*this, {{"onImage", onImage}, {"offImage", offImage}});
}

void UIStar::Show(bool active) {
    ShowImage(offImage, true);
    ShowImage(onImage, active);
}

engine::Tween UIStar::ShowAnimated(bool active) {
    ShowImage(onImage, active);
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        engine::Log::Error("Star {0} cannot pop up: the scene has no tween system.", Object().Name());
        return {};
    }
    // Shrinking at once keeps the star unseen while its tween waits its turn in the caller's
    // sequence. It comes after the tween system check because without a tween nothing here would
    // grow it back.
    Object().GetTransform().SetLocalScale(glm::vec3(0.0f));
    return tweens->LocalScale(Object(), glm::vec3(1.0f), apparitionTime).SetEase(engine::Easing::OutBack);
}

void UIStar::SetOnImage(bool active) {
    ShowImage(onImage, active);
}

void UIStar::Reset() {
    ShowImage(onImage, false);
}

void UIStar::Hide() {
    ShowImage(onImage, false);
    ShowImage(offImage, false);
}
