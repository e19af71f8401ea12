#include "app/web/PageTestHook.h"

#include "app/web/PageState.h"
#include "frontend/web/BrowserInput.h"

#include <emscripten/emscripten.h>
#include <string>

namespace {

GameScene* hookedGame = nullptr;
const frontend::web::BrowserInput* hookedBrowser = nullptr;
std::string lastState;

} // namespace

// The state's text, valid until the next call; the empty object before the page is up.
extern "C" EMSCRIPTEN_KEEPALIVE const char* deckline_test_state() {
    lastState = hookedGame == nullptr ? "{}" : web::DescribePage(*hookedGame, hookedBrowser->Metrics());
    return lastState.c_str();
}

// clang-format off
EM_JS(void, deckline_test_install, (), {
    globalThis.decklineTest = Object.freeze({
        state() { return JSON.parse(UTF8ToString(_deckline_test_state())); },
    });
});
// clang-format on

namespace web {

PageTestHook::PageTestHook(GameScene& game, const frontend::web::BrowserInput& browser) {
    hookedGame = &game;
    hookedBrowser = &browser;
    deckline_test_install();
}

} // namespace web
