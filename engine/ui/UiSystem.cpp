/*
 * Walks the interface trees of a scene and hands the graphics it meets, in draw order, to a
 * visitor; hit tests and the draw list share this walk, so what is on top on the screen is also
 * what catches a touch. Pointer events go through a hit test to a button or scroll view found at
 * or above the object hit, and what a finger holds is kept per finger from its press to its
 * release. Frames and clips are worked out afresh on each walk from the current screen size, with
 * nothing cached. Layout drivers are updated separately, at two stages of the frame.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/InputSystem.h"
#include "engine/media/ParticleEffect.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFrame.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <type_traits>

namespace engine {

namespace {

// What an object inherits from those above it. It is passed down by value, so what a child changes
// reaches its own descendants but not its siblings or its parent.
struct WalkState {
    bool underSurface = false;
    UiFrame frame;
    GroupState group;
    Rect clip;
};

// The nearest component of type T on the object or above it.
template <typename T> T* FindInParents(SceneObject& object) {
    // The search starts at the object itself and stops at the nearest match whatever its state, so
    // a label inside a button leads to that button. Callers check whether the result is
    // interactable.
    for (Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (T* found = at->Object().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

UiSystem::UiSystem(Scene& scene, InputSystem& input) : scene_(&scene), input_(&input) {
    input.SetInterfaceLayer(this);
}

float UiSystem::CanvasScale() const {
    // The smaller ratio makes the whole reference fit. A 1920 x 1080 window gives min(1.78,
    // 0.5625) = 0.5625 pixels per unit, and CanvasSize then gives about 3413 x 1920 units.
    const glm::vec2 screen(input_->ScreenSize());
    return std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
}

glm::vec2 UiSystem::CanvasSize() const {
    return glm::vec2(input_->ScreenSize()) / CanvasScale();
}

template <typename Visit> void UiSystem::Walk(Visit&& visit) const {
    Walk(visit, nullptr); // hit tests and layout need no effects
}

template <typename Visit, typename VisitEffect>
void UiSystem::Walk(Visit&& visit, VisitEffect&& visitEffect) const {
    const glm::vec2 canvasSize = CanvasSize();
    const float canvasScale = CanvasScale();
    const Rect window{{0.0f, 0.0f}, glm::vec2(input_->ScreenSize())};

    // The lambda takes itself as a parameter because a lambda held in an auto variable can't name
    // itself in its own body.
    const auto walk = [&](const auto& self, SceneObject& object, WalkState state) -> void {
        if (!object.ActiveSelf()) {
            return;
        }
        // A surface that is off hides its whole subtree, also when it lies below another surface.
        const auto* canvas = object.GetComponent<Canvas>();
        if (canvas != nullptr && !canvas->Enabled()) {
            return;
        }
        // Only the topmost surface starts a frame from the window. One nested below it takes the
        // other branch and is placed by its layout rectangle like an ordinary element.
        if (canvas != nullptr && !state.underSurface) {
            state.underSurface = true;
            state.frame = UiFrame::Root(canvasSize, canvasScale);
            state.clip = window;
        } else if (const auto* rect = object.GetComponent<RectTransform>();
                   rect != nullptr && state.underSurface) {
            const glm::vec3 scale = object.GetTransform().LocalScale();
            state.frame = state.frame.Child(*rect, {scale.x, scale.y});
        }
        // The group is applied before the visits, so it also affects graphics on its own object.
        if (const auto* group = object.GetComponent<CanvasGroup>()) {
            state.group = state.group.Under(*group);
        }
        if (state.underSurface) {
            const Rect screenRect = state.frame.ScreenRect();
            for (const auto& component : object.Components()) {
                const auto* graphic = dynamic_cast<const Graphic*>(component.get());
                if (graphic != nullptr) {
                    if (graphic->Enabled()) {
                        visit(object, *graphic, screenRect, state);
                    }
                } else if constexpr (!std::is_null_pointer_v<std::remove_cvref_t<VisitEffect>>) {
                    // The surrounding check is made at compile time: with nullptr as the effect
                    // visitor this block is discarded, which is needed because nullptr can't be
                    // called.
                    if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get());
                        effect != nullptr && effect->IsPlaying()) {
                        visitEffect(*effect, screenRect, state);
                    }
                }
            }
            // The clip is narrowed only after this object's own components were visited, so the
            // viewport limits the children and not the scroll view's own background. Nested views
            // intersect, leaving the part common to them.
            if (const auto* scroll = object.GetComponent<ScrollView>();
                scroll != nullptr && scroll->IsActiveAndEnabled()) {
                state.clip = state.clip.Intersect(screenRect);
            }
        }
        for (Transform* child : object.GetTransform().Children()) {
            self(self, child->Object(), state);
        }
    };
    for (SceneObject* root : scene_->Roots()) {
        // An interface tree starts at a root object with a surface; the rest of the scene (the
        // board, its hundreds of cards) is not walked at all.
        if (root->GetComponent<Canvas>() != nullptr) {
            walk(walk, *root, WalkState{});
        }
    }
}

SceneObject* UiSystem::HitTest(glm::vec2 screenPosition) const {
    SceneObject* hit = nullptr;
    Walk([&](SceneObject& object, const Graphic& graphic, const Rect& screenRect, const WalkState& state) {
        // The point must be inside both the element and its clip; a row scrolled out of the
        // viewport still has a rectangle but must not catch touches.
        if (graphic.RaycastTarget() && state.group.blocksTouches && screenRect.Contains(screenPosition) &&
            state.clip.Contains(screenPosition)) {
            hit = &object; // later ones are drawn on top
        }
    });
    return hit;
}

bool UiSystem::IsOverInterface(glm::vec2 screenPosition) const {
    return HitTest(screenPosition) != nullptr;
}

// Items are appended and the vector is not cleared here. They point at live components, so the
// list must not be used after those are destroyed.
void UiSystem::CollectDrawList(std::vector<DrawItem>& out) const {
    const float canvasScale = CanvasScale();
    Walk(
        [&](SceneObject& /*object*/, const Graphic& graphic, const Rect& screenRect, const WalkState& state) {
            // Dividing by the canvas scale leaves only the scales of the objects: 1.0 pixels per
            // unit on a canvas of 0.5 gives a scale of 2.
            out.push_back({&graphic, nullptr, screenRect, state.clip, state.group.opacity,
                           state.frame.pixelsPerUnit / canvasScale});
        },
        [&](const ParticleEffect& effect, const Rect& screenRect, const WalkState& state) {
            out.push_back({nullptr, &effect, screenRect, state.clip, state.group.opacity,
                           state.frame.pixelsPerUnit / canvasScale});
        });
}

