// List helpers used across the game: the last element or index of a list, a bounds check,
// taking elements off the end, and an in-place shuffle. They work on any indexed list
// (std::vector, std::span, std::array...); the ones that shrink a list need a growable one.
#pragma once

#include "engine/scene/Log.h"
#include "engine/scene/TypeName.h"
#include "game/core/SubtractiveRandom.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <utility>

namespace KV::Utilities {

// A list whose elements are reached by index and whose size is known.
template <typename List>
concept IndexedList = std::ranges::random_access_range<const List> && std::ranges::sized_range<const List>;

// An indexed list that can lose its last element.
template <typename List>
concept GrowableList = IndexedList<List> && requires(List& list) {
    list.back();
    list.pop_back();
};

// An indexed list whose elements can be swapped in place.
template <typename List>
concept ShufflableList = std::ranges::random_access_range<List> && std::ranges::sized_range<List> &&
    std::indirectly_swappable<std::ranges::iterator_t<List>>;

class Collections {
public:
    Collections() = delete;

    // The last element. An empty list logs an error naming the element type and gives the
    // default value (nullptr for a list of pointers).
    template <IndexedList List> static std::ranges::range_value_t<List> LastElement(const List& list) {
        using Element = std::ranges::range_value_t<List>;
        const auto count = std::ranges::size(list);
        if (count == 0) {
            engine::Log::Error("Returning default value of type {0} because list is empty.",
                               engine::TypeName<Element>());
            return Element{};
        }
        return std::ranges::begin(list)[static_cast<std::ranges::range_difference_t<const List>>(count - 1)];
    }

    // count - 1: -1 for an empty list.
    template <IndexedList List> static int LastIndex(const List& list) {
        return static_cast<int>(std::ranges::size(list)) - 1;
    }

    // True when 0 <= index < count.
    template <IndexedList List> static bool IsInRange(const List& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < std::ranges::size(list);
    }

    // Drops the last element; an empty list is left alone.
    template <GrowableList List> static void RemoveLast(List& list) {
        if (!std::ranges::empty(list)) {
            list.pop_back();
        }
    }

    // Moves the last element into `element`, drops it from the list and returns true. An empty
    // list sets `element` to the default value (nullptr for pointers) and returns false.
    template <GrowableList List>
    static bool RemoveAndGetLast(List& list, std::ranges::range_value_t<List>& element) {
        if (std::ranges::empty(list)) {
            element = std::ranges::range_value_t<List>{};
            return false;
        }
        element = std::move(list.back());
        list.pop_back();
        return true;
    }

    // Shuffles the list in place with a fresh unseeded generator.
    template <ShufflableList List> static void Shuffle(List& list) {
        SubtractiveRandom random;
        Shuffle(list, random);
    }

    // Fisher-Yates from the back: the draw bound is taken before the bound shrinks, so an
    // element may stay where it is. A list of n elements makes n - 1 draws (none for 0 or 1).
    template <ShufflableList List> static void Shuffle(List& list, SubtractiveRandom& random) {
        const auto first = std::ranges::begin(list);
        auto n = static_cast<std::int32_t>(std::ranges::size(list));
        while (n > 1) {
            const std::int32_t k = random.NextBelow(n);
            --n;
            std::ranges::iter_swap(first + k, first + n);
        }
    }
};

} // namespace KV::Utilities
