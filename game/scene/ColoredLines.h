// The coloured stripes under the lanes of the board: one stripe per lane, laid for every level
// by the board's scrolling part and taken away when the level is cleared away. Stripes come from
// the object pool as children of this object.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Subscriptions.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

class ColoredLines : public engine::Behaviour {
public:
    ColoredLines() = default;

    // One colour per lane, lane 0 first (RGBA, 0..1). With fewer colours than lanes the colours
    // repeat from the first one (a warning says so); with none the stripes keep their own.
    std::vector<glm::vec4> Colors;
    // The object pool template of a stripe.
    std::string LineTemplate;

    // Lays the stripes of a board of `numberOfLines` lanes `widthSpacing` world units apart,
    // after taking away those of the last level. Each stripe is 1 / numberOfLines of its
    // template's width and sits at the lane's world x; its other coordinates and scales stay
    // the template's.
    void Initialize(int numberOfLines, float widthSpacing);
    // Returns every stripe to the pool. Heard on LevelController.DestroyLevel while enabled.
    void ClearStripes();

    // The stripes of the current level, lane 0 first.
    const std::vector<engine::ObjectHandle>& Lines() const { return lines; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::ObjectHandle> lines;

    Subscriptions subscriptions_;
};
