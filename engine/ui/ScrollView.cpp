/*
 * Turns a scroll offset into the anchored position of a content rectangle. Drags, wheel turns and
 * direct calls all go through SetScrollOffset, which clamps the offset, moves the content and then
 * calls OnScrolled. Lengths are read from the layout on demand, so UpdateLayout pulls the offset
 * back when the content or the viewport has changed size.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

void ScrollView::SetAxis(Axis axis) {
    if (axis == axis_) {
        return;
    }
    axis_ = axis;
    if (RectTransform* content = content_.Get()) {
        // The length moves to the other axis.
        const glm::vec2 size = content->SizeOffset();
        content->SetSizeOffset({size.y, size.x});
        PlaceContent(*content);
    }
}

RectTransform& ScrollView::Content() {
    if (RectTransform* content = content_.Get()) {
        return *content;
    }
    SceneObject& made = GetScene().CreateObject("Content", &GetTransform());
    auto& content = made.AddComponent<RectTransform>();
    // A new rectangle's size offset is 100 by default, which would count as content length.
    content.SetSizeOffset({0.0f, 0.0f});
    content_ = made.GetHandle(&content);
    PlaceContent(content);
    return content;
}

void ScrollView::SetContent(RectTransform* content) {
    if (content != nullptr && content->GetTransform().Parent() != &GetTransform()) {
        Log::Error("The content of scroll view {0} must be one of its children; {1} is not.", Object().Name(),
                   content->Object().Name());
        return;
    }
    // The offset is kept as it is here; the next UpdateLayout clamps it to the new content.
    content_ = content != nullptr ? content->Object().GetHandle(content) : Handle<RectTransform>();
    if (content != nullptr) {
        PlaceContent(*content);
    }
}

float ScrollView::ContentLength() const {
    const RectTransform* content = content_.Get();
    if (content == nullptr) {
        return 0.0f;
    }
    return axis_ == Axis::Vertical ? content->Height() : content->Width();
}

float ScrollView::ViewportLength() const {
    const auto* viewport = Object().GetComponent<RectTransform>();
    if (viewport == nullptr) {
        return 0.0f;
    }
    return axis_ == Axis::Vertical ? viewport->Height() : viewport->Width();
}

float ScrollView::MaxScrollOffset() const {
    // Held at 0 or more, since the clamps need an upper bound no lower than their 0: content of
    // 300 in a viewport of 500 gives 0, not -200.
    return std::max(0.0f, ContentLength() - ViewportLength());
}

void ScrollView::SetScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxScrollOffset());
    if (RectTransform* content = content_.Get()) {
        PlaceContent(*content);
    }
    // Called last, so an override sees the clamped offset and the content in its new place.
    OnScrolled();
}

bool ScrollView::IsInteractableInHierarchy() const {
    return interactable_ && IsActiveAndEnabled() && EffectiveGroupState(Object()).interactable;
}

void ScrollView::UpdateLayout() {
    const float clamped = std::clamp(offset_, 0.0f, MaxScrollOffset());
    // Acting only on a difference keeps OnScrolled from running at every update.
    if (clamped != offset_) {
        SetScrollOffset(clamped);
    }
}

void ScrollView::OnEnable() {
    UiSystem::Register(*this, Object());
}

void ScrollView::OnDisable() {
    UiSystem::Unregister(*this, Object());
}

void ScrollView::PlaceContent(RectTransform& content) const {
    // The content hangs from the start edge of the viewport and moves away from it as the
    // offset grows: up for a vertical view (later items come from below), left for a
    // horizontal one.
    const glm::vec2 size = content.SizeOffset();
    if (axis_ == Axis::Vertical) {
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        content.SetAnchoredPosition({0.0f, offset_});
        // Zero across the axis fills the viewport's width; the length along it is kept.
        content.SetSizeOffset({0.0f, size.y});
    } else {
        content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content.SetPivot({0.0f, 0.5f});
        content.SetAnchoredPosition({-offset_, 0.0f});
        content.SetSizeOffset({size.x, 0.0f});
    }
}

float ScrollView::PixelsPerUnit() const {
    const glm::vec2 scale = FrameOf(Object()).frame.pixelsPerUnit;
    return axis_ == Axis::Vertical ? scale.y : scale.x;
}

void ScrollView::DragBy(float startOffset, glm::vec2 pixels) {
    const float perUnit = PixelsPerUnit();
    // A view scaled to nothing has no pixels per unit to divide by.
    if (perUnit == 0.0f) {
        return;
    }
    // Content follows the finger: up reveals what is below, left what is to the right.
    const float along = axis_ == Axis::Vertical ? pixels.y : -pixels.x;
    // Counted from startOffset, not offset_, so repeated calls do not add up: from 200, 50 pixels
    // up at 0.5 pixels per unit gives 300.
    SetScrollOffset(startOffset + along / perUnit);
}

void ScrollView::Wheel(float notches) {
    // From 250, one positive notch at a step of 100 gives 150.
    SetScrollOffset(offset_ - notches * wheelStep_);
}

} // namespace engine
