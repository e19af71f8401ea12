// Queries over an enumeration's values. The enumeration opts in through engine::EnumNames,
// which lists its named values.
#pragma once

#include "engine/scene/EnumNames.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

namespace KV::Utilities {

class Enums {
public:
    Enums() = delete;

    // Every named value of T, in ascending order of value.
    template <typename T> static constexpr auto AllValues() {
        static_assert(std::is_enum_v<T>, "AllValues needs an enumeration with engine::EnumNames entries");
        constexpr auto& entries = engine::EnumNames<T>::entries;
        std::array<T, entries.size()> values{};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            values[i] = entries[i].value;
        }
        std::sort(values.begin(), values.end(), [](T left, T right) {
            return static_cast<std::underlying_type_t<T>>(left) <
                   static_cast<std::underlying_type_t<T>>(right);
        });
        return values;
    }
};

} // namespace KV::Utilities
