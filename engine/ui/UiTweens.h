// Tweens of interface values: a group's opacity, a layout rectangle's anchored position and
// size offset, a bar's value, a graphic's colour and opacity. Each is an ordinary tween of the
// tween system, bound to the widget's object (it dies with it), with the usual options.
#pragma once

#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Bar;
class CanvasGroup;
class Graphic;
class RectTransform;
class TweenSystem;

Tween TweenOpacity(TweenSystem& tweens, CanvasGroup& group, float end, float duration);
Tween TweenAnchoredPosition(TweenSystem& tweens, RectTransform& rect, glm::vec2 end, float duration);
Tween TweenSizeOffset(TweenSystem& tweens, RectTransform& rect, glm::vec2 end, float duration);
// From the value the bar shows when the tween starts; the bar keeps every value in its range.
Tween TweenBarValue(TweenSystem& tweens, Bar& bar, float end, float duration);
// From `start` exactly, whatever the bar shows by the time the tween starts.
Tween TweenBarValue(TweenSystem& tweens, Bar& bar, float start, float end, float duration);
Tween TweenColor(TweenSystem& tweens, Graphic& graphic, glm::vec4 end, float duration);
Tween TweenAlpha(TweenSystem& tweens, Graphic& graphic, float end, float duration);

} // namespace engine
