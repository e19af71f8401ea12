#include "app/web/PageAutoplay.h"

#include "app/Bot.h"
#include "engine/scene/Log.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, deckline_address_asks_autoplay, (), {
    return new URLSearchParams(globalThis.location ? location.search : "").has('autoplay') ? 1 : 0;
});
// clang-format on

namespace web {

namespace {
// The desktop's autoplay seed, so that a level plays the same in the window and on the page.
constexpr std::uint32_t autoplaySeed = 1;
} // namespace

std::unique_ptr<Bot> AutoplayFromAddress(GameScene& game) {
    if (deckline_address_asks_autoplay() == 0) {
        return nullptr;
    }
    engine::Log::Info("Autoplay: the greedy bot plays (the address asks for it).");
    return std::make_unique<Bot>(game, BotStrategy::Greedy, autoplaySeed);
}

} // namespace web