// Tells which button lies under the point, interactable or not; Down and Up test that themselves.
Button* UiSystem::PressableButtonAt(glm::vec2 screenPosition) const {
    SceneObject* hit = HitTest(screenPosition);
    return hit != nullptr ? FindInParents<Button>(*hit) : nullptr;
}

void UiSystem::OnPointerEvent(const PointerEvent& event) {
    switch (event.phase) {
    case PointerPhase::Down:
        Down(event);
        break;
    case PointerPhase::Move:
        Move(event);
        break;
    case PointerPhase::Up:
        Up(event);
        break;
    case PointerPhase::Wheel:
        Wheel(event);
        break;
    }
}

// Keeps a button's finger count in step with its presses. Each press adds at most one, and the
// flag makes repeated calls harmless, so two fingers on one button count as 2 and lifting one
// leaves 1.
void UiSystem::SetOver(Press& press, bool over) {
    if (press.overButton == over) {
        return;
    }
    press.overButton = over;
    if (Button* button = press.button.Get()) {
        button->pressingFingers_ += over ? 1 : -1;
    }
}

void UiSystem::Down(const PointerEvent& event) {
    if (auto previous = presses_.find(event.finger); previous != presses_.end()) {
        SetOver(previous->second, false); // the frontend lost that finger's release
        presses_.erase(previous);
    }
    Press press;
    press.start = event.position;
    // A press on nothing is not recorded, so later moves and the release of that finger are
    // ignored.
    SceneObject* hit = HitTest(event.position);
    if (hit == nullptr) {
        return;
    }
    if (Button* button = FindInParents<Button>(*hit);
        button != nullptr && button->IsInteractableInHierarchy()) {
        // The press outlasts this call, so it holds handles and not pointers, and later uses test
        // Get() for null in case the widget is gone.
        press.button = button->Object().GetHandle(button);
        SetOver(press, true);
    }
    // A button inside a scroll view records both. Move decides between a click and a drag by how
    // far the finger travels.
    if (ScrollView* scroll = FindInParents<ScrollView>(*hit);
        scroll != nullptr && scroll->IsInteractableInHierarchy()) {
        press.scroll = scroll->Object().GetHandle(scroll);
        press.startOffset = scroll->ScrollOffset();
    }
    if (press.button || press.scroll) {
        // The copy is stored after SetOver, so it carries the flag that lets a later call take the
        // finger off the count again.
        presses_[event.finger] = press;
    }
}

