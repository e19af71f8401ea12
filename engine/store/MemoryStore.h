// A key-value store that lives in memory only. Tests install one so that nothing touches the
// player's files, and the game falls back to one when no progress file can be written; either
// way everything in it is gone when it is destroyed.
#pragma once

#include "engine/store/KeyValueStore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    MemoryStore() = default;
    // Clears the Storage slot when this store is the one in use, so that the slot never dangles.
    ~MemoryStore() override;
    MemoryStore(const MemoryStore&) = delete;
    MemoryStore& operator=(const MemoryStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

private:
    // std::less<> lets a string_view look a key up without building a std::string.
    std::map<std::string, std::int32_t, std::less<>> values_;
};

} // namespace engine
