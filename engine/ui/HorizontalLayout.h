// A row: lays the active children that have a layout rectangle out from left to right inside
// its own rectangle, in child order, with a spacing between neighbours and a padding inside the
// edges. Each child keeps its size offset as its size (its anchors are set to the left edge,
// half-way up); the row as a whole sits at the left, the centre or the right of the padded
// space, and every child is centred between the top and bottom padding.
//
// The row lays itself out again when its children change (one added, removed, switched on or
// off, moved in the order or resized) or its own rectangle or settings change, at the interface
// system's next update; Rebuild does it at once.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/ui/LayoutDriver.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class HorizontalLayout final : public Behaviour, public LayoutDriver {
public:
    enum class Alignment { Left, Center, Right };
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    float Spacing() const { return spacing_; } // units
    void SetSpacing(float spacing);
    Padding GetPadding() const { return padding_; } // units
    void SetPadding(Padding padding);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);

    void Rebuild();
    // Rebuilds when anything that the layout depends on changed since the last time.
    void UpdateLayout() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        ObjectHandle child;
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.0f};
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> Gather() const;
    // The children differ from what was laid out last (checked every frame, without allocating).
    bool ChildrenChanged() const;
    glm::vec2 OwnSize() const;

    std::vector<Entry> laidOut_;
    glm::vec2 laidOutSize_{0.0f};
    float spacing_ = 0.0f;
    Padding padding_;
    Alignment alignment_ = Alignment::Left;
    bool dirty_ = true;
};

} // namespace engine
