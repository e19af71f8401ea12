// The key-value store of the game in a browser: the player's progress as one text in the
// browser's storage (localStorage), rewritten whole at every change, so that a value is kept
// before SetInt returns and survives the tab being closed right afterwards. The text is a small
// JSON document, {"format": "deckline-progress", "version": 1, "entries": {"key": value, ...}}.
//
// A text that is not such a document (damaged, written by something else, of another version)
// is treated as the desktop treats a progress file it cannot read: it is copied aside under
// "<item>.broken-YYYYMMDD-HHMMSS" (plus "-2", "-3"... when that name is taken) for inspection,
// an error is logged, and progress starts afresh.
#pragma once

#include "engine/store/KeyValueStore.h"
#include "engine/store/TextStorage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class WebStore final : public KeyValueStore {
public:
    static constexpr const char* defaultItem = "deckline.progress";

    // Opens the store kept under item in storage. When the storage cannot be read or written at
    // all, or a damaged text cannot be copied aside, gives a MemoryStore and logs that progress
    // will not be kept. Never null.
    static std::unique_ptr<KeyValueStore> Open(std::unique_ptr<TextStorage> storage,
                                               std::string item = defaultItem);

    // Clears the Storage slot when this store is the one in use, so that the slot never dangles.
    ~WebStore() override;
    WebStore(const WebStore&) = delete;
    WebStore& operator=(const WebStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    // A write the browser refuses logs an error naming the key and leaves the old value in place.
    void SetInt(std::string_view key, std::int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

private:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    WebStore(std::unique_ptr<TextStorage> storage, std::string item, Values values);
    // Writes values as the whole text; false with error set when it is not kept.
    bool Write(const Values& values, std::string& error);

    std::unique_ptr<TextStorage> storage_;
    std::string item_;
    Values values_;
};

} // namespace engine
