/*
 * Sends each log entry to the browser's console, passing its level as a number that a small
 * JavaScript function uses to pick the console method.
 */
#include "frontend/web/ConsoleLog.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, deckline_console_write, (int level, const char* text), {
    const line = UTF8ToString(text);
    if (level === 2) {
        console.error(line);
    } else if (level === 1) {
        console.warn(line);
    } else {
        console.info(line);
    }
});
// clang-format on

namespace frontend::web {

void ConsoleLog::Write(const engine::LogEntry& entry) {
    // These numbers must match the tests in deckline_console_write; levels other than Error and
    // Warning become 0.
    const int level = entry.level == engine::LogLevel::Error     ? 2
                      : entry.level == engine::LogLevel::Warning ? 1
                                                                 : 0;
    deckline_console_write(level, entry.text.c_str());
}

} // namespace frontend::web
