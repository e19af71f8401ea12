// Quick random picks for decorative choices (which praise picture, which wobble), drawn from
// the engine's general random source. Never used for anything that shapes the board: that
// comes from the level's seeded source.
#pragma once

#include "engine/scene/Random.h"
#include "game/utilities/Collections.h"
#include "game/utilities/Enums.h"

#include <cstddef>
#include <ranges>

namespace KV::Utilities {

class RNG {
public:
    RNG() = delete;

    // A fair coin: true when a uniform value in [0, 1) is at least 0.5.
    static bool Bool() { return engine::Random::Value() >= 0.5f; }

    // One of the named values of T, each equally likely.
    template <typename T> static T Enum() {
        constexpr auto values = Enums::AllValues<T>();
        static_assert(!values.empty(), "Enum needs at least one named value");
        return values[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(values.size())))];
    }

    // One element of the list, each equally likely; an empty list gives the default value
    // (nullptr for a list of pointers).
    template <IndexedList List> static std::ranges::range_value_t<List> GetRandom(const List& list) {
        const auto count = std::ranges::size(list);
        if (count == 0) {
            return {};
        }
        const int index = engine::Random::Range(0, static_cast<int>(count));
        return std::ranges::begin(list)[index];
    }
};

} // namespace KV::Utilities
