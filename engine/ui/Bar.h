// A bar: a value between a minimum and a maximum, shown as a filled part of its rectangle. The
// value is always kept within the two, also when either bound moves (lowering the maximum below
// the value brings the value down with it). A minimum above the maximum makes a bar that fills
// the other way; equal bounds give a fill of 0.
//
// A fill rectangle, when one is set, is driven from the left edge: its anchors become (0, 0) and
// (fill fraction, 1), so with a zero size offset it covers the filled part of the bar.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class RectTransform;

class Bar final : public Component {
public:
    float Min() const { return min_; }
    void SetMin(float min);
    float Max() const { return max_; }
    void SetMax(float max);
    float Value() const { return value_; }
    void SetValue(float value);

    // Where the value lies from minimum (0) to maximum (1).
    float FillFraction() const;

    // nullptr: no fill rectangle.
    void SetFill(RectTransform* fill);
    RectTransform* Fill() const { return fill_.Get(); }

private:
    void Apply();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    Handle<RectTransform> fill_;
};

} // namespace engine
