// The interface system: lays out, draws (for a frontend) and hit-tests the trees of interface
// elements under drawing surfaces, and turns pointer events into button clicks and scroll-view
// drags. Add it after the input system, which it registers with as the interface layer:
// `scene.AddSystem<UiSystem>(scene, input)`.
//
// Layout units. Interfaces are authored for a 1080 x 1920 portrait reference. The window shows
// it whole: the scale is min(window width / 1080, window height / 1920) pixels per unit, and a
// surface at the top of a tree spans the whole window, window size / scale units. A window of
// another shape therefore gives more room along one axis (a landscape window is much wider than
// 1080 units) while nothing authored for the reference falls off the screen; anchors decide
// where elements go in the extra room.
//
// An interface tree is a root object of the scene with a surface (engine::Canvas) and what lies
// under it; surfaces below objects of the 3D scene are not looked at.
//
// Draw order is tree order: a parent before its children, earlier siblings before later ones,
// so later siblings are on top; trees under different root objects follow the scene's root
// order. Only active objects under surfaces that are on are drawn; a playing particle effect on
// an element is drawn at its place in that order too (see engine/media/ParticleEffect.h). The
// topmost drawn graphic under a point that is a raycast target and is not under a group that
// lets touches through catches the point: it decides which button a press or a release is on,
// and a point it covers is "over the interface". Inside a scroll view only the part within the
// viewport catches touches.
//
// Presses: a finger that goes down on a button presses it; the button clicks when the finger
// comes up over the same button, provided the button is interactable then as it was at the
// press. A finger that goes down inside a scroll view and moves further than dragThreshold
// units drags its content instead, and its press clicks nothing.
#pragma once

#include "engine/input/InterfaceLayer.h"
#include "engine/input/ListenerList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

namespace engine {

class Button;
class Graphic;
class InputSystem;
class LayoutDriver;
class ParticleEffect;
class ScrollView;

class UiSystem final : public SceneSystem, public InterfaceLayer {
public:
    static constexpr glm::vec2 referenceSize{1080.0f, 1920.0f}; // units
    static constexpr float dragThreshold = 20.0f;               // units

    // One graphic, or one playing particle effect, to draw, in draw order. An effect is drawn
    // around the middle of its element's rectangle.
    struct DrawItem {
        const Graphic* graphic = nullptr;       // nullptr for an effect
        const ParticleEffect* effect = nullptr; // nullptr for a graphic
        Rect screenRect;                        // pixels, origin bottom-left
        Rect clip;             // pixels: draw only inside (the window, or a scroll view's viewport)
        float opacity = 1.0f;  // of the groups above; the graphic's own colour comes on top
        glm::vec2 scale{1.0f}; // of the element and its parents (1: the interface's own scale)
    };

    UiSystem(Scene& scene, InputSystem& input);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    float CanvasScale() const;    // pixels per unit
    glm::vec2 CanvasSize() const; // units spanned by a top surface

    // The object of the topmost graphic that catches the point, nullptr for none.
    SceneObject* HitTest(glm::vec2 screenPosition) const;
    bool IsOverInterface(glm::vec2 screenPosition) const override;
    void OnPointerEvent(const PointerEvent& event) override;

    void CollectDrawList(std::vector<DrawItem>& out) const;

    // Called after every button click, once the button's own listeners have run (the game's
    // click sound listens here).
    ListenerId AddClickObserver(std::function<void()> observer) {
        return clickObservers_.Add(std::move(observer));
    }
    bool RemoveClickObserver(ListenerId id) { return clickObservers_.Remove(id); }

    // Layout drivers in the order they registered; one registered during an update is updated
    // in the same pass.
    void AddLayoutDriver(LayoutDriver& driver);
    void RemoveLayoutDriver(LayoutDriver& driver);
    void UpdateLayouts();
    // For the behaviours that drive layout: registration with the system of the object's scene
    // (an error names the object when the scene has no interface system).
    static void Register(LayoutDriver& driver, const SceneObject& object);
    static void Unregister(LayoutDriver& driver, const SceneObject& object);

    void OnFrameStage(FrameStage stage) override;

private:
    struct Press {
        Handle<Button> button;
        bool overButton = false;
        Handle<ScrollView> scroll;
        float startOffset = 0.0f;
        glm::vec2 start{0.0f};
        bool dragging = false;
    };

    template <typename Visit> void Walk(Visit&& visit) const;
    // The same walk, telling `visitEffect` of every playing particle effect on the way (none
    // when it is nullptr).
    template <typename Visit, typename VisitEffect> void Walk(Visit&& visit, VisitEffect&& visitEffect) const;
    Button* PressableButtonAt(glm::vec2 screenPosition) const;
    void Down(const PointerEvent& event);
    void Move(const PointerEvent& event);
    void Up(const PointerEvent& event);
    void Wheel(const PointerEvent& event);
    static void SetOver(Press& press, bool over);

    Scene* scene_;
    InputSystem* input_;
    std::map<int, Press> presses_;
    std::vector<LayoutDriver*> drivers_; // nullptr: removed during an update
    bool updatingLayouts_ = false;
    ListenerList<> clickObservers_;
};

} // namespace engine
