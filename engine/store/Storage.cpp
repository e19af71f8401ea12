/*
 * Forwards static calls to the one store installed through Use. Without a store, a read gives the
 * fallback or false and a write is dropped, with an error logged, so callers need no null check.
 */
#include "engine/scene/Log.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

namespace {
// Not owned: the store must outlive its time here, and the stores' destructors clear the slot if
// it still points at them.
KeyValueStore* current = nullptr;
} // namespace

void Storage::Use(KeyValueStore* store) {
    current = store;
}

KeyValueStore* Storage::Current() {
    return current;
}

std::int32_t Storage::GetInt(std::string_view key, std::int32_t fallback) {
    if (current == nullptr) {
        Log::Error(
            "No store is in use, so \"{0}\" reads as {1}. Install a store with Storage::Use at start-up.",
            key, fallback);
        return fallback;
    }
    return current->GetInt(key, fallback);
}

void Storage::SetInt(std::string_view key, std::int32_t value) {
    if (current == nullptr) {
        Log::Error("No store is in use, so \"{0}\" = {1} was not saved. Install a store with Storage::Use at "
                   "start-up.",
                   key, value);
        return;
    }
    current->SetInt(key, value);
}

bool Storage::HasKey(std::string_view key) {
    if (current == nullptr) {
        Log::Error(
            "No store is in use, so \"{0}\" reads as missing. Install a store with Storage::Use at start-up.",
            key);
        return false;
    }
    return current->HasKey(key);
}

bool Storage::RetryPending() {
    // No store means nothing is kept, which counts as success; StoreRetry calls this every frame,
    // so an error logged here would repeat endlessly.
    return current == nullptr || current->RetryPending();
}

} // namespace engine
