/*
 * Hands the tween system getters and setters that capture the renderer by reference, so they must
 * not run after it is gone.
 */
#include "engine/media/RendererTweens.h"

#include "engine/media/Renderer.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween TweenColor(TweenSystem& tweens, Renderer& renderer, glm::vec4 end, float duration) {
    return tweens.To<glm::vec4>(
        renderer, [&renderer] { return renderer.Color(); },
        [&renderer](glm::vec4 value) { renderer.SetColor(value); }, end, duration);
}

Tween TweenAlpha(TweenSystem& tweens, Renderer& renderer, float end, float duration) {
    return tweens.To<float>(
        renderer, [&renderer] { return renderer.Color().a; },
        [&renderer](float value) {
            // Reads the colour afresh on each step, so red, green and blue changed meanwhile are
            // kept.
            glm::vec4 color = renderer.Color();
            color.a = value;
            renderer.SetColor(color);
        },
        end, duration);
}

} // namespace engine