void UiSystem::Move(const PointerEvent& event) {
    const auto found = presses_.find(event.finger);
    if (found == presses_.end()) {
        return;
    }
    Press& press = found->second;
    ScrollView* scroll = press.scroll.Get();
    // The threshold is in units and positions are in pixels, hence the scale: at 0.5 pixels per
    // unit, 20 units are 10 pixels.
    if (scroll != nullptr && !press.dragging &&
        glm::length(event.position - press.start) >= dragThreshold * CanvasScale()) {
        press.dragging = true;
        // This must come before the handle is cleared, since SetOver reaches the counter through
        // it. With the handle empty, the release clicks nothing, even if the finger returns to the
        // button.
        SetOver(press, false);
        press.button = {};
    }
    if (press.dragging) {
        if (scroll != nullptr) {
            // The drag is given as the offset at the press plus the whole travel since then, not
            // as steps between events, so errors don't add up.
            scroll->DragBy(press.startOffset, event.position - press.start);
        }
        return;
    }
    if (Button* button = press.button.Get()) {
        // Sliding off the button takes the finger off its count and sliding back adds it again;
        // the press itself stays alive.
        SetOver(press, PressableButtonAt(event.position) == button);
    }
}

void UiSystem::Up(const PointerEvent& event) {
    const auto found = presses_.find(event.finger);
    if (found == presses_.end()) {
        return;
    }
    // Copied because erasing ends the life of the map entry. The entry is gone and the count
    // lowered before any listener runs.
    Press press = found->second;
    presses_.erase(found);
    SetOver(press, false);
    Button* button = press.button.Get();
    if (button == nullptr || press.dragging) {
        return;
    }
    // The hit test is repeated at the release position, as the last move may have been elsewhere
    // or the interface may have changed under the finger.
    if (PressableButtonAt(event.position) == button && button->IsInteractableInHierarchy()) {
        button->clickListeners_.Call();
        clickObservers_.Call();
    }
}

void UiSystem::Wheel(const PointerEvent& event) {
    SceneObject* hit = HitTest(event.position);
    if (hit == nullptr) {
        return;
    }
    // The wheel needs no press; it acts on the nearest scroll view at or above what lies under the
    // pointer.
    if (ScrollView* scroll = FindInParents<ScrollView>(*hit);
        scroll != nullptr && scroll->IsInteractableInHierarchy()) {
        scroll->Wheel(event.wheelNotches);
    }
}

void UiSystem::AddLayoutDriver(LayoutDriver& driver) {
    // A driver is listed once, however often it is added, so a pass doesn't update it twice.
    if (std::find(drivers_.begin(), drivers_.end(), &driver) == drivers_.end()) {
        drivers_.push_back(&driver);
    }
}

void UiSystem::RemoveLayoutDriver(LayoutDriver& driver) {
    const auto found = std::find(drivers_.begin(), drivers_.end(), &driver);
    if (found == drivers_.end()) {
        return;
    }
    // During an update the slot is emptied and not erased, because erasing would shift later
    // drivers down and the running loop would skip one.
    if (updatingLayouts_) {
        *found = nullptr;
    } else {
        drivers_.erase(found);
    }
}

void UiSystem::UpdateLayouts() {
    // A driver that calls back into this function returns at once, and the outer pass goes on.
    if (updatingLayouts_) {
        return;
    }
    updatingLayouts_ = true;
    // An index is used and the size read again at each step, since a driver may add others and
    // make the vector move its storage.
    for (std::size_t i = 0; i < drivers_.size(); ++i) {
        if (LayoutDriver* driver = drivers_[i]) {
            driver->UpdateLayout();
        }
    }
    std::erase(drivers_, nullptr);
    updatingLayouts_ = false;
}

void UiSystem::Register(LayoutDriver& driver, const SceneObject& object) {
    if (UiSystem* ui = object.GetScene().GetSystem<UiSystem>()) {
        ui->AddLayoutDriver(driver);
    } else {
        Log::Error("{0} lays out interface elements, but its scene has no interface system.", object.Name());
    }
}

// Silent without an interface system, as Register added nothing in that case.
void UiSystem::Unregister(LayoutDriver& driver, const SceneObject& object) {
    if (UiSystem* ui = object.GetScene().GetSystem<UiSystem>()) {
        ui->RemoveLayoutDriver(driver);
    }
}

void UiSystem::OnFrameStage(FrameStage stage) {
    // A driver can be updated at both stages, so UpdateLayout has to bear repeated calls.
    if (stage == FrameStage::Input || stage == FrameStage::Late) {
        UpdateLayouts();
    }
}

} // namespace engine
