#include "engine/store/WebStore.h"

#include "engine/scene/Log.h"
#include "engine/store/MemoryStore.h"

#include <array>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr const char* formatName = "deckline-progress";
constexpr int formatVersion = 1;

struct Reading {
    std::map<std::string, std::int32_t, std::less<>> values;
    std::optional<std::string> damage; // why the text is not a store this game can read
};

bool FitsInt32(const nlohmann::json& value) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest);
    }
    return value.is_number_integer() && value.get<std::int64_t>() >= lowest &&
           value.get<std::int64_t>() <= highest;
}

// The entries of a stored text, or what is wrong with it. Nothing is guessed: a text with any
// part this game did not write is not read at all, as a foreign file is not on the desktop.
Reading Read(const std::string& text) {
    Reading reading;
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        reading.damage = "it is not JSON";
        return reading;
    }
    if (!document.is_object() || !document.contains("format") || document["format"] != formatName) {
        reading.damage = Log::Format("it is not {0} (no \"format\": \"{0}\")", formatName);
        return reading;
    }
    if (!document.contains("version") || !document["version"].is_number_integer() ||
        document["version"] != formatVersion) {
        reading.damage = Log::Format("its version is {0}; this game reads version {1}",
                                     document.value("version", nlohmann::json()).dump(), formatVersion);
        return reading;
    }
    for (const auto& [field, value] : document.items()) {
        if (field != "format" && field != "version" && field != "entries") {
            reading.damage = Log::Format("it has a field \"{0}\" this game does not know", field);
            return reading;
        }
    }
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) {
        reading.damage = "it has no object of \"entries\"";
        return reading;
    }
    for (const auto& [key, value] : entries->items()) {
        if (!FitsInt32(value)) {
            reading.damage =
                Log::Format("the entry \"{0}\" holds {1}, not a whole number of 32 bits", key, value.dump());
            return reading;
        }
        reading.values.emplace(key, value.get<std::int32_t>());
    }
    return reading;
}

// The name the damaged text is copied to: item + ".broken-" + local time, then "-2", "-3"...
// while that name is taken. Empty, with error set, when the storage cannot be read.
std::string FreeBrokenName(const TextStorage& storage, const std::string& item, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    const std::string base = item + ".broken-" + stamp.data();
    std::string candidate = base;
    for (int counter = 2;; ++counter) {
        if (!storage.Get(candidate, error).has_value()) {
            return error.empty() ? candidate : std::string();
        }
        candidate = base + "-" + std::to_string(counter);
    }
}

// The browser's messages end in a full stop; the log's sentences go on after them.
std::string Reason(std::string error) {
    while (!error.empty() && (error.back() == '.' || error.back() == ' ')) {
        error.pop_back();
    }
    return error;
}

} // namespace

std::unique_ptr<KeyValueStore> WebStore::Open(std::unique_ptr<TextStorage> storage, std::string item) {
    const std::string where = Log::Format("the browser's storage under \"{0}\"", item);
    auto inMemory = [&where](const std::string& reason) -> std::unique_ptr<KeyValueStore> {
        Log::Error(
            "Could not open the store in {0}: {1}. Progress will not be kept: it lives in memory until "
            "the page closes.",
            where, Reason(reason));
        return std::make_unique<MemoryStore>();
    };

    std::string error;
    const std::optional<std::string> text = storage->Get(item, error);
    if (!error.empty()) {
        return inMemory(error);
    }
    Values values;
    bool rewrite = !text; // a fresh store, or one that replaces a damaged text
    if (text) {
        Reading reading = Read(*text);
        if (reading.damage) {
            const std::string moved = FreeBrokenName(*storage, item, error);
            if (moved.empty() || !storage->Set(moved, *text, error)) {
                return inMemory(Log::Format("it cannot be read ({0}) and could not be copied aside ({1})",
                                            *reading.damage, Reason(error)));
            }
            Log::Error("The store in {0} cannot be read ({1}). It was copied to \"{2}\" for inspection, and "
                       "progress starts afresh.",
                       where, *reading.damage, moved);
            rewrite = true;
        } else {
            values = std::move(reading.values);
        }
    }
    std::unique_ptr<WebStore> store(new WebStore(std::move(storage), std::move(item), std::move(values)));
    // A fresh or replaced store is written at once, so that it is the game's text from now on and a
    // storage that takes no writes is found here rather than at the first win.
    if (rewrite) {
        if (!store->Write(store->values_, error)) {
            return inMemory(error);
        }
    }
    return store;
}

WebStore::WebStore(std::unique_ptr<TextStorage> storage, std::string item, Values values)
    : storage_(std::move(storage)), item_(std::move(item)), values_(std::move(values)) {}

WebStore::~WebStore() {
    if (Storage::Current() == this) {
        Storage::Use(nullptr);
    }
}

bool WebStore::Write(const Values& values, std::string& error) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        entries[key] = value;
    }
    const nlohmann::json document = {
        {"format", formatName}, {"version", formatVersion}, {"entries", entries}};
    std::string text;
    try {
        text = document.dump();
    } catch (const nlohmann::json::exception&) {
        error = "a key is not UTF-8 text";
        return false;
    }
    return storage_->Set(item_, text, error);
}

std::int32_t WebStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : fallback;
}

void WebStore::SetInt(std::string_view key, std::int32_t value) {
    Values next = values_;
    next.insert_or_assign(std::string(key), value);
    std::string error;
    if (!Write(next, error)) {
        Log::Error(
            "Could not save \"{0}\" = {1} in the browser's storage under \"{2}\": {3}. The value is not "
            "kept.",
            key, value, item_, Reason(error));
        return;
    }
    values_ = std::move(next);
}

bool WebStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void WebStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return;
    }
    Values next = values_;
    next.erase(std::string(key));
    std::string error;
    if (!Write(next, error)) {
        Log::Error("Could not delete \"{0}\" from the browser's storage under \"{1}\": {2}. It keeps its old "
                   "value.",
                   key, item_, Reason(error));
        return;
    }
    values_ = std::move(next);
}

} // namespace engine
