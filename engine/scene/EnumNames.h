// Names of enumerators, for messages, records and the command line. An enumeration opts in by
// specialising EnumNames<E> with a constexpr array `entries` of {value, name} pairs in
// ascending order of value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <typename E> struct EnumEntry {
    E value;
    std::string_view name;
};

template <typename E> struct EnumNames; // specialise: static constexpr std::array<EnumEntry<E>, N> entries

// The enumerator's name, or its number when the value has no name (for example -1).
template <typename E> std::string NameOf(E value) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.value == value) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <typename E> std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// The enumerator whose number is `number`, if any enumerator has it.
template <typename E> std::optional<E> EnumFromNumber(long long number) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (static_cast<long long>(entry.value) == number) {
            return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace engine
