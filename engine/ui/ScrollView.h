// A scroll view: a viewport (this object's layout rectangle) over a content rectangle that is
// longer than it along one axis. The scroll offset says how far the content has moved, in
// units, from its start (the top for a vertical view, the left for a horizontal one); it is
// always kept between 0 and content length - viewport length (0 when the content fits).
//
// A finger that goes down on anything inside the view that catches touches (give the viewport
// an image to catch them on empty space) and moves further than the interface system's drag
// threshold drags the content along with it (and the press clicks no button);
// the mouse wheel over the view scrolls by WheelStep units per notch, towards the start for a
// positive turn. Only an interactable view reacts. Elements inside the view catch touches only
// within the viewport.
//
// The content is a child object named "Content", made on first use unless one was given; the
// view sets its anchors and pivot to its start edge and moves it, and the content's size offset
// along the axis is its length.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/ui/LayoutDriver.h"

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;

class ScrollView : public Behaviour, public LayoutDriver {
public:
    enum class Axis { Vertical, Horizontal };

    Axis GetAxis() const { return axis_; }
    void SetAxis(Axis axis);

    RectTransform& Content();
    // Uses `content` (a rectangle under this object) as the content; nullptr makes a new one on
    // the next use.
    void SetContent(RectTransform* content);

    float ScrollOffset() const { return offset_; } // units
    void SetScrollOffset(float offset);
    float MaxScrollOffset() const;
    float ContentLength() const;  // units
    float ViewportLength() const; // units
    // Units per wheel notch.
    float WheelStep() const { return wheelStep_; }
    void SetWheelStep(float step) { wheelStep_ = step; }
    // Interactable, active and enabled, and under no group control that is not interactable.
    bool IsInteractableInHierarchy() const;
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    // Keeps the offset in range after the content or the viewport changed size.
    void UpdateLayout() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // After the offset changed (also when it was set to the value it had).
    virtual void OnScrolled() {}

private:
    friend class UiSystem;

    // Drag and wheel, from the interface system: screen pixels converted along the axis.
    void DragBy(float startOffset, glm::vec2 pixels);
    void Wheel(float notches);
    float PixelsPerUnit() const;
    void PlaceContent(RectTransform& content) const;

    Handle<RectTransform> content_;
    float offset_ = 0.0f;
    float wheelStep_ = 100.0f;
    Axis axis_ = Axis::Vertical;
    bool interactable_ = true;
};

} // namespace engine
