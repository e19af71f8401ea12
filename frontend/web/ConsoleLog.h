// The game's log in the browser's console: information as console.info, warnings as
// console.warn, errors as console.error, so that the developer tools (and the page's tests)
// tell them apart. The analytics service's report lines arrive here at information level.
#pragma once

#include "engine/scene/Log.h"

namespace frontend::web {

class ConsoleLog final : public engine::LogSink {
public:
    void Write(const engine::LogEntry& entry) override;
};

} // namespace frontend::web
