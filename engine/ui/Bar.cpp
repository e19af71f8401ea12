/*
 * Each setter stores its input and calls Apply, which overwrites the value with its clamped form,
 * so raising a bound later does not bring a cut value back.
 */
#include "engine/ui/Bar.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Bar::SetMin(float min) {
    min_ = min;
    Apply();
}

void Bar::SetMax(float max) {
    max_ = max;
    Apply();
}

void Bar::SetValue(float value) {
    value_ = value;
    Apply();
}

float Bar::FillFraction() const {
    return max_ != min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Bar::SetFill(RectTransform* fill) {
    fill_ = fill != nullptr ? Handle<RectTransform>(fill->Object().Handle(), fill) : Handle<RectTransform>();
    Apply();
}

void Bar::Apply() {
    // std::clamp needs the lower bound first, hence the sorting: minimum 10, maximum 0 and value 4
    // stay valid and fill 0.6.
    value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
    if (RectTransform* fill = fill_.Get()) {
        fill->SetAnchors({0.0f, 0.0f}, {FillFraction(), 1.0f});
    }
}

} // namespace engine
