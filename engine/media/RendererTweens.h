// Tweens of a renderer's material: its colour and its opacity. Ordinary tweens of the tween
// system, bound to the renderer's object.
#pragma once

#include "engine/tween/Tween.h"

#include <glm/vec4.hpp>

namespace engine {

class Renderer;
class TweenSystem;

Tween TweenColor(TweenSystem& tweens, Renderer& renderer, glm::vec4 end, float duration);
Tween TweenAlpha(TweenSystem& tweens, Renderer& renderer, float end, float duration);

} // namespace engine
