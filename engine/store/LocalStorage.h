// The page's localStorage as a TextStorage, for the browser build only (LocalStorage.cpp
// is compiled by em++ alone). Texts cross between C++ (UTF-8) and JavaScript (UTF-16) unchanged;
// the browser's refusals (storage turned off, quota full) come back as errors with its message.
#pragma once

#include "engine/store/TextStorage.h"

namespace engine {

class LocalStorage final : public TextStorage {
public:
    std::optional<std::string> Get(const std::string& name, std::string& error) const override;
    bool Set(const std::string& name, const std::string& text, std::string& error) override;
};

} // namespace engine
