/*
 * Keeps the slot of the sound service in use and the list and names of the effects. Current()
 * falls back to a silent service, so callers need no null check.
 */
#include "engine/services/SoundService.h"

namespace engine {

namespace {

SilentSound silent;
SoundService* current = nullptr;

// In the order of the Sound enumerators, because SoundName uses the value as an index.
constexpr std::array<std::string_view, soundCount> names{
    "card_lift", "card_land", "card_back", "match", "mismatch", "freeze", "rewind", "bomb",
    "life_lost", "tick",      "win",       "star",  "loss",     "button", "tab",    "coin",
};

} // namespace

const std::array<Sound, soundCount>& AllSounds() {
    static const std::array<Sound, soundCount> sounds = [] {
        std::array<Sound, soundCount> all{};
        for (int i = 0; i < soundCount; ++i) {
            all[static_cast<std::size_t>(i)] = static_cast<Sound>(i);
        }
        return all;
    }();
    return sounds;
}

std::string_view SoundName(Sound sound) {
    const auto index = static_cast<std::size_t>(sound);
    return index < names.size() ? names[index] : std::string_view("unknown");
}

// The service is not owned; it must outlive its time in the slot.
void SoundService::Use(SoundService* service) {
    current = service;
}

SoundService& SoundService::Current() {
    return current != nullptr ? *current : silent;
}

} // namespace engine
