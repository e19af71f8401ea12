// A TextStorage for tests: named texts in a map the test keeps a hold of (so that a store can be
// opened again over what the last one wrote, as after a reload), with a room limit in bytes like
// the browser's quota, and a switch that makes every read fail as a page without storage does.
#pragma once

#include "engine/store/TextStorage.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace engine::testing {

struct Items {
    std::map<std::string, std::string> texts;
    std::size_t room = static_cast<std::size_t>(-1); // bytes of names and texts together
    bool unreadable = false;
};

class ItemStorage final : public TextStorage {
public:
    explicit ItemStorage(std::shared_ptr<Items> items) : items_(std::move(items)) {}

    std::optional<std::string> Get(const std::string& name, std::string& error) const override {
        if (items_->unreadable) {
            error = "The operation is insecure.";
            return std::nullopt;
        }
        const auto found = items_->texts.find(name);
        return found != items_->texts.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }

    bool Set(const std::string& name, const std::string& text, std::string& error) override {
        std::size_t used = name.size() + text.size();
        for (const auto& [otherName, otherText] : items_->texts) {
            used += otherName == name ? 0 : otherName.size() + otherText.size();
        }
        if (items_->unreadable || used > items_->room) {
            error = "The quota has been exceeded.";
            return false;
        }
        items_->texts[name] = text;
        return true;
    }

private:
    std::shared_ptr<Items> items_;
};

} // namespace engine::testing
