/*
 * Lays out a row from a snapshot of its children's handles, sizes and pivots. Setters and OnEnable
 * only raise the dirty flag; UpdateLayout tests that flag, the row's own size and the children
 * against the snapshot, and calls Rebuild on a difference. Rebuild takes a new snapshot first and
 * then positions the children from it.
 */
#include "engine/ui/HorizontalLayout.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void HorizontalLayout::SetSpacing(float spacing) {
    spacing_ = spacing;
    dirty_ = true;
}

void HorizontalLayout::SetPadding(Padding padding) {
    padding_ = padding;
    dirty_ = true;
}

void HorizontalLayout::SetAlignment(Alignment alignment) {
    alignment_ = alignment;
    dirty_ = true;
}

void HorizontalLayout::OnEnable() {
    dirty_ = true;
    UiSystem::Register(*this, Object());
}

void HorizontalLayout::OnDisable() {
    UiSystem::Unregister(*this, Object());
}

std::vector<HorizontalLayout::Entry> HorizontalLayout::Gather() const {
    std::vector<Entry> entries;
    for (const Transform* child : GetTransform().Children()) {
        const SceneObject& object = child->Object();
        const auto* rect = object.GetComponent<RectTransform>();
        if (object.ActiveSelf() && rect != nullptr) {
            entries.push_back({object.Handle(), rect->SizeOffset(), rect->Pivot()});
        }
    }
    return entries;
}

bool HorizontalLayout::ChildrenChanged() const {
    std::size_t next = 0;
    for (const Transform* child : GetTransform().Children()) {
        const SceneObject& object = child->Object();
        if (!object.ActiveSelf()) {
            continue;
        }
        const auto* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        // The end test comes first, so an added child is reported without reading past the
        // snapshot.
        if (next == laidOut_.size() ||
            !(laidOut_[next] == Entry{object.Handle(), rect->SizeOffset(), rect->Pivot()})) {
            return true;
        }
        ++next;
    }
    // Catches children missing from the end, where every remaining one still matched.
    return next != laidOut_.size();
}

glm::vec2 HorizontalLayout::OwnSize() const {
    const auto* rect = Object().GetComponent<RectTransform>();
    return rect != nullptr ? rect->Size() : glm::vec2(0.0f);
}

void HorizontalLayout::UpdateLayout() {
    if (dirty_ || OwnSize() != laidOutSize_ || ChildrenChanged()) {
        Rebuild();
    }
}

void HorizontalLayout::Rebuild() {
    dirty_ = false;
    laidOut_ = Gather();
    laidOutSize_ = OwnSize();

    float total = 0.0f;
    for (const Entry& entry : laidOut_) {
        total += entry.size.x;
    }
    // The size is unsigned, so subtracting 1 from an empty row would wrap to a huge count.
    if (!laidOut_.empty()) {
        total += spacing_ * static_cast<float>(laidOut_.size() - 1);
    }
    const float room = laidOutSize_.x - padding_.left - padding_.right;
    float x = padding_.left;
    if (alignment_ == Alignment::Center) {
        // With room 100 and total 60 the row starts 20 past the left padding; a row wider than the
        // room overhangs both sides equally.
        x += (room - total) * 0.5f;
    } else if (alignment_ == Alignment::Right) {
        x += room - total;
    }
    // Offset from the half-way line: bottom 10 and top 4 raise the centre by 3.
    const float middle = (padding_.bottom - padding_.top) * 0.5f;

    for (const Entry& entry : laidOut_) {
        SceneObject* child = entry.child.Get();
        auto* rect = child != nullptr ? child->GetComponent<RectTransform>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        // The position places the pivot, not the left edge: at x 20, a child 40 wide with pivot
        // 0.5 goes to 40 and covers 20 to 60.
        rect->SetAnchoredPosition(
            {x + entry.pivot.x * entry.size.x, middle + (entry.pivot.y - 0.5f) * entry.size.y});
        x += entry.size.x + spacing_;
    }
}

} // namespace engine
